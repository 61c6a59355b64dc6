// The window takes another aspect while the game runs (resized, made fullscreen): what is shown
// keeps its layout with bars, and the next full screen, made at the fade's black moment, is laid
// out for the new design area. A mission keeps its area until it ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "battlefield/BackManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "hud/TopMenu.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {

Harness::Options windowAt(int w, int h) { return Harness::Options::windowOf(w, h); }

void settleFade(Harness& h) {
    for (int i = 0; i < 300 && GV::SM->transitionRunning(); ++i) h.step();
    ASSERT_FALSE(GV::SM->transitionRunning());
}

// The centre of a button the screen manager can press, in design pixels.
eng::Point centreOf(const std::string& name) {
    auto b = GV::SM->pressable(name);
    if (!b) return {-1, -1};
    const eng::Rect r = b->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Goes to a full screen through the fade, as a button would.
void fadeTo(Harness& h, const std::string& name) {
    GV::SM->transition_screen(name);
    h.step();
    ASSERT_TRUE(GV::SM->transitionRunning());
    settleFade(h);
    ASSERT_EQ(GV::SM->screenName(), name);
}

struct Area {
    int w, h;
};
void expectArea(Harness& h, Area a) {
    EXPECT_EQ(GV::scr_X, a.w);
    EXPECT_EQ(GV::scr_Y, a.h);
    EXPECT_EQ(GV::cent_X, a.w / 2);
    EXPECT_EQ(GV::cent_Y, a.h / 2);
    EXPECT_EQ(GV::grY, a.h - 174);
    EXPECT_EQ(h.anyDisplay().stage().stageWidth, a.w);
    EXPECT_EQ(h.anyDisplay().stage().stageHeight, a.h);
}

// Title -> Map across an aspect change, both ways: the map's right-edge buttons (settings 40 px,
// info 104 px from the edge) stand at the new right edge; the title shown at the change keeps
// its own until it is replaced.
TEST(AspectChange, TheNextScreenIsLaidOutForTheNewAspect) {
    eng::Log::setQuiet(true);
    struct Case {
        const char* what;
        Area window0, area0, window1, area1;
    };
    const Case cases[] = {
        {"wider", {760, 500}, {760, 500}, {1083, 500}, {1083, 500}},
        {"narrower", {1083, 500}, {1083, 500}, {760, 500}, {760, 500}},
        {"16:9 fullscreen", {760, 500}, {760, 500}, {1920, 1080}, {888, 500}},
        {"taller widens the height", {760, 500}, {760, 500}, {800, 600}, {760, 570}},
        {"back from tall", {800, 600}, {760, 570}, {1140, 750}, {760, 500}},
        // A window, unlike a screen, can take any shape: past 2.4:1 and 5:4 it keeps those.
        {"a strip of a window", {760, 500}, {760, 500}, {3000, 500}, {1200, 500}},
        {"a square window", {760, 500}, {760, 500}, {700, 700}, {760, 608}},
        {"a tower of a window", {1200, 300}, {1200, 500}, {400, 1000}, {760, 608}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(windowAt(c.window0.w, c.window0.h));
        GV::settings[3] = 1;  // Play goes to the map
        ASSERT_EQ(GV::SM->screenName(), "Title");
        expectArea(h, c.area0);
        EXPECT_EQ(centreOf("Title.settings").x, c.area0.w - 40);

        h.resizeWindow(c.window1.w, c.window1.h);
        h.step(5);
        // Nothing moves on the title: it keeps its area, in bars.
        expectArea(h, c.area0);
        EXPECT_EQ(centreOf("Title.settings").x, c.area0.w - 40);
        EXPECT_TRUE(GV::SM->designPending());

        ASSERT_TRUE(h.press("Title.play"));
        h.step();
        settleFade(h);
        ASSERT_EQ(GV::SM->screenName(), "Map");
        expectArea(h, c.area1);
        EXPECT_FALSE(GV::SM->designPending());
        EXPECT_EQ(centreOf("Map.settings").x, c.area1.w - 40);
        EXPECT_EQ(centreOf("Map.info").x, c.area1.w - 104);
        EXPECT_EQ(centreOf("Map.back").x, 40);
        // The stage fills the window but for the cut fraction: no bars on the new aspect (but
        // for a window of a shape no screen has).
        const eng::Matrix m = h.anyDisplay().stageToOutput();
        const double a = double(c.window1.w) / c.window1.h;
        EXPECT_EQ(m.tx == 0, a <= 2.4);
        EXPECT_EQ(m.ty == 0, a >= 1.25);
        // Back to the title: laid out for the same new area, no second relayout.
        ASSERT_TRUE(h.press("Map.back"));
        h.step();
        settleFade(h);
        ASSERT_EQ(GV::SM->screenName(), "Title");
        EXPECT_EQ(centreOf("Title.settings").x, c.area1.w - 40);
        EXPECT_EQ(GV::SM->designsApplied(), 1);
    }
}

// Back to the shape in use before the next screen: nothing is laid out anew.
TEST(AspectChange, BackToTheShapeInUseBeforeTheNextScreenChangesNothing) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    h.resizeWindow(1083, 500);
    h.step();
    ASSERT_TRUE(GV::SM->designPending());
    h.resizeWindow(1140, 750);  // another size, the same shape
    h.step();
    EXPECT_FALSE(GV::SM->designPending());
    fadeTo(h, "Map");
    expectArea(h, {760, 500});
    EXPECT_EQ(GV::SM->designsApplied(), 0);
}

// The fade's rectangle is enlarged at its black moment, so the new area is black all over while
// the new screen is made and while it fades back.
TEST(AspectChange, TheFadeCoversTheNewAreaWhenItGrows) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    h.resizeWindow(1083, 500);
    h.step();
    GV::SM->transition_screen("Map");
    h.step(2);
    ASSERT_TRUE(GV::SM->_blackScreen);
    EXPECT_EQ(GV::SM->_blackScreen->quadWidth(), 770);
    for (int i = 0; i < 60 && GV::SM->screenName() != "Map"; ++i) h.step();
    ASSERT_EQ(GV::SM->screenName(), "Map");
    ASSERT_TRUE(GV::SM->_blackScreen);
    EXPECT_EQ(GV::SM->_blackScreen->quadWidth(), 1093);
    EXPECT_EQ(GV::SM->_blackScreen->quadHeight(), 510);
}

// A mission keeps the area it began with while the window changes; its pause board opens laid
// out for that area; the map after it takes the new one, and the next mission is laid out there
// (top bar, ground line and ground strip).
TEST(AspectChange, AMissionKeepsItsAreaUntilItEnds) {
    eng::Log::setQuiet(true);
    Harness h(windowAt(760, 500));
    fadeTo(h, "Map");
    GV::mission = 0;
    GV::episode = 0;
    GV::infoArr[0] = 1;  // its unit card already seen
    fadeTo(h, "Game");
    ASSERT_TRUE(GV::isPlay);
    GV::mon = 1000;
    ASSERT_TRUE(h.press("unit0"));  // the first unit starts the mission's clock
    h.stepSeconds(2.5);
    const eng::Point pause0 = centreOf("pause");
    h.resizeWindow(800, 600);  // taller: 760x570
    h.step(30);
    expectArea(h, {760, 500});
    EXPECT_EQ(centreOf("pause").x, pause0.x);
    // Bars above and below the old area.
    EXPECT_GT(h.anyDisplay().stageToOutput().ty, 10);
    ASSERT_TRUE(h.press("pause"));
    h.step(60);
    ASSERT_EQ(GV::SM->overlayName(), "Pause");
    expectArea(h, {760, 500});
    ASSERT_TRUE(h.press("Pause.quit"));
    h.step();
    settleFade(h);
    ASSERT_EQ(GV::SM->screenName(), "Map");
    expectArea(h, {760, 570});
    fadeTo(h, "Game");
    EXPECT_EQ(centreOf("pause").x, pause0.x);  // 20 px from the right edge, still 760 wide
    EXPECT_EQ(GV::grY, 396);
    ASSERT_TRUE(GV::BM && !GV::BM->_gArr.empty());
    EXPECT_EQ(GV::BM->_gArr.front()->y, 396);
    EXPECT_EQ(GV::TM->_btn[0]->y, 396 + 70);
    EXPECT_EQ(h.anyDisplay().stageToOutput().ty, 0);
}

}  // namespace
