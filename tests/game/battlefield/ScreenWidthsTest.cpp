// The battlefield at every design width: the columns built to fill the screen, the enemy front
// at the screen's right edge, and the camera target a third of the screen from the left.
#include <gtest/gtest.h>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "support/DesignWidths.h"

using fixture::Level;

namespace {

// Mission 12 on an 80-column level with the given cells, the unit cards seen.
void startLevel(Harness& h, std::vector<fixture::Cell> cells) {
    fixture::allCardsSeen();
    Level l;
    l.width = 80;
    l.cells = std::move(cells);
    fixture::injectLevel(12, l);
    h.startMission(12);
}

TEST(ScreenWidths, EnoughColumnsAreBuiltToFillTheScreen) {
    for (const DesignWidth& w : kDesignWidths) {
        SCOPED_TRACE(w.width);
        Harness h(optionsFor(w));
        std::vector<fixture::Cell> tiles;
        for (int c = 0; c < 80; ++c) tiles.push_back({1, c, 7, 1 + c % 16});
        startLevel(h, tiles);
        auto& lm = *GV::LM;
        const int columns = w.width / 35 + 2;
        EXPECT_EQ(lm.visible_row, columns);
        EXPECT_EQ(lm.row, columns);
        EXPECT_DOUBLE_EQ(lm.arrowStep, 219.0 / (80 - columns + 1));
        // The last column built reaches past the right edge.
        double right = 0;
        for (auto& t : lm._tiles1)
            if (t) right = std::max(right, t->x + 35);
        EXPECT_GE(right, w.width);
        EXPECT_LT(right - 35, w.width + 35);
    }
}

TEST(ScreenWidths, FrontLinesAndCameraFollowTheWidth) {
    for (const DesignWidth& w : kDesignWidths) {
        SCOPED_TRACE(w.width);
        Harness h(optionsFor(w));
        startLevel(h, {{3, 40, 7, 1}});  // a rifleman far right of every screen
        h.step();
        // No enemy left of the right edge: the edge is the front.
        EXPECT_EQ(GV::enX, w.width);
        ASSERT_TRUE(h.press("unit0"));
        h.step();
        ASSERT_EQ(GV::game->heroes.length(), 1);
        auto* hero = dynamic_cast<eng::DisplayObject*>(GV::game->heroes.objects[0].get());
        ASSERT_TRUE(hero);
        hero->x = 500;
        h.step();
        EXPECT_EQ(GV::hX, static_cast<int>(hero->x));
        EXPECT_EQ(GV::posX, static_cast<int>(-(hero->x - w.width / 3.0)));
    }
}

}  // namespace
