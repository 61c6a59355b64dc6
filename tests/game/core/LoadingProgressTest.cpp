// While the content loads the platform is asked to show the start-up display after every file,
// each time with the loading clip's lamp one place on; the game still starts in the same step.
#include <gtest/gtest.h>

#include "core/EmbeddedAssets.h"
#include "core/EmbeddedLevels.h"
#include "core/GV.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "engine/text/BitmapFont.h"
#include "support/Harness.h"

namespace {

constexpr std::uint32_t kLit = 0xf2c230;

// The lit lamp of the loading clip (lamps are every second child, after their outlines).
int litLamp(const eng::DisplayObject* loading) {
    const auto* clip = loading ? loading->asContainer() : nullptr;
    if (!clip) return -1;
    for (int i = 1; i < clip->numChildren(); i += 2)
        if (static_cast<const eng::Quad*>(clip->getChildAt(i))->color == kLit) return i / 2;
    return -1;
}

struct Shown {
    bool loaded;  // all textures were there
    bool started;
    int lamp;
};

TEST(LoadingProgress, EveryFileShowsTheClipMovingOn) {
    std::vector<Shown> shown;
    Harness::Options o;
    o.boot = false;
    o.showFrame = [&shown] {
        shown.push_back({GV::assets && GV::assets->hasTexture("Ba\u0441k2"),
                         GV::main && GV::main->_isGameInit, litLamp(GV::main->loading.get())});
    };
    int frames = 0;
    {
        Harness h(o);
        while (!h.main()._isGameInit && frames < 100) {
            h.step();
            ++frames;
        }
    }
    // Every file but the last is followed by a frame; the last starts the game at once.
    ASSERT_EQ(shown.size(), std::size_t(EmbeddedAssets::kCount + EmbeddedLevels::kCount - 1));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FALSE(shown[i].started) << i;
        ASSERT_GE(shown[i].lamp, 0) << i;
        if (i > 0) {
            EXPECT_EQ(shown[i].lamp, (shown[i - 1].lamp + 1) % 7) << i;
        }
    }
    EXPECT_FALSE(shown.front().loaded);
    EXPECT_TRUE(shown.back().loaded);

    // Without a platform hook the game starts in the very same logic step.
    Harness::Options quiet;
    quiet.boot = false;
    Harness plain(quiet);
    int plainFrames = 0;
    while (!plain.main()._isGameInit && plainFrames < 100) {
        plain.step();
        ++plainFrames;
    }
    EXPECT_EQ(plainFrames, frames);
}

// The game's pictures are decoded ahead, on a worker, in the set the screen chose: every page of
// every atlas, both backgrounds and the font's page, each once, and every load takes its own.
TEST(LoadingProgress, EachSetsPicturesAreDecodedOnceAheadOfTheLoads) {
    struct Case {
        int drawW, drawH;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {760, 500,
         {"atlas/art.png", "atlas/menu.png", "back/back1.png", "back/back2.png",
          "font/font_0.png"}},
        {1140, 750,
         {"atlas/art@2x_0.png", "atlas/art@2x_1.png", "atlas/menu@2x_0.png",
          "atlas/menu@2x_1.png", "atlas/menu@2x_2.png", "back/back1@2x.png", "back/back2@2x.png",
          "font/font@2x_0.png"}},
    };
    const std::string root = std::string(SC_SOURCE_DIR) + "/assets/";
    eng::HeadlessDisplay display(16, 16, 16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawW);
        eng::AssetManager assets(display.renderer(), root);
        assets.chooseContentSet(c.drawW, c.drawH, 760, 500);
        EXPECT_EQ(EmbeddedAssets::load(assets, nullptr), EmbeddedAssets::kCount);
        const eng::AssetManager::DecodeCounts n = assets.decodeCounts();
        std::vector<std::string> expected;
        for (const std::string& f : c.files) expected.push_back(root + f);
        EXPECT_EQ(n.files, expected);
        EXPECT_EQ(n.takenAhead, int(expected.size()));
        EXPECT_EQ(n.droppedAhead, 0);
    }
    eng::BitmapFont::unregisterAll();
}

}  // namespace
