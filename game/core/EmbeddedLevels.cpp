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
// The file each level was read from, for a level that turns out not to parse when it is first
// asked for.
std::array<std::string, EmbeddedLevels::kCount>& paths() {
    static std::array<std::string, EmbeddedLevels::kCount> p;
    return p;
}

}  // namespace

int EmbeddedLevels::load(eng::AssetManager& assets, const std::string& folder,
                         const std::function<void(int done, int total)>& progress) {
    int loaded = 0;
    for (int n = 0; n < kCount; ++n) {
        std::string& error = errors()[static_cast<std::size_t>(n)];
        error.clear();
        paths()[static_cast<std::size_t>(n)].clear();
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
        // Parsed when its mission first needs it: a run plays one or two of the twenty.
        paths()[static_cast<std::size_t>(n)] = path;
        assets.addJsonText(name, std::move(*text), "EmbeddedLevels: " + path);
        ++loaded;
    }
    if (progress) progress(kCount, kCount);
    return loaded;
}

std::string EmbeddedLevels::loadError(int n, const eng::AssetManager* assets) {
    if (n < 0 || n >= kCount) return "";
    const auto i = static_cast<std::size_t>(n);
    if (!errors()[i].empty() || paths()[i].empty() || !assets) return errors()[i];
    const std::string why = assets->jsonError("level_" + std::to_string(n));
    return why.empty() ? "" : paths()[i] + " does not decode as JSON " + why;
}
