#pragma once
#include <functional>
#include <string>

namespace eng {
class AssetManager;
}

// The twenty level records packed with the game, registered as "level_0" .. "level_19".
struct EmbeddedLevels {
    static constexpr int kCount = 20;
    // Reads folder/level_N.json for every N; missing or broken files are logged and skipped.
    // The number registered.
    // `progress` hears (records done, kCount) after each one.
    static int load(eng::AssetManager& assets, const std::string& folder,
                    const std::function<void(int done, int total)>& progress = nullptr);
};
