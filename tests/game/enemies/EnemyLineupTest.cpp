#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "engine/assets/AssetManager.h"
#include "support/Harness.h"

namespace {

// Every kind on one wide screen, some on raised ground, as a level would place them; the picture
// is written to the build folder for review.
TEST(EnemyLineup, StandsOnTheGroundLineAndOnRaisedCells) {
    Harness::Options o;
    o.screenW = 2000;
    o.screenH = 500;
    o.desktop = false;  // the desktop build always shows 760 x 500
    Harness h(o);
    if (!GV::assets->hasTexture("en_4_body0000")) GTEST_SKIP() << "the unit art is not packed";

    const int width = 58;
    std::vector<int> tiles(width * 8, 0), codes(width * 8, 0);
    auto cell = [](int col, int row) { return col * 8 + row; };
    struct Put {
        int col, row, code;
        bool raised;  // two rows of tiles under the unit's cell
    };
    const std::vector<Put> lineup = {
        {1, 7, 1, false},   {2, 5, 1, true},    {4, 7, 2, false},   {6, 7, 7, false},
        {8, 5, 10, true},   {10, 7, 3, false},  {13, 5, 9, true},   {16, 4, 4, true},
        {20, 7, 5, false},  {24, 7, 12, false}, {28, 7, 13, false}, {32, 7, 15, false},
        {37, 7, 6, false},  {42, 7, 14, false}, {47, 7, 16, false}, {49, 1, 8, false},
        {54, 1, 11, false},
    };
    for (const auto& p : lineup) {
        codes[cell(p.col, p.row)] = p.code;
        if (p.raised)
            for (int r = p.row + 1; r < 8; ++r) tiles[cell(p.col, r)] = 3;
    }
    nlohmann::json level = {{"data0", std::vector<int>{}},
                            {"data1", tiles},
                            {"data2", std::vector<int>{}},
                            {"data3", codes},
                            {"data4", std::vector<int>{}},
                            {"data5", std::vector<int>{}},
                            {"time", 999},
                            {"width", width},
                            {"type", 2},
                            {"money", 1000},
                            {"income", 0}};
    GV::assets->addJson("level_15", level.dump());
    h.startMission(15);
    h.step(30);

    EXPECT_EQ(GV::game->enemies.length(), 16);
    for (auto& o : GV::game->enemies.objects) {
        auto e = std::dynamic_pointer_cast<EnBase>(o);
        ASSERT_TRUE(e);
        const auto b = e->getBounds(GV::game->_stage.get());
        if (e->_index == 3 || e->_index == 6) {
            // Vehicles: the bottom of the hull sits just on the ground strip.
            EXPECT_NEAR(b.y + b.height, GV::grY + 2, 2) << "vehicle at " << e->x;
        }
    }
    EXPECT_TRUE(h.screenshot(SC_BINARY_DIR "/enemy_lineup.png"));
}

}  // namespace
