#pragma once
#include <functional>
#include <string>

namespace eng {
class AssetManager;
}

// The pictures and the font packed with the game, registered under the names the code uses.
struct EmbeddedAssets {
    struct Entry {
        enum Kind { Atlas, Image, Font } kind;
        const char* name;  // registered name (atlases register their sub-textures)
        const char* file;  // relative to the content folder
        const char* xml;   // atlases only
    };
    static const Entry kEntries[];
    static const int kCount;
    // Loads every entry; a file that is missing or broken is logged and skipped. The number loaded.
    // The pictures are decoded on worker threads while the entries are registered in order;
    // `progress` hears (entries done, entries) after each one.
    static int load(eng::AssetManager& assets,
                    const std::function<void(int done, int total)>& progress = nullptr);
};
