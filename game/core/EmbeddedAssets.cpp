#include "core/EmbeddedAssets.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"

#include <vector>

// The third letter of both background names is the Cyrillic es (U+0441), as every lookup has it.
const EmbeddedAssets::Entry EmbeddedAssets::kEntries[] = {
    {Entry::Atlas, "art", "atlas/art.png", "atlas/art.xml"},
    {Entry::Atlas, "menu", "atlas/menu.png", "atlas/menu.xml"},
    {Entry::Image, "Ba\u0441k1", "back/back1.png", nullptr},
    {Entry::Image, "Ba\u0441k2", "back/back2.png", nullptr},
    {Entry::Font, "FONT", "font/font.fnt", nullptr},
};
const int EmbeddedAssets::kCount = sizeof(kEntries) / sizeof(kEntries[0]);

namespace {
// The pictures of every entry in the order the entries ask for them: atlases and the font by
// their descriptors (which stand for their pages), images by their files.
std::vector<std::string> pictureFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < EmbeddedAssets::kCount; ++i) {
        const EmbeddedAssets::Entry& e = EmbeddedAssets::kEntries[i];
        files.push_back(e.kind == EmbeddedAssets::Entry::Atlas ? e.xml : e.file);
    }
    return files;
}
}  // namespace

int EmbeddedAssets::load(eng::AssetManager& assets,
                         const std::function<void(int done, int total)>& progress) {
    assets.prefetchPictures(pictureFiles());
    int loaded = 0;
    for (int i = 0; i < kCount; ++i) {
        if (progress && i > 0) progress(i, kCount);
        const Entry& e = kEntries[i];
        bool ok = false;
        switch (e.kind) {
            case Entry::Atlas:
                ok = assets.loadAtlas(e.file, e.xml);
                break;
            case Entry::Image:
                ok = assets.loadImage(e.name, e.file);
                break;
            case Entry::Font:
                ok = assets.loadFont(e.name, e.file);
                break;
        }
        if (ok)
            ++loaded;
        else
            eng::Log::write(std::string("EmbeddedAssets: \"") + e.name + "\" (" + e.file +
                            ") not loaded; skipped");
    }
    assets.endPrefetch();
    if (progress) progress(kCount, kCount);
    return loaded;
}
