#include <gtest/gtest.h>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {

// A small battle fought through the top bar from start to finish: riflemen on the ground and
// on a platform, assault units bought as the money allows, a fixed seed. The money at the end
// must be exactly the start money, plus the income of every clock second that found a unit
// alive, plus the kill rewards, minus the prices paid.
TEST(WholeBattle, IsWonAndEveryCoinIsAccountedFor) {
    Harness::Options o;
    o.seed = 7;
    Harness h(o);
    fixture::allCardsSeen();
    fixture::Level l;
    l.width = 34;
    l.time = 150;
    l.money = 300;
    l.income = 5;
    const int rifle = 1;
    for (int c : {18, 24, 30}) l.cells.push_back({3, c, 7, rifle});
    l.cells.push_back({1, 27, 6, 2});      // a platform tile ...
    l.cells.push_back({3, 27, 5, rifle});  // ... with a rifleman on it
    fixture::injectLevel(0, l);
    h.startMission(0);
    ASSERT_TRUE(GV::LM->loaded) << GV::LM->lastError;

    int bought = 0, paidTicks = 0, lastT = GV::LM->_t;
    for (int frame = 0; frame < 60 * 200 && GV::LM->_isMission; ++frame) {
        // Up to three units on the field, bought as soon as the money allows.
        if (GV::mon >= 100 && GV::game->heroes.length() < 3) {
            const int before = GV::mon;
            ASSERT_TRUE(h.press("unit0"));
            if (GV::mon == before - 100) ++bought;
        }
        h.step();
        if (GV::LM->_t < lastT && GV::game->heroes.length() > 0) paidTicks += lastT - GV::LM->_t;
        lastT = GV::LM->_t;
    }

    EXPECT_FALSE(GV::LM->_isMission);
    EXPECT_EQ(GV::SM->overlayName(), "Complete");
    EXPECT_GT(GV::LM->_t, 0);
    EXPECT_GE(bought, 2);
    EXPECT_EQ(GV::game->enemies.length(), 0);
    const int rewards = 4 * 25;  // every rifleman fell
    EXPECT_EQ(GV::mon, l.money + l.income * paidTicks + rewards - 100 * bought)
        << "bought " << bought << ", paid ticks " << paidTicks;
}

}  // namespace
