/*
 * Checks the twenty level files under assets, numbered 0 to 19, and the validator that guards
 * them. The first tests read the files as records and look at their layers, widths and enemies;
 * another plays them in a Harness until the camera stops. The later tests start from one small
 * valid record, spoil it in a single place and read the message that comes back. The last one
 * hands a spoiled file to MissionRun to see how a run reports it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LevelCheck.h"
#include "MissionRun.h"
#include "battlefield/LevelManager.h"
#include "battlefield/LevelRecord.h"
#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "support/Harness.h"

namespace {

const std::string kAssets = std::string(SC_SOURCE_DIR) + "/assets";

std::string levelFile(int n) { return kAssets + "/levels/level_" + std::to_string(n) + ".json"; }

// A file that cannot be opened gives empty text and no error here; it is left to the caller's
// parse to notice.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LevelRecord packed(int n) {
    std::string fault;
    auto rec = LevelRecord::fromText(readAll(levelFile(n)), &fault);
    // EXPECT is used because ASSERT cannot return from a function that has a result. After a
    // failure the caller gets a default record and its own checks still run.
    EXPECT_TRUE(rec) << levelFile(n) << ": " << fault;
    return rec ? *rec : LevelRecord{};
}

// The episode (1 jungle, 2 city) each scenery object belongs to, as the art lists them.
std::map<int, int> sceneryEpisodes() {
    std::map<int, int> out;
    const auto m = nlohmann::json::parse(readAll(kAssets + "/manifest.json"));
    // at() throws when a key is missing, which fails the calling test instead of leaving a gap in
    // the map. If a code is listed twice, the later entry wins.
    for (const auto& s : m.at("scenery")) out[s.at("code").get<int>()] = s.at("episode").get<int>();
    return out;
}

// False for 0, the empty cell, as well as for the codes not listed, so callers can pass any cell
// of the enemy layer.
bool isStander(int code) {
    // Soldiers and fortifications keep the row of their cell; vehicles drop to the ground.
    return code == 1 || code == 2 || code == 3 || code == 7 || code == 9 || code == 10;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST(PackedLevels, EveryLevelPassesTheValidator) {
    LevelCheck check(kAssets + "/atlas/art.xml");
    // Stops with the atlas's own error before any level is checked against it.
    ASSERT_TRUE(check.atlasLoaded()) << check.atlasError();
    for (int n = 0; n < 20; ++n) {
        const auto faults = check.checkFile(levelFile(n));
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

TEST(PackedLevels, EachLevelDressesEveryLayerFromItsOwnEpisode) {
    const auto episodes = sceneryEpisodes();
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        const LevelRecord rec = packed(n);
        // Levels 0 to 9 belong to episode 1 and levels 10 to 19 to episode 2.
        const int episode = n < 10 ? 1 : 2;
        EXPECT_EQ(rec.type, episode);
        EXPECT_GT(rec.width, 25) << "the camera must travel";
        // Layer 3 is left out because it holds enemy codes, not scenery or tiles.
        for (int k : {0, 1, 2, 4, 5}) {
            int used = 0;
            for (int v : rec.data[std::size_t(k)]) {
                if (v == 0) continue;
                ++used;
                if (k == 0 || k == 5) {
                    // A code the manifest does not list counts as episode 0, which matches neither
                    // episode, so it fails with this message instead of throwing from at().
                    EXPECT_EQ(episodes.count(v) ? episodes.at(v) : 0, episode)
                        << "scenery " << v << " on data" << k;
                } else {
                    // Tile codes up to 16 are jungle and higher ones are city: 16 gives 1, 17
                    // gives 2.
                    EXPECT_EQ(v <= 16 ? 1 : 2, episode) << "tile " << v << " on data" << k;
                }
            }
            // Zeros are skipped above, so a blank layer would otherwise pass without a single
            // check.
            EXPECT_GT(used, 0) << "data" << k << " is empty";
        }
    }
}

TEST(PackedLevels, EnemiesStandOnPlatformsAsWellAsOnTheGround) {
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("level_" + std::to_string(n));
        const LevelRecord rec = packed(n);
        int ground = 0, raised = 0;
        for (int c = 0; c < rec.width; ++c)
            for (int r = 0; r < 8; ++r) {
                // Arguments are layer, column and row. Row 7 is the lowest of the eight and counts
                // as the ground.
                const int v = rec.cell(3, c, r);
                if (!isStander(v)) continue;
                if (r == 7) {
                    ++ground;
                } else {
                    // A raised enemy stands on a tile, not in the air.
                    EXPECT_TRUE(rec.cell(1, c, r + 1) || rec.cell(2, c, r + 1))
                        << "enemy " << v << " at column " << c << " row " << r << " floats";
                    // Counted even when the tile check fails, so a floating enemy gives one clear
                    // failure and not a second one about raised enemies.
                    ++raised;
                }
            }
        EXPECT_GT(ground, 0);
        EXPECT_GT(raised, 0);
    }
}

TEST(PackedLevels, LevelsGrowLongerThroughEachEpisode) {
    for (int n = 1; n < 20; ++n) {
        if (n == 10) continue;  // the city starts short again
        // Strictly wider than the level before: equal widths fail too. Level 10 is not compared
        // with level 9, but level 11 is compared with level 10.
        EXPECT_GT(packed(n).width, packed(n - 1).width) << "level_" << n;
    }
    EXPECT_LE(packed(0).width, 80);
    EXPECT_GE(packed(19).width, 190);
}

// When the level's last column has been built the camera stands still, and nobody fights
// across the target line 760 design pixels from the view's left edge. On a wide phone the view
// reaches past that line, so the level has to end far enough beyond its last enemy: otherwise
// that enemy is never fought and the mission is lost on the clock whatever the player does.
TEST(PackedLevels, EveryEnemyIsWithinReachOnceTheCameraStopsOnAWidePhone) {
    struct Screen {
        // designW is the width the screen should get when its height is scaled to 500 design
        // pixels, with the fraction dropped: 1920 * 500 / 1080 = 888.9 gives 888, and 2340 * 500 /
        // 1080 = 1083.3 gives 1083.
        int w, h, designW;
    };
    // 16:9, 19.5:9 and 21:9 phones.
    for (const Screen s : {Screen{1920, 1080, 888}, Screen{2340, 1080, 1083},
                           Screen{2520, 1080, 1166}}) {
        for (int n = 0; n < 20; ++n) {
            SCOPED_TRACE("level_" + std::to_string(n) + " on " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            Harness::Options o;
            o.screenW = s.w;
            o.screenH = s.h;
            o.desktop = false;
            Harness h(o);
            ASSERT_EQ(GV::scr_X, s.designW);
            h.startMission(n);
            ASSERT_TRUE(GV::LM->loaded);
            // The camera's target walks right as a squad would, until the level has streamed in.
            for (int f = 0; f < 20000 && GV::LM->_isMove; ++f) {
                // The stage's x falls as the view moves right. A target 5 below its present value,
                // renewed before each step, keeps the camera travelling; a target set once would
                // be reached and the streaming would stall.
                GV::posX = static_cast<int>(GV::game->_stage->x) - 5;
                h.step();
            }
            // The loop also ends after 20000 steps, so this tells a finished level from one that
            // ran out of steps.
            ASSERT_FALSE(GV::LM->_isMove) << "the level never finished streaming";
            // The target line in the stage's own coordinates: with the stage at x = -3000 the
            // view's left edge is at 3000 and the line at 3760.
            const double line = -GV::game->_stage->x + 760;
            int enemies = 0;
            for (const auto& obj : GV::game->enemies.objects) {
                const auto* e = dynamic_cast<const EnBase*>(obj.get());
                // Enemies already freed may still be in the list and are no longer there to fight,
                // so they are not measured.
                if (!e || e->_isFree) continue;
                ++enemies;
                EXPECT_LT(e->x, line) << e->kindName() << " at x " << e->x;
            }
            // Without this, a level whose enemies were all gone or not built would pass
            // unmeasured.
            EXPECT_GT(enemies, 0);
        }
    }
}

// A small valid record the cases below spoil one fault at a time.
nlohmann::json validRecord() {
    nlohmann::json j;
    const int w = 30;
    // Layers are stored column by column, eight rows each, so index = column * 8 + row. Width 30
    // needs 240 values; index 7 is column 0, row 7, and index 15 is column 1, row 7.
    for (int k = 0; k < 6; ++k) j["data" + std::to_string(k)] = std::vector<int>(w * 8, 0);
    j["data1"][7] = 1;   // a jungle tile
    j["data0"][2] = 1;   // a palm tree
    j["data3"][15] = 1;  // a rifleman
    j["time"] = 90;
    j["width"] = w;
    j["type"] = 1;
    j["money"] = 300;
    j["income"] = 10;
    return j;
}

struct FaultCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(nlohmann::json&);
    const char* key;    // named in the message
    const char* fault;  // what the message says is wrong
};

// Each entry must break one rule and no other, because the test expects exactly one fault.
// Removing one value of a layer leaves 240 - 1 = 239, and index 9 is reported as column 1, row 1.
const FaultCase kFaults[] = {
    {"MissingKey", [](nlohmann::json& j) { j.erase("data3"); }, "\"data3\"", "missing"},
    {"ZeroWidth", [](nlohmann::json& j) { j["width"] = 0; }, "\"width\"", "at least 1"},
    {"ShortLayer", [](nlohmann::json& j) { j["data2"].erase(j["data2"].begin()); }, "\"data2\"",
     "holds 239 values, width 30 needs 240"},
    {"UnknownTile", [](nlohmann::json& j) { j["data4"][9] = 77; }, "\"data4\"",
     "column 1, row 1) is 77, no such tile"},
    {"UnknownScenery", [](nlohmann::json& j) { j["data5"][3] = 88; }, "\"data5\"",
     "is 88, no such scenery object"},
    {"NegativeTile", [](nlohmann::json& j) { j["data1"][0] = -4; }, "\"data1\"", "no such tile"},
    {"EnemyCodeTooHigh", [](nlohmann::json& j) { j["data3"][4] = 17; }, "\"data3\"",
     "enemy codes run from 1 to 16"},
    {"ClockNotPositive", [](nlohmann::json& j) { j["time"] = 0; }, "\"time\"", "positive"},
    {"TextInALayer", [](nlohmann::json& j) { j["data0"][5] = "tree"; }, "\"data0\"", "a string"},
    {"FractionalMoney", [](nlohmann::json& j) { j["money"] = 2.5; }, "\"money\"", "fraction"},
};

// GoogleTest finds this by the argument's type and prints the case name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LevelCheckFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelCheckFaults, NameTheFileTheKeyAndTheFault) {
    LevelCheck check(kAssets + "/atlas/art.xml");
    auto j = validRecord();
    // The record must pass before it is spoiled, or the fault found afterwards could have been
    // there from the start. It is built anew for each case, so no damage carries over.
    ASSERT_TRUE(check.checkText(j.dump(), "level_7.json").empty());
    GetParam().spoil(j);
    const auto faults = check.checkText(j.dump(), "level_7.json");
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    // rfind with position 0 matches at the start of the text and nowhere else, so the message has
    // to begin with the file name.
    EXPECT_EQ(faults[0].rfind("level_7.json: ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(GetParam().key), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelCheckFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheck, TextThatIsNotJsonSaysWhereItStopped) {
    LevelCheck check(kAssets + "/atlas/art.xml");
    // The text breaks off inside an array. One fault is expected, so the check has to stop at the
    // decoding and not go on to list the missing keys.
    const auto faults = check.checkText("{\"data0\": [1, 2,", "level_2.json");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("level_2.json: does not decode as JSON"), std::string::npos)
        << faults[0];
}

TEST(Bot, AMalformedLevelIsAnErrorNotALoss) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "sc-bot-levels";
    fs::create_directories(dir);
    auto j = validRecord();
    // Enemy codes end at 16, so 40 at column 2, row 4 is the single fault in this level.
    j["data3"][20] = 40;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the run reads it. Its number has to match the mission set below.
    std::ofstream(dir / "level_3.json") << j.dump();

    MissionRun::Setup s;
    s.mission = 3;
    s.strategy = BotStrategy::Reference;
    s.assetsDir = kAssets;
    // Levels come from the temporary folder while the other assets are still the real ones.
    s.levelsDir = dir.string();
    const MissionResult r = MissionRun::play(s);
    fs::remove_all(dir);
    // A broken file must not count as Lost: the campaign tests expect a loss from the idle bot and
    // would take the broken level for a good one.
    EXPECT_EQ(r.outcome, MissionResult::Outcome::Error);
    EXPECT_NE(r.error.find("level_3.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("\"data3\""), std::string::npos) << r.error;
    EXPECT_NE(r.line().find("error"), std::string::npos) << r.line();
}
