#pragma once
#include <functional>
#include <string>

namespace eng {
class AssetManager;
}

// The twenty level records packed with the game, registered as "level_0" .. "level_19".
struct EmbeddedLevels {
    static constexpr int kCount = 20;
    // Reads folder/level_N.json for every N; missing files are logged and skipped, and a file
    // is parsed when its level is first asked for (one that does not parse is logged then and
    // answers as missing). The number registered. `progress` hears (records done, kCount) after each one.
    static int load(eng::AssetManager& assets, const std::string& folder,
                    const std::function<void(int done, int total)>& progress = nullptr);
    // Why level N cannot be had from the last load ("" when it can, or when none ran): the
    // file and, for a file that does not parse (asked of the assets the load filled), the line,
    // column and reason.
    static std::string loadError(int n, const eng::AssetManager* assets);
};
