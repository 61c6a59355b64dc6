#include "core/EmbeddedLevels.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"

int EmbeddedLevels::load(eng::AssetManager& assets, const std::string& folder,
                         const std::function<void(int done, int total)>& progress) {
    int loaded = 0;
    for (int n = 0; n < kCount; ++n) {
        if (progress && n > 0) progress(n, kCount);
        const std::string name = "level_" + std::to_string(n);
        const std::string path = folder + "/" + name + ".json";
        auto text = eng::AssetManager::readFile(path);
        if (!text) {
            eng::Log::write("EmbeddedLevels: " + path + " cannot be read; skipped");
            continue;
        }
        if (assets.addJson(name, *text))
            ++loaded;
        else
            eng::Log::write("EmbeddedLevels: " + path + " is not a JSON document; skipped");
    }
    if (progress) progress(kCount, kCount);
    return loaded;
}
