#include "engine/store/KeyValueStore.h"

namespace eng {
KeyValueStore::KeyValueStore(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}
bool KeyValueStore::open() { return open_ = true; }
std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}
void KeyValueStore::set(const std::string& key, const std::string& value) { values_[key] = value; }
void KeyValueStore::remove(const std::string& key) { values_.erase(key); }
bool KeyValueStore::flush() { return open_; }
std::size_t KeyValueStore::storedSize() const { return 0; }
std::string KeyValueStore::filePath() const { return folder_ + "/" + name_ + ".json"; }
std::string KeyValueStore::prefPath(const std::string&, const std::string&) { return "./"; }
}  // namespace eng
