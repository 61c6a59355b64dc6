#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "battlefield/BackManager.h"
#include "battlefield/BackObj.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/TaskScr.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

using fixture::Cell;
using fixture::Level;

namespace {

// A mission whose record is replaced by a fixture; the unit cards count as seen.
struct Mission {
    Harness h;
    explicit Mission(const Level& l, int mission = 12) {
        fixture::allCardsSeen();
        fixture::injectLevel(mission, l);
        h.startMission(mission);
    }
    LevelManager& lm() { return *GV::LM; }
    Game& game() { return *GV::game; }
    eng::Sprite& stage() { return *GV::game->_stage; }
};

// The mission clock runs once a hero lives; any hero does.
void buyAssault(Harness& h) {
    ASSERT_TRUE(h.press("unit0"));
}

TEST(LevelManagerStart, BuildsTheColumnsThatFillTheScreen) {
    Level l;
    l.width = 60;
    l.cells = {{1, 0, 7, 9},  {1, 1, 0, 10}, {2, 0, 6, 4}, {4, 22, 7, 3},
               {1, 23, 7, 5}, {0, 2, 4, 7},  {5, 3, 5, 12}};
    Mission m(l);
    auto& lm = m.lm();
    EXPECT_TRUE(lm.loaded);
    EXPECT_TRUE(lm.lastError.empty());
    EXPECT_EQ(lm.visible_row, 760 / 35 + 2);
    EXPECT_EQ(lm.row, 23);
    EXPECT_EQ(lm.max_row, 60);
    EXPECT_EQ(lm.posY, GV::grY - 280);
    EXPECT_EQ(lm.draw_point, -36);
    EXPECT_DOUBLE_EQ(lm.arrowStep, 219.0 / (60 - 23 + 1));
    ASSERT_EQ(lm._tiles1.size(), 23u * 8);
    ASSERT_EQ(lm._tiles2.size(), 23u * 8);
    ASSERT_EQ(lm._tiles3.size(), 23u * 8);

    auto foot = lm._tiles1[7];  // column 0, row 7
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->x, 0);
    EXPECT_EQ(foot->y, GV::grY - 35);
    EXPECT_EQ(foot->parent(), m.game().lay_1.get());
    EXPECT_EQ(foot->texture(), GV::assets->getTexture("J_tiles0009"));
    // Row 0 of column 1 is built only in column 1.
    EXPECT_FALSE(lm._tiles1[6]);
    auto top = lm._tiles1[8];
    ASSERT_TRUE(top);
    EXPECT_EQ(top->x, 35);
    EXPECT_EQ(top->y, GV::grY - 280);
    EXPECT_EQ(top->texture(), GV::assets->getTexture("J_tiles0010"));
    ASSERT_TRUE(lm._tiles2[6]);
    EXPECT_EQ(lm._tiles2[6]->parent(), m.game().lay_1.get());
    auto front = lm._tiles3[22 * 8 + 7];
    ASSERT_TRUE(front);
    EXPECT_EQ(front->x, 770);
    EXPECT_EQ(front->parent(), m.game().lay_5.get());

    // Scenery behind and in front, in objs.
    ASSERT_EQ(m.game().lay_0->numChildren(), 1);
    auto* back = dynamic_cast<BackObj*>(m.game().lay_0->getChildAt(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_num, 7);
    EXPECT_EQ(back->x, 70);
    EXPECT_EQ(back->y, GV::grY - 280 + 4 * 35);
    ASSERT_EQ(m.game().lay_6->numChildren(), 1);
    EXPECT_EQ(dynamic_cast<BackObj*>(m.game().lay_6->getChildAt(0))->_num, 12);

    EXPECT_EQ(lm._t, 120);
    EXPECT_EQ(GV::mon, 300);
    EXPECT_EQ(GV::TM->_money->text(), "300");
    EXPECT_EQ(GV::TM->_timer->text(), "02:00");
    EXPECT_FALSE(lm._isTime);
    EXPECT_TRUE(lm._isMission);
    EXPECT_EQ(GV::enX, GV::cent_X);
}

TEST(LevelManagerStart, ObjectTexturesHaveTwoDigits) {
    EXPECT_EQ(BackObj::textureName(7), "ob_07_0000");
    EXPECT_EQ(BackObj::textureName(9), "ob_09_0000");
    EXPECT_EQ(BackObj::textureName(10), "ob_10_0000");
    EXPECT_EQ(BackObj::textureName(12), "ob_12_0000");
}

TEST(LevelManagerStart, EnemiesAndMinesComeFromTheEnemyLayer) {
    Level l;
    l.cells = {{3, 20, 7, 1}, {3, 21, 0, 16}, {3, 22, 7, 99}};
    eng::Log::resetOnce();
    eng::LogCapture log;
    Mission m(l);
    EXPECT_TRUE(log.contains("unknown enemy code 99 in column 22, row 7")) << "said, not dropped";
    // A rifleman stands in its cell; the mine lies on the ground whatever its row; 99 is nothing.
    EXPECT_EQ(m.game().enemies.length(), 1);
    EXPECT_EQ(m.game().objs.length() >= 2, true);  // the briefing card and the mine at least
}

TEST(LevelManagerStreaming, BuildsAColumnPast36AndThenEvery35Pixels) {
    Level l;
    l.width = 60;
    for (int c = 0; c < 60; ++c) l.cells.push_back({1, c, 7, 1 + c % 16});
    Mission m(l);
    auto& lm = m.lm();
    auto firstFoot = lm._tiles1[7];
    const double arrow0 = GV::TM->_arrow->x;
    struct Case {
        double stageX;
        int row;
        int drawPoint;
    };
    const Case cases[] = {{-36, 23, -36}, {-37, 24, -71}, {-71, 24, -71}, {-72, 25, -106}};
    for (const auto& c : cases) {
        m.stage().x = c.stageX;
        m.h.step();
        EXPECT_EQ(lm.row, c.row) << c.stageX;
        EXPECT_EQ(lm.draw_point, c.drawPoint) << c.stageX;
    }
    // Two columns streamed: the two oldest columns' tiles are gone, the lists keep their size.
    ASSERT_EQ(lm._tiles1.size(), 23u * 8);
    EXPECT_EQ(firstFoot->parent(), nullptr);
    ASSERT_TRUE(lm._tiles1.back());
    EXPECT_EQ(lm._tiles1.back()->x, 35 * 24);
    EXPECT_NEAR(GV::TM->_arrow->x - arrow0, 2 * lm.arrowStep, 1e-9);
}

TEST(LevelManagerStreaming, AtMostOneColumnPerFrame) {
    Level l;
    l.width = 60;
    Mission m(l);
    m.stage().x = -500;
    m.h.step();
    EXPECT_EQ(m.lm().row, 24);
    m.h.step();
    EXPECT_EQ(m.lm().row, 25);
}

TEST(LevelManagerStreaming, TheArrowTravels219PixelsOverTheLevel) {
    Level l;
    l.width = 30;
    Mission m(l);
    auto& lm = m.lm();
    const double arrow0 = GV::TM->_arrow->x;
    int streamed = 0;
    while (lm._isMove && streamed < 100) {
        m.stage().x = lm.draw_point - 1;
        m.h.step();
        ++streamed;
    }
    EXPECT_EQ(streamed, 30 + 1 - 23);
    EXPECT_NEAR(GV::TM->_arrow->x - arrow0, 219, 1e-9);
    // The last streamed column is the empty one after the data; then the level wraps.
    EXPECT_EQ(lm.row, 0);
    EXPECT_EQ(lm.loop, 35 * 31);
}

TEST(LevelManagerStreaming, NothingIsBuiltAgainAfterTheLastColumn) {
    Level l;
    l.width = 30;
    l.cells = {{3, 0, 7, 1}, {1, 0, 7, 4}};  // a rifleman and a tile in column 0
    Mission m(l);
    auto& lm = m.lm();
    while (lm._isMove) {
        m.stage().x = lm.draw_point - 1;
        m.h.step();
    }
    const int enemies = m.game().enemies.length();
    const int drawPoint = lm.draw_point;
    // The camera still ahead by three columns: column 0 must not come back.
    for (int i = 0; i < 3; ++i) {
        m.stage().x = lm.draw_point - 1 - 35 * i;
        m.h.step();
    }
    EXPECT_EQ(lm.row, 0);
    EXPECT_EQ(lm.draw_point, drawPoint);
    EXPECT_EQ(m.game().enemies.length(), enemies);
    for (auto& t : lm._tiles1)
        if (t) EXPECT_LT(t->x, lm.loop) << "a tile of the next lap was built";
}

TEST(LevelManagerStreaming, ALevelNarrowerThanTheScreenEndsAtTheStart) {
    Level l;
    l.width = 5;
    l.cells = {{1, 4, 7, 2}};
    Mission m(l);
    auto& lm = m.lm();
    EXPECT_FALSE(lm._isMove);
    EXPECT_EQ(lm.arrowStep, 0);
    // Columns 0-4 from the data and the empty column 5, then the grid wraps every six columns
    // while the screen fills: 23 = 6 + 6 + 6 + 5.
    EXPECT_EQ(lm.loop, 3 * 35 * 6);
    EXPECT_EQ(lm.row, 5);
    // Only the data's tile exists; the wrapped columns lie past the data.
    int tiles = 0;
    for (auto& t : lm._tiles1) tiles += t ? 1 : 0;
    EXPECT_EQ(tiles, 1);
    // Without enemies it is won on the first frame; the camera never moved.
    m.h.step();
    EXPECT_EQ(GV::SM->overlayName(), "Complete");
    EXPECT_FALSE(lm._isMission);
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(m.stage().x, 0);
}

TEST(LevelManagerStreaming, AWidthOfOneBuildsAnEmptyBattlefield) {
    Level l;
    l.width = 1;
    Mission m(l);
    for (auto* list : {&m.lm()._tiles1, &m.lm()._tiles2, &m.lm()._tiles3})
        for (auto& t : *list) EXPECT_FALSE(t);
    EXPECT_EQ(m.game().enemies.length(), 0);
}

TEST(LevelManagerOutcome, ALevelWithEnemiesLeftIsWonWhenTheLastOneGoes) {
    Level l;
    l.width = 3;
    l.cells = {{3, 2, 7, 1}};
    Mission m(l);
    m.h.step(3);
    EXPECT_EQ(GV::SM->overlayName(), "");
    ASSERT_EQ(m.game().enemies.length(), 1);
    {
        auto u = m.game().enemies.objects[0];
        u->free();
    }
    m.h.step();
    EXPECT_EQ(GV::SM->overlayName(), "Complete");
}

TEST(LevelManagerClock, AUnitInTheFirstSecondStartsTheClockAndTheFirstTickComesAfter1000) {
    Level l;
    l.time = 60;
    Mission m(l);
    m.h.step(10);
    buyAssault(m.h);
    m.h.step();
    EXPECT_TRUE(m.lm()._isTime);
    EXPECT_EQ(m.h.audio().currentMusic(), "game");
    int before = GV::real_time, lastBefore = 0;
    while (m.lm()._t == 60 && GV::real_time < 3000) {
        lastBefore = before;
        before = GV::real_time;
        m.h.step();
    }
    EXPECT_EQ(m.lm()._t, 59);
    EXPECT_GT(before, 1000);      // the tick's frame saw a game time past 1000 ...
    EXPECT_LE(lastBefore, 1000);  // ... and the frame before did not
    EXPECT_EQ(GV::TM->_timer->text(), "00:59");
}

TEST(LevelManagerClock, AUnitBoughtLaterGetsTheFirstTickAtOnce) {
    Level l;
    l.time = 60;
    Mission m(l);
    m.h.stepSeconds(3);
    buyAssault(m.h);
    m.h.step();  // the clock starts
    EXPECT_EQ(m.lm()._t, 60);
    m.h.step();  // and ticks
    EXPECT_EQ(m.lm()._t, 59);
}

TEST(LevelManagerClock, IncomeIsPaidOnlyWhileAHeroLives) {
    Level l;
    l.money = 300;
    l.income = 7;
    Mission m(l);
    buyAssault(m.h);
    m.h.step();
    const int t0 = m.lm()._t;
    const int mon0 = GV::mon;
    while (m.lm()._t > t0 - 2) m.h.step();
    EXPECT_EQ(GV::mon, mon0 + 2 * 7);
    EXPECT_EQ(GV::TM->_money->text(), std::to_string(GV::mon));

    // Every hero dead but the money buys another: the clock goes on, no income, no failure.
    while (m.game().heroes.length() > 0) {
        auto u = m.game().heroes.objects[0];
        u->free();
    }
    const int mon1 = GV::mon;
    const int t1 = m.lm()._t;
    m.h.stepSeconds(3.1);
    EXPECT_LE(m.lm()._t, t1 - 3);
    EXPECT_EQ(GV::mon, mon1);
    EXPECT_TRUE(m.lm()._isMission);
    EXPECT_EQ(GV::SM->overlayName(), "");
}

TEST(LevelManagerClock, NoHeroAndTooLittleMoneyFailsAtTheNextTick) {
    Level l;
    l.money = 100;
    Mission m(l);
    buyAssault(m.h);
    m.h.step();
    EXPECT_EQ(GV::mon, 0);
    ASSERT_EQ(m.game().heroes.length(), 1);
    {
        auto u = m.game().heroes.objects[0];
        u->free();
    }
    m.h.stepSeconds(1.1);
    EXPECT_EQ(GV::SM->overlayName(), "Fail");
    EXPECT_FALSE(m.lm()._isMission);
    EXPECT_TRUE(GV::isPlay);  // the battlefield runs on behind the result
}

TEST(LevelManagerClock, RunningOutFailsAndFreezesTheBattlefield) {
    Level l;
    l.time = 2;
    Mission m(l);
    buyAssault(m.h);
    m.h.stepSeconds(2.5);
    EXPECT_EQ(m.lm()._t, 0);
    EXPECT_EQ(GV::SM->overlayName(), "Fail");
    EXPECT_FALSE(GV::isPlay);
    EXPECT_EQ(GV::TM->_timer->text(), "00:00");
}

TEST(LevelManagerClock, ALevelWithoutTimeCannotFailByTheClock) {
    Level l;
    l.time = 0;
    Mission m(l);
    buyAssault(m.h);
    m.h.stepSeconds(3.1);
    EXPECT_LE(m.lm()._t, -3);
    EXPECT_TRUE(m.lm()._isMission);
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(GV::SM->overlayName(), "");
}

TEST(LevelManagerClock, TheClockTestComesBeforeTheWinTest) {
    Level l;
    l.width = 2;
    l.time = 1;
    l.cells = {{3, 1, 7, 1}};
    Mission m(l);
    buyAssault(m.h);
    m.h.step();
    ASSERT_TRUE(m.lm()._isTime);
    while (!(m.lm()._timer < GV::real_time)) m.h.step();
    // The last enemy goes in the frame in which the clock runs out.
    while (m.game().enemies.length() > 0) {
        auto u = m.game().enemies.objects[0];
        u->free();
    }
    m.h.step();
    EXPECT_EQ(GV::SM->overlayName(), "Fail");
}

TEST(LevelManagerClock, NothingHappensBeforeTheFirstUnit) {
    Level l;
    l.time = 1;
    l.money = 0;
    l.cells = {{3, 30, 7, 1}};
    Mission m(l);
    m.h.stepSeconds(5);
    EXPECT_EQ(m.lm()._t, 1);
    EXPECT_TRUE(m.lm()._isMission);
    EXPECT_EQ(GV::SM->overlayName(), "");
}

TEST(LevelManagerFronts, FrontLinesAndCameraTarget) {
    Level l;
    l.width = 80;
    l.cells = {{3, 22, 7, 1}, {3, 22, 6, 1}};  // riflemen at x 788, past the right edge
    Mission m(l);
    m.h.step();
    // No enemy left of the screen's right edge: the edge is the front.
    EXPECT_EQ(GV::enX, 760);
    buyAssault(m.h);
    m.h.step();
    ASSERT_EQ(m.game().heroes.length(), 1);
    auto* hero = dynamic_cast<eng::DisplayObject*>(m.game().heroes.objects[0].get());
    ASSERT_TRUE(hero);
    EXPECT_EQ(GV::hX, 0);  // the hero stands left of the view: -posX is the front
    hero->x = 400;
    m.h.step();
    EXPECT_EQ(GV::hX, static_cast<int>(hero->x));
    // A third of the screen from the left edge.
    EXPECT_EQ(GV::posX, static_cast<int>(-(hero->x - 760 / 3.0)));
    // The camera target never moves back.
    const int target = GV::posX;
    hero->x = 100;
    m.h.step();
    EXPECT_EQ(GV::posX, target);
    ASSERT_GE(m.game().enemies.length(), 1);
    auto* enemy = dynamic_cast<eng::DisplayObject*>(m.game().enemies.objects[0].get());
    ASSERT_TRUE(enemy);
    enemy->x = 500;
    m.h.step();
    EXPECT_EQ(GV::enX, 500);
}

// Bad records: the mission does not start, one log line names the source and the fault, and
// the game goes back to the map.
struct BadRecord {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* fragment;
};

class LevelManagerBadRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(LevelManagerBadRecord, IsRefusedBeforeAnythingIsBuilt) {
    Harness h;
    fixture::allCardsSeen();
    Level l;
    l.cells = {{1, 0, 7, 3}, {3, 5, 7, 1}, {0, 2, 4, 7}};
    auto j = fixture::levelJson(l);
    GetParam().change(j);
    GV::assets->addJson("level_14", j.dump());
    eng::LogCapture log;
    h.startMission(14);
    auto& lm = *GV::LM;
    EXPECT_FALSE(lm.loaded);
    EXPECT_FALSE(lm._isMission);
    EXPECT_NE(lm.lastError.find("level_14"), std::string::npos) << lm.lastError;
    EXPECT_NE(lm.lastError.find(GetParam().fragment), std::string::npos) << lm.lastError;
    int lines = 0;
    for (const auto& line : log.lines())
        if (line.find("not started") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find(lm.lastError), std::string::npos);
        }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(lm._tiles1.empty());
    EXPECT_EQ(GV::game->enemies.length(), 0);
    EXPECT_EQ(GV::game->objs.length(), 0);
    EXPECT_EQ(GV::game->lay_0->numChildren(), 0);
    h.stepSeconds(1.5);
    EXPECT_EQ(GV::SM->screenName(), "Map");
    EXPECT_FALSE(GV::isPlay);
}

INSTANTIATE_TEST_SUITE_P(
    All, LevelManagerBadRecord,
    ::testing::Values(
        BadRecord{"noWidth", [](nlohmann::json& j) { j.erase("width"); }, "\"width\" is missing"},
        BadRecord{"noData3", [](nlohmann::json& j) { j.erase("data3"); }, "\"data3\" is missing"},
        BadRecord{"noIncome", [](nlohmann::json& j) { j.erase("income"); }, "\"income\""},
        BadRecord{"widthZero", [](nlohmann::json& j) { j["width"] = 0; }, "at least 1"},
        BadRecord{"fractionCell", [](nlohmann::json& j) { j["data5"][3] = 0.5; }, "\"data5\""},
        BadRecord{"stringTime", [](nlohmann::json& j) { j["time"] = "90"; }, "\"time\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManagerBadRecord, AMissingPackedRecordIsRefused) {
    Harness h;
    eng::LogCapture log;
    h.startMission(33);
    EXPECT_FALSE(GV::LM->loaded);
    EXPECT_NE(GV::LM->lastError.find("level_33"), std::string::npos);
    EXPECT_TRUE(log.contains("not started"));
}

// Level files read from a folder: what cannot be read or parsed is said with the file and,
// for a parse fault, the line, column and reason; a folder or a pipe in a file's place neither
// hangs nor exhausts memory.
TEST(LevelManagerBadRecord, AFolderOfLevelsSaysWhyAFileWasNotTaken) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sc-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "level_3.json") << "{\n  \"data0\": [0,\n  x]}";
    fs::create_directories(dir / "level_4.json");
    ASSERT_EQ(::mkfifo((dir / "level_5.json").c_str(), 0600), 0);
    std::ofstream(dir / "level_6.json") << std::string(70, '[') << std::string(70, ']');
    struct Case {
        int mission;
        const char* said;
    };
    const Case cases[] = {{3, "line 3, column 3"},
                          {4, "is a folder"},
                          {5, "is a pipe"},
                          {6, "nested deeper than"}};
    eng::LogCapture log;
    Harness::Options o;
    o.levelsDir = dir.string();
    Harness h(o);
    for (const Case& c : cases) {
        const std::string file = "level_" + std::to_string(c.mission) + ".json";
        h.startMission(c.mission);
        // Said by the time the mission asks for it (a file that reads is parsed then).
        EXPECT_TRUE(log.contains(file)) << file;
        EXPECT_FALSE(GV::LM->loaded) << file;
        EXPECT_NE(GV::LM->lastError.find(file), std::string::npos) << GV::LM->lastError;
        EXPECT_NE(GV::LM->lastError.find(c.said), std::string::npos) << GV::LM->lastError;
    }
    fs::remove_all(dir);
}

// The development build reads loose files beside the executable.
struct LooseFile {
    std::filesystem::path path;
    LooseFile(int mission, const std::string& text) {
        path = std::filesystem::path(eng::Runtime::basePath()) / "com/assets/Levels" /
               ("level_" + std::to_string(mission) + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    ~LooseFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

TEST(LevelManagerLooseFiles, TheDevelopmentBuildPlaysTheLooseFile) {
    Harness h;
    fixture::allCardsSeen();
    Level l;
    l.width = 44;
    l.money = 777;
    LooseFile f(16, fixture::levelJson(l).dump());
    GV::isDEV = true;
    h.startMission(16);
    EXPECT_TRUE(GV::LM->loaded) << GV::LM->lastError;
    EXPECT_EQ(GV::LM->max_row, 44);
    EXPECT_EQ(GV::mon, 777);
}

TEST(LevelManagerLooseFiles, ALooseFileThatDoesNotDecodeIsRefused) {
    Harness h;
    LooseFile f(17, "{\"data0\": [0, 0,");
    GV::isDEV = true;
    eng::LogCapture log;
    h.startMission(17);
    EXPECT_FALSE(GV::LM->loaded);
    EXPECT_NE(GV::LM->lastError.find("com/assets/Levels/level_17.json"), std::string::npos);
    EXPECT_NE(GV::LM->lastError.find("does not decode"), std::string::npos);
    EXPECT_TRUE(log.contains("level_17.json"));
}

TEST(LevelManagerLooseFiles, DevicesAlwaysPlayThePackedRecord) {
    Harness::Options o;
    o.desktop = false;
    Harness h(o);
    fixture::allCardsSeen();
    Level l;
    l.money = 555;
    fixture::injectLevel(18, l);
    GV::isDEV = true;
    h.startMission(18);
    EXPECT_TRUE(GV::LM->loaded) << GV::LM->lastError;
    EXPECT_EQ(GV::mon, 555);
}

TEST(LevelManagerFree, FreeLevelRemovesEveryTile) {
    Level l;
    for (int c = 0; c < 30; ++c) l.cells.push_back({1, c, 7, 2});
    Mission m(l);
    auto tile = m.lm()._tiles1[7];
    GV::game->free_level();
    EXPECT_TRUE(m.lm()._tiles1.empty());
    EXPECT_TRUE(m.lm()._tiles3.empty());
    EXPECT_EQ(tile->parent(), nullptr);
    EXPECT_EQ(GV::game->lay_1->numChildren(), 0);
}

}  // namespace
