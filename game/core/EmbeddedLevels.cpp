#include "core/EmbeddedLevels.h"

#include <array>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"

namespace {
std::array<std::string, EmbeddedLevels::kCount>& errors() {
    static std::array<std::string, EmbeddedLevels::kCount> e;
    return e;
}
}  // namespace

int EmbeddedLevels::load(eng::AssetManager& assets, const std::string& folder,
                         const std::function<void(int done, int total)>& progress) {
    int loaded = 0;
    for (int n = 0; n < kCount; ++n) {
        std::string& error = errors()[static_cast<std::size_t>(n)];
        error.clear();
        if (progress && n > 0) progress(n, kCount);
        const std::string name = "level_" + std::to_string(n);
        const std::string path = folder + "/" + name + ".json";
        auto text = eng::AssetManager::readFile(path);
        if (!text) {
            const std::string why = eng::fileRefusal(path);
            error = path + (why.empty() ? " cannot be read" : " cannot be read: it " + why);
            eng::Log::write("EmbeddedLevels: " + error + "; skipped");
            continue;
        }
        std::string why;
        nlohmann::json level = eng::parseJson(*text, &why);
        if (level.is_discarded()) {
            error = path + " does not decode as JSON " + why;
            eng::Log::write("EmbeddedLevels: " + error + "; skipped");
            continue;
        }
        assets.addParsedJson(name, std::move(level));
        ++loaded;
    }
    if (progress) progress(kCount, kCount);
    return loaded;
}

std::string EmbeddedLevels::loadError(int n) {
    if (n < 0 || n >= kCount) return "";
    return errors()[static_cast<std::size_t>(n)];
}
