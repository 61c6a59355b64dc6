#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "battlefield/LevelManager.h"
#include "core/Game.h"
#include "engine/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/editor/EditorFixture.h"

namespace {

using editor_test::Editor;
using editor_test::NoDisplay;
using editor_test::readFile;
namespace fs = std::filesystem;

// Every packed level, loaded into the editor and saved untouched, is the packed record again;
// only empty columns after the last filled one may go.
class RedactorRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(RedactorRoundTrip, SavedUntouchedIsThePackedLevel) {
    const int m = GetParam();
    TempFolder dir("sc-editor");
    Editor e;
    e.open(m);
    e.h->runtime().saveAnswer = dir.file("level_" + std::to_string(m) + ".json");
    auto path = e.ed->save_data();
    ASSERT_TRUE(path);
    std::string err;
    auto saved = LevelRecord::fromText(readFile(*path), &err);
    ASSERT_TRUE(saved) << err;
    auto packed = LevelRecord::fromJson(*GV::assets->getObject("level_" + std::to_string(m)), &err);
    ASSERT_TRUE(packed) << err;

    EXPECT_EQ(saved->time, packed->time);
    EXPECT_EQ(saved->money, packed->money);
    EXPECT_EQ(saved->income, packed->income);
    EXPECT_EQ(saved->type, packed->type);
    EXPECT_LE(saved->width, packed->width);
    int lastFilled = -1;
    for (int k = 0; k < 6; ++k) {
        for (int c = 0; c < packed->width; ++c) {
            for (int r = 0; r < 8; ++r) {
                ASSERT_EQ(saved->cell(k, c, r), packed->cell(k, c, r))
                    << "data" << k << " column " << c << " row " << r;
                if (packed->cell(k, c, r) > 0) lastFilled = std::max(lastFilled, c);
            }
        }
    }
    EXPECT_EQ(saved->width, lastFilled + 1) << "trailing empty columns are dropped, no more";
    EXPECT_EQ(readFile(*path), saved->toEditorText()) << "the file is the editor's text form";
}

INSTANTIATE_TEST_SUITE_P(PackedLevels, RedactorRoundTrip, ::testing::Range(0, 20));

// The counters step by their amounts and stop at the ranges the level loader accepts; a level
// saved at a limit loads.
TEST(RedactorCounters, StepAndStopAtTheLoadersLimits) {
    struct Row {
        const char* counter;
        int start;
        const char* button;
        int presses;
        int want;
    };
    const Row rows[] = {
        {"time", 120, "timeUp", 1, 125},
        {"time", 120, "timeDown", 1, 115},
        {"time", 5998, "timeUp", 1, 5999},
        {"time", 5999, "timeUp", 3, 5999},
        {"time", 3, "timeDown", 1, 0},
        {"time", 0, "timeDown", 2, 0},
        {"money", 300, "moneyUp", 1, 350},
        {"money", 300, "moneyDown", 1, 250},
        {"money", 999980, "moneyUp", 2, 1000000},
        {"money", 30, "moneyDown", 1, 0},
        {"money", 0, "moneyDown", 1, 0},
        {"income", 5, "incomeUp", 1, 6},
        {"income", 5, "incomeDown", 1, 4},
        {"income", 1000, "incomeUp", 1, 1000},
        {"income", 0, "incomeDown", 3, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.button) + " from " + std::to_string(r.start));
        fixture::Level l;
        l.width = 3;
        const std::string c = r.counter;
        (c == "time" ? l.time : c == "money" ? l.money : l.income) = r.start;
        Editor e;
        ScrRedactor& ed = e.open(6, &l);
        e.press(r.button, r.presses);
        const int value = c == "time" ? ed._time : c == "money" ? ed._money : ed._income;
        EXPECT_EQ(value, r.want);
        const auto& txt = c == "time" ? ed._timeTxt : c == "money" ? ed._moneyTxt : ed._incomeTxt;
        EXPECT_EQ(txt->text(), std::to_string(r.want));
        const LevelRecord saved = e.saved();  // the game takes it
        EXPECT_EQ(c == "time" ? saved.time : c == "money" ? saved.money : saved.income, r.want);
    }
}

// The view stops before the widest level the game reads, so nothing beyond it can be painted.
TEST(RedactorCounters, TheViewStopsBeforeTheWidestLevel) {
    Editor e;
    ScrRedactor& ed = e.open(1);
    for (int i = 0; i < LevelRecord::kMaxWidth / 5 + 2; ++i) ed.scroll(ScrRedactor::kScrollStep);
    const int lastOnScreen = ed._numRow + (GV::scr_X + 35) / 36 - 1;
    EXPECT_LT(lastOnScreen, LevelRecord::kMaxWidth);
    EXPECT_GE(lastOnScreen, LevelRecord::kMaxWidth - 6);
    e.press("lay3");
    e.press("enemy1");
    e.h->tap(GV::scr_X - 1.0, Editor::cellY(7));
    EXPECT_EQ(e.saved().width, lastOnScreen + 1);
}

// Saves that cannot be written: the log names the file and the reason, nothing is left behind,
// and the editor stays with its painting, paints on and saves elsewhere.
TEST(RedactorSave, AFileThatCannotBeWrittenIsLoggedAndTheEditorGoesOn) {
    struct Case {
        const char* name;
        const char* answer;  // the dialog's answer, in the test's folder; "" for no dialog
        const char* why;
        bool rootWrites;  // root writes there all the same: the case needs an ordinary user
    };
    const Case cases[] = {
        {"a folder under a regular file", "plain/level_3.json", "Not a directory", false},
        {"a folder of the level's name", "taken/level_3.json", "Is a directory", false},
        {"a read-only folder", "readonly/level_3.json", "Permission denied", true},
        // The development build without a dialog program saves into its loose folder.
        {"the loose folder under a regular file", "", "Not a directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootWrites && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": root writes into read-only folders\n";
            continue;
        }
        TempFolder dir("sc-editor");
        { std::ofstream(dir.file("plain")) << "x"; }
        fs::create_directories(dir.file("taken/level_3.json"));
        fs::create_directories(dir.file("readonly"));
        fs::permissions(dir.file("readonly"), fs::perms::owner_read | fs::perms::owner_exec);
        const bool dev = !c.answer[0];
        Harness::Options o;
        if (dev) o.looseLevelsDir = dir.file("plain/Levels");
        Editor e(o);
        GV::isDEV = dev;
        std::optional<NoDisplay> hidden;
        if (dev) hidden.emplace();
        e.open(3);
        e.press("lay3");
        e.press("enemy5");
        e.tapCell(2, 7);
        const std::string bad = dev ? dir.file("plain/Levels/level_3.json") : dir.file(c.answer);
        e.h->runtime().saveAnswer = dev ? "" : bad;
        eng::LogCapture log;
        ASSERT_TRUE(e.press("save"));
        EXPECT_FALSE(e.ed->save_data());
        EXPECT_FALSE(fs::is_regular_file(bad));
        if (const fs::path folder = fs::path(bad).parent_path(); fs::is_directory(folder)) {
            for (const auto& f : fs::directory_iterator(folder)) {
                EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos)
                    << "no temporary file is left: " << f.path();
            }
        }
        EXPECT_TRUE(log.contains("cannot save " + bad)) << "the log says which file";
        EXPECT_TRUE(log.contains(c.why)) << "and why";
        EXPECT_TRUE(log.contains("level_3.json was not saved"));

        // Still the same screen, with the painting, and it still paints and saves.
        EXPECT_EQ(GV::SM->screen, e.ed);
        EXPECT_EQ(e.saved().cell(3, 2, 7), 5);
        e.tapCell(4, 7);
        const std::string good = dir.file("level_3.json");
        e.h->runtime().saveAnswer = good;
        ASSERT_TRUE(e.press("save"));
        auto back = LevelRecord::fromText(readFile(good), nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->cell(3, 2, 7), 5);
        EXPECT_EQ(back->cell(3, 4, 7), 5);
        fs::permissions(dir.file("readonly"), fs::perms::owner_all);
    }
}

// A painted level, saved, is played by the game from the saved file to a win.
TEST(RedactorSave, APaintedLevelPlaysToAnOutcome) {
    TempFolder dir("sc-editor");
    {
        fixture::Level blank;
        blank.width = 1;
        Editor e;
        e.open(2, &blank);
        e.press("lay1");
        e.press("tile1");
        for (int c = 0; c < 20; ++c) e.tapCell(c, 7);  // a row of ground blocks ...
        e.press("tile0");
        for (int c = 3; c < 20; c += 4) e.tapCell(c, 7);  // ... with gaps
        e.press("lay3");
        e.press("enemy1");
        e.tapCell(12, 7);
        e.tapCell(17, 7);
        e.press("lay0");
        e.press("object3");
        e.tapCell(6, 4);
        e.press("moneyUp", 6);
        e.h->runtime().saveAnswer = dir.file("level_2.json");
        ASSERT_TRUE(e.press("save"));
        ASSERT_TRUE(fs::exists(dir.file("level_2.json")));
    }
    Harness::Options o;
    o.levelsDir = dir.str();
    Harness h(o);
    fixture::allCardsSeen();
    h.startMission(2);
    ASSERT_TRUE(GV::LM->loaded) << GV::LM->lastError;
    EXPECT_EQ(GV::LM->_myData.width, 19) << "the last filled column is 18";
    EXPECT_EQ(GV::mon, 600);
    EXPECT_EQ(h.game().enemies.length(), 2) << "both painted soldiers are on the battlefield";
    for (int s = 0; s < 180 && GV::SM->overlayName().empty(); ++s) {
        if (GV::mon >= 100) h.press("unit0");
        h.stepSeconds(1);
    }
    EXPECT_EQ(GV::SM->overlayName(), "Complete");
}

// A record the editor cannot read opens as an empty level, and the log says why.
TEST(RedactorSave, AnUnreadableLevelOpensEmpty) {
    Editor e;
    GV::assets->addJson("level_9", R"({"data0":[],"time":-5})");
    eng::LogCapture log;
    ScrRedactor& ed = e.open(9);
    EXPECT_TRUE(log.contains("level_9")) << "the log names the record";
    EXPECT_EQ(e.saved().width, 1);
    e.press("lay1");
    e.press("tile2");
    e.tapCell(0, 7);
    EXPECT_EQ(e.saved().cell(1, 0, 7), 2);
    EXPECT_TRUE(ed._isData);
}

}  // namespace
