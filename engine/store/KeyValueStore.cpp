/*
 * Keeps string keys and values in a map and stores them as one JSON object in a file. open() fills
 * the map from the file, get(), set() and remove() touch only the map, and flush() writes the
 * whole map back atomically, so a change that is not flushed is lost. flush() refuses until open()
 * has succeeded, which keeps a record that could not be read from being replaced by an empty one.
 * A record that does not decode is renamed aside and the store starts empty.
 */
#include "engine/store/KeyValueStore.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/core/OutsideInput.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string errnoText() {
    return std::strerror(errno);
}

}  // namespace

// Trailing slashes go so that filePath() joins with exactly one: "saves/" and "main" give
// "saves/main.json".
KeyValueStore::KeyValueStore(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string KeyValueStore::filePath() const {
    return folder_ + "/" + name_ + ".json";
}

bool KeyValueStore::open() {
    // Everything is reset first, so a failed open leaves the store closed and empty; opening again
    // also drops changes that were not flushed.
    open_ = false;
    values_.clear();
    movedAside_.reset();
    if (folder_.empty() || name_.empty() || name_.find('/') != std::string::npos) {
        Log::write("Store: refused store \"" + name_ + "\" in folder \"" + folder_ + "\"");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // This check decides, not the error of the creation above; it also catches a plain file in the
    // folder's place.
    if (!fs::is_directory(folder_, ec)) {
        Log::write("Store: cannot use the folder " + folder_);
        return false;
    }
    const std::string path = filePath();
    // Temporary files left by writes that never finished: the record beside them is the last
    // complete one.
    for (const std::string& tmp : removeStaleTemporaries(path))
        Log::write("Store: ignoring " + tmp + " left by an interrupted write");
    // No record yet is a normal first start: the store opens empty, and the file appears with the
    // first flush().
    if (!fs::exists(path, ec)) {
        open_ = true;
        return true;
    }

    // A folder, pipe or device in the record's place, or a file far larger than any record:
    // refused rather than read (a pipe would hang the start, a device fill the memory).
    if (const std::string why = fileRefusal(path, kMaxRecordBytes); !why.empty()) {
        Log::write("Store: cannot read " + path + ": it " + why);
        return false;
    }
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[8192];
        std::size_t n;
        // The size is tested before each append, so the text can pass the limit by at most one
        // buffer. That overshoot is what lets the check below tell a record that is too long from
        // one exactly at the limit.
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kMaxRecordBytes)
            text.append(buf, n);
        // fread() returns 0 both at the end and on an error; only ferror() tells them apart, and
        // it has to be asked before the file is closed.
        const bool bad = std::ferror(f);
        std::fclose(f);
        if (bad) {
            Log::write("Store: cannot read " + path);
            return false;
        }
        if (text.size() > kMaxRecordBytes) {
            Log::write("Store: cannot read " + path + ": it grew past " +
                       std::to_string(kMaxRecordBytes) + " bytes while being read");
            return false;
        }
    } else {
        Log::write("Store: cannot open " + path + ": " + errnoText());
        return false;
    }

    std::string why;
    if (decode(text, values_, &why)) {
        open_ = true;
        return true;
    }
    // Keep what cannot be read for a later look; never write over it.
    const std::string aside = freeAsideName(path);
    if (aside.empty()) {
        Log::write("Store: " + path + " does not decode (" + why +
                   ") and every name to keep it under is taken");
        return false;
    }
    fs::rename(path, aside, ec);
    // The store stays closed here, so a later flush() cannot replace the record that is still in
    // place.
    if (ec) {
        Log::write("Store: " + path + " does not decode and cannot be moved aside (" +
                   ec.message() + ")");
        return false;
    }
    syncFolder(folder_);
    movedAside_ = aside;
    Log::write("Store: " + path + " does not decode (" + why + "); kept as " + aside +
               ", starting empty");
    open_ = true;
    return true;
}

// Values that are not strings are kept as their JSON text: 5 becomes "5" and true becomes "true",
// and the next flush() writes them as strings. On failure the map is left empty.
bool KeyValueStore::decode(const std::string& text, std::map<std::string, std::string>& values,
                           std::string* why) {
    values.clear();
    std::string reason;
    const nlohmann::json j = parseJson(text, &reason);
    if (j.is_discarded() || !j.is_object()) {
        if (why) *why = reason.empty() ? "not a JSON object" : reason;
        return false;
    }
    for (const auto& [key, value] : j.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

std::string KeyValueStore::freeAsideName(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        std::string name = path + ".bad-" + std::to_string(n);
        // symlink_status looks at the name itself, so a link that points nowhere still counts as
        // taken. With "main.json.bad-1" present, the answer is "main.json.bad-2".
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
    return "";
}

// An absent key gives nullopt, which a caller can tell from a key stored with an empty value.
std::optional<std::string> KeyValueStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::set(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void KeyValueStore::remove(const std::string& key) {
    values_.erase(key);
}

bool KeyValueStore::flush() {
    if (!open_) {
        Log::write("Store: \"" + name_ + "\" is not open, nothing written");
        return false;
    }
    // Made an object explicitly: with no values a default json would be written as null, which
    // decode() rejects, while this gives {}.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    // Invalid UTF-8 is replaced rather than refused: the rest of the record still gets saved.
    const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::string why;
    if (!writeFileAtomically(filePath(), text, &why)) {
        Log::write("Store: " + why);
        return false;
    }
    return true;
}

// Measures the file on disk, so changes not yet flushed do not count; a missing file gives 0.
std::size_t KeyValueStore::storedSize() const {
    std::error_code ec;
    const auto n = fs::file_size(filePath(), ec);
    return ec ? 0 : static_cast<std::size_t>(n);
}

// SDL hands over a string the caller must release with SDL_free(), so it is copied first. The ""
// returned on failure is a folder that open() refuses.
std::string KeyValueStore::prefPath(const std::string& org, const std::string& app) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) {
        Log::write(std::string("Store: no folder for saves: ") + SDL_GetError());
        return "";
    }
    std::string s = p;
    SDL_free(p);
    return s;
}

}  // namespace eng
