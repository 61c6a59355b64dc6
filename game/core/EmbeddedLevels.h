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
    // The number registered. `progress` hears (records done, kCount) after each one.
    static int load(eng::AssetManager& assets, const std::string& folder,
                    const std::function<void(int done, int total)>& progress = nullptr);
    // Why level N was not registered by the last load ("" when it was, or when none ran): the
    // file and, for a file that does not parse, the line, column and reason.
    static std::string loadError(int n);
};
