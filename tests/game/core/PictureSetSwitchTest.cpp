// A window that grows or shrinks across the 2x rule while the game runs gets the other picture
// set, loaded between frames and switched whole: the textures the display holds show the new
// texels, their sizes in design pixels stay, and nothing of the old set is left behind.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ContentSet.h"
#include "engine/core/Log.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {

Harness::Options windowAt(int w, int h) { return Harness::Options::windowOf(w, h); }

// Texels per design pixel of every texture and of the font's glyphs: 1 or 2 when the whole
// game shows one set, 0 when two sets are mixed.
int setShown() {
    int set = -1;
    auto take = [&set](const eng::TexturePtr& t) {
        if (!t || t->width <= 0) return;
        const int k = static_cast<int>(t->region.width / t->width + 0.5);
        if (set == -1) set = k;
        if (k != set) set = 0;
    };
    for (const std::string& n : GV::assets->allTextureNames()) take(GV::assets->getTexture(n));
    const auto font = eng::BitmapFont::getFont("FONT");
    for (char32_t c : {U'A', U'z', U'7', U'Ж'})
        if (font && font->glyph(c)) take(font->glyph(c)->texture);
    return set;
}

// Steps until no other set is being loaded (a few frames: one file each).
void settle(Harness& h) {
    for (int i = 0; i < 60; ++i) {
        h.step();
        if (!GV::assets->switchingContentSet()) return;
    }
    ADD_FAILURE() << "the other picture set never came in";
}

TEST(PictureSetSwitch, GrowingAndShrinkingAcrossTheRuleSwitchesEveryTexture) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    ASSERT_TRUE(GV::assets);
    ASSERT_EQ(GV::assets->contentScale(), 1);
    ASSERT_EQ(setShown(), 1);
    // What the display holds: the very objects must change their texels, not be replaced.
    const eng::TexturePtr pause = GV::assets->getTexture("btn_pause0000");
    const eng::TexturePtr back = GV::assets->getTexture("Ba\u0441k1");
    const auto font = eng::BitmapFont::getFont("FONT");
    ASSERT_TRUE(font && font->glyph(U'A'));
    const eng::TexturePtr glyphA = font->glyph(U'A')->texture;
    const double pauseW = pause->width, pauseH = pause->height, pivot = pause->pivotX;
    const double advance = font->glyph(U'A')->xAdvance, line = font->lineHeight;

    struct Step {
        int w, h;
        int set;  // the set shown once the window has settled
    };
    // 1.5 device pixels per design pixel is the rule; the aspect stays 760:500 here.
    const Step steps[] = {{1140, 750, 2}, {1520, 1000, 2}, {1138, 748, 1},
                          {760, 500, 1},  {2280, 1500, 2}, {1000, 658, 1}};
    int switched = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const int before = GV::assets->contentScale();
        h.resizeWindow(s.w, s.h);
        // Between frames the old set stays whole until the new one is in.
        for (int i = 0; i < 60; ++i) {
            const bool loading = GV::assets->switchingContentSet();
            h.step();
            // The step that brings the other set in changes every picture shown: the frame after
            // it is drawn, on a still screen too.
            if (loading && !GV::assets->switchingContentSet())
                EXPECT_TRUE(h.anyDisplay().needsRedraw());
            h.anyDisplay().render();
            const int shown = setShown();
            ASSERT_NE(shown, 0) << "a frame drew two sets at once";
            if (!GV::assets->switchingContentSet()) break;
            EXPECT_EQ(shown, before);
        }
        if (s.set != before) ++switched;
        EXPECT_EQ(GV::assets->contentScale(), s.set);
        EXPECT_EQ(setShown(), s.set);
        EXPECT_EQ(pause->region.width, pauseW * s.set);
        EXPECT_EQ(back->region.width, 900.0 * s.set);
        EXPECT_EQ(glyphA->region.width, glyphA->width * s.set);
        // Sizes in design pixels, and the area laid out, are those of the 1x set.
        EXPECT_EQ(pause->width, pauseW);
        EXPECT_EQ(pause->height, pauseH);
        EXPECT_EQ(pause->pivotX, pivot);
        EXPECT_EQ(back->width, 900);
        EXPECT_EQ(font->glyph(U'A')->xAdvance, advance);
        EXPECT_EQ(font->lineHeight, line);
        EXPECT_EQ(eng::BitmapFont::getFont("FONT"), font);
        EXPECT_EQ(GV::scr_X, 760);
        EXPECT_EQ(GV::scr_Y, 500);
        // Every GPU picture belongs to a live texture of the set shown.
        EXPECT_EQ(eng::TextureSource::liveTextureCount(), eng::TextureSource::liveCount());
    }
    EXPECT_EQ(GV::assets->contentSetsSwitched(), switched);
    EXPECT_EQ(GV::assets->contentSetsBegun(), switched);
}

// A window dragged for seconds: a size event every frame, most of them on one side of the rule.
// The other set is loaded once per crossing, never per event, and the pictures held stay as
// many as each set has.
TEST(PictureSetSwitch, AResizeStormLoadsOncePerCrossingAndLeaksNothing) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    std::size_t sources[3] = {0, eng::TextureSource::liveCount(), 0};
    int crossings = 0, set = 1;
    // Each leg: a size on one side of the rule, then the drag goes on there for a while.
    const std::pair<int, int> legs[] = {{1200, 790},  {800, 520},  {1700, 1100}, {1600, 1050},
                                        {900, 600},   {1100, 720}, {1150, 760},  {1130, 745},
                                        {2000, 1320}, {760, 500}};
    for (const auto& [w, hh] : legs) {
        const int want = eng::ContentSet::choose(w, hh, 760, 500);
        if (want != set) ++crossings;
        set = want;
        // Thirty size events of a drag that stays on this side of the rule, one a frame.
        for (int i = 0; i < 30; ++i) {
            h.resizeWindow(w + (i % 5), hh + (i % 3));
            h.step();
        }
        settle(h);
        ASSERT_EQ(GV::assets->contentScale(), set);
        ASSERT_EQ(setShown(), set);
        if (!sources[set]) sources[set] = eng::TextureSource::liveCount();
        EXPECT_EQ(eng::TextureSource::liveCount(), sources[set]) << w << "x" << hh;
    }
    // Across the rule and back within one frame: nothing to load.
    h.resizeWindow(1600, 1050);
    h.resizeWindow(760, 500);
    h.step();
    EXPECT_FALSE(GV::assets->switchingContentSet());
    EXPECT_EQ(GV::assets->contentSetsBegun(), crossings);
    EXPECT_EQ(GV::assets->contentSetsSwitched(), crossings);
    EXPECT_GT(sources[2], 0u);
}

// Across the rule and back before the other set is in: its loading is dropped and the set in
// use stays, with nothing of the dropped one left.
TEST(PictureSetSwitch, BackAcrossTheRuleWhileLoadingKeepsTheSetInUse) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    const std::size_t plain = eng::TextureSource::liveCount();
    h.resizeWindow(1520, 1000);
    h.step(2);
    ASSERT_TRUE(GV::assets->switchingContentSet());
    h.resizeWindow(760, 500);
    h.step();
    EXPECT_FALSE(GV::assets->switchingContentSet());
    EXPECT_EQ(GV::assets->contentScale(), 1);
    EXPECT_EQ(setShown(), 1);
    EXPECT_EQ(GV::assets->contentSetsSwitched(), 0);
    EXPECT_EQ(eng::TextureSource::liveCount(), plain);
}

// The render device is reset while the other set is half loaded: the set switched to is whole,
// made for the device that came back, and as large as a switch without a reset gives.
TEST(PictureSetSwitch, ADeviceResetWhileTheOtherSetLoadsLeavesAWholeSet) {
    eng::Log::setQuiet(true);
    std::size_t clean = 0;
    {
        Harness h(windowAt(760, 500));
        h.resizeWindow(1520, 1000);
        settle(h);
        ASSERT_EQ(GV::assets->contentScale(), 2);
        clean = eng::TextureSource::liveCount();
    }
    Harness h(windowAt(760, 500));
    h.resizeWindow(1520, 1000);
    h.step(3);
    ASSERT_TRUE(GV::assets->switchingContentSet());
    // The device lost every texture made for it, those of the half-loaded set too; then what
    // the event pump does on SDL_RENDER_DEVICE_RESET.
    eng::TextureSource::forgetRenderer(h.window().renderer());
    GV::assets->recreateTextures(h.window().renderer());
    EXPECT_EQ(setShown(), 1);
    EXPECT_TRUE(GV::assets->switchingContentSet());
    settle(h);
    EXPECT_EQ(GV::assets->contentScale(), 2);
    EXPECT_EQ(setShown(), 2);
    EXPECT_EQ(eng::TextureSource::liveCount(), clean);
    EXPECT_EQ(eng::TextureSource::liveTextureCount(), clean);
    EXPECT_EQ(GV::assets->contentSetsSwitched(), 1);
    // And a reset after the switch remakes the 2x set, not the 1x one.
    eng::TextureSource::forgetRenderer(h.window().renderer());
    GV::assets->recreateTextures(h.window().renderer());
    EXPECT_EQ(setShown(), 2);
    EXPECT_EQ(eng::TextureSource::liveTextureCount(), clean);
}

}  // namespace

namespace {

// An emulated device (--screen) shows what that device would: its screen's density picks the
// set and its aspect the design area, whatever the size of the window that shows it.
TEST(PictureSetSwitch, AnEmulatedDeviceKeepsItsOwnSetAndAreaInAnyWindow) {
    eng::Log::setQuiet(true);
    Harness::Options o = windowAt(2400, 1080);
    o.desktop = false;
    Harness h(o);
    ASSERT_EQ(GV::assets->contentScale(), 2);
    ASSERT_EQ(GV::scr_X, 1111);
    for (auto [w, hh] : {std::pair{1600, 720}, std::pair{900, 600}, std::pair{760, 500}}) {
        h.resizeWindow(w, hh);
        h.step(20);
        GV::SM->new_screen("Map");
        EXPECT_EQ(GV::assets->contentScale(), 2) << w << "x" << hh;
        EXPECT_FALSE(GV::assets->switchingContentSet());
        EXPECT_EQ(GV::scr_X, 1111);
        EXPECT_EQ(GV::scr_Y, 500);
    }
}

}  // namespace
