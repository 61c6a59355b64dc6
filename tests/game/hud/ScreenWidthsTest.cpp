// The top bar and the cards at every design width, and the pause: going to the background
// pauses a running mission, and a pause freezes every tween.
#include <gtest/gtest.h>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "enemies/EnBase.h"
#include "engine/runtime/Runtime.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/TaskScr.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "support/DesignWidths.h"

namespace {

template <class T>
std::shared_ptr<T> find(const ObjectController& list) {
    for (const auto& o : list.members())
        if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
    return nullptr;
}

void start(Harness& h, int mission, int money = 300) {
    fixture::Level l;
    l.money = money;
    fixture::injectLevel(mission, l);
    h.startMission(mission);
}

TEST(ScreenWidths, TopBarIsLaidOutForTheWidth) {
    for (const DesignWidth& w : kDesignWidths) {
        SCOPED_TRACE(w.width);
        Harness h(optionsFor(w));
        ASSERT_EQ(GV::scr_X, w.width);
        start(h, 9);
        auto& tm = *GV::TM;
        const int centre = w.width / 2;
        for (int i = 0; i < 7; ++i) EXPECT_EQ(tm._btn[i]->x, centre - 280 + 80 * i) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tm._sup_btn[i]->x, 20) << i;
        EXPECT_EQ(tm._l->x, centre - 110);
        const auto pause = tm._btnPause->getBounds(nullptr);
        EXPECT_NEAR(pause.x + pause.width, w.width - 20, 1);
    }
}

// The unit card dims the whole screen, whatever its width, and stands in its middle; the
// briefing card stands 20 px right of the middle.
TEST(ScreenWidths, CardsDimTheWholeScreenAndStandInItsMiddle) {
    for (const DesignWidth& w : kDesignWidths) {
        SCOPED_TRACE(w.width);
        Harness h(optionsFor(w));
        start(h, 3);
        auto card = find<UnitScr>(GV::game->objs);
        ASSERT_TRUE(card);
        ASSERT_TRUE(card->_back0);
        const auto dim = card->_back0->getBounds(nullptr);
        EXPECT_LE(dim.x, 0);
        EXPECT_GE(dim.x + dim.width, w.width);
        EXPECT_LE(dim.y, 0);
        EXPECT_GE(dim.y + dim.height, 500);
        EXPECT_EQ(card->_sprite->x, w.width / 2);
        auto task = find<TaskScr>(GV::game->objs);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->_sprite->x, w.width / 2 + 20);
    }
}

// A phone going to the background pauses the mission; it stays paused on the way back.
TEST(Pause, TheBackgroundPausesARunningMission) {
    Harness::Options o;
    o.desktop = false;
    Harness h(o);
    fixture::allCardsSeen();
    start(h, 5);
    ASSERT_TRUE(h.press("unit0"));
    h.step(10);
    ASSERT_TRUE(GV::isPlay);
    h.runtime().notifyDeactivate();
    EXPECT_FALSE(GV::isPlay);
    h.runtime().notifyActivate();
    h.step(60);
    EXPECT_FALSE(GV::isPlay) << "the player resumes, not the return";
}

// The pause button stops every tween: the enemy gunship's bobbing and the hero helicopter's
// flight stand still until the mission goes on.
TEST(Pause, PausingFreezesTheTweens) {
    Harness h;
    fixture::allCardsSeen();
    start(h, 9, 5000);
    ASSERT_TRUE(h.press("unit5"));  // the helicopter flies by tweens
    ASSERT_TRUE(createFromLevelCode(8, 600, 100));  // the gunship bobs by tweens
    h.step(30);
    auto* heli = dynamic_cast<eng::DisplayObject*>(GV::game->heroes.objects.back().get());
    auto* ship = dynamic_cast<eng::DisplayObject*>(GV::game->enemies.objects.back().get());
    ASSERT_TRUE(heli && ship);
    ASSERT_TRUE(h.press("pause"));
    ASSERT_FALSE(GV::isPlay);
    const double hx = heli->x, hy = heli->y, sy = ship->y;
    h.step(60);
    EXPECT_EQ(heli->x, hx);
    EXPECT_EQ(heli->y, hy);
    EXPECT_EQ(ship->y, sy);
    GV::isPlay = true;  // what the pause screen's resume does
    GV::tweens->resumeAll();
    h.step(30);
    EXPECT_TRUE(heli->x != hx || heli->y != hy);
    EXPECT_NE(ship->y, sy);
}

}  // namespace
