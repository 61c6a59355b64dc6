#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/MySaveGame.h"

namespace fs = std::filesystem;

namespace {
const std::vector<int> kSettings = {8, 6, 1, 0, 0, 0, 0};

struct MySaveGameTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "sc-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t;
        GV::resetState();
        MySaveGame::configure(dir);
    }
    void TearDown() override {
        MySaveGame::releaseInstance();
        MySaveGame::configure("");
        GV::resetState();
        fs::remove_all(dir);
    }
    std::string file() const { return dir + "/MySaveWEN03.json"; }
    // A start of the game: a fresh store object reads what is on disk.
    MySaveGame& restart() {
        MySaveGame::releaseInstance();
        GV::resetState();
        MySaveGame& s = MySaveGame::getInstance();
        s.init_saves();
        return s;
    }
    void storeRecord(const std::string& myJson) {
        eng::KeyValueStore kv(dir, "MySaveWEN03");
        ASSERT_TRUE(kv.open());
        kv.set("myJson", myJson);
        ASSERT_TRUE(kv.flush());
    }
    nlohmann::json storedRecord() const {
        eng::KeyValueStore kv(dir, "MySaveWEN03");
        EXPECT_TRUE(kv.open());
        auto t = kv.get("myJson");
        return t ? eng::parseJson(*t) : nlohmann::json();
    }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".bad-") != std::string::npos)
                v.push_back(e.path().string());
        return v;
    }
};

TEST_F(MySaveGameTest, FirstRunWritesTheDefaultsUnderTheSixKeys) {
    restart();
    ASSERT_TRUE(fs::exists(file()));
    const auto rec = storedRecord();
    ASSERT_TRUE(rec.is_object());
    std::set<std::string> keys;
    for (const auto& [k, v] : rec.items()) keys.insert(k);
    EXPECT_EQ(keys,
              (std::set<std::string>{"settings", "levels", "scr_arr", "scr", "achArr", "infoArr"}));
    EXPECT_EQ(rec["settings"].get<std::vector<int>>(), kSettings);
    EXPECT_EQ(rec["levels"].get<std::vector<int>>(), GV::initialLevels());
    EXPECT_EQ(rec["scr_arr"].get<std::vector<int>>(), std::vector<int>(40, 0));
    EXPECT_EQ(rec["scr"].get<int>(), 0);
    EXPECT_EQ(rec["achArr"].get<std::vector<int>>(), std::vector<int>(7, 0));
    EXPECT_EQ(rec["infoArr"].get<std::vector<int>>(), std::vector<int>(10, 0));
}

TEST_F(MySaveGameTest, ALaterRunLoadsWhatWasSaved) {
    MySaveGame& s = restart();
    GV::settings[1] = 2;
    GV::levels[1] = 1;
    GV::levels[0] = 2;
    GV::scr_arr[0] = 455;
    GV::scr = 455;
    GV::infoArr[0] = 1;
    ASSERT_TRUE(s.local_save());
    restart();
    EXPECT_EQ(GV::settings, (std::vector<int>{8, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(GV::levels[0], 2);
    EXPECT_EQ(GV::levels[1], 1);
    EXPECT_EQ(GV::levels[10], 1);
    EXPECT_EQ(GV::scr_arr[0], 455);
    EXPECT_EQ(GV::scr, 455);
    EXPECT_EQ(GV::infoArr[0], 1);
}

TEST_F(MySaveGameTest, ChangesWithoutASaveAreLost) {
    restart();
    GV::settings[1] = 0;  // changed on the settings screen, the app closed before its back button
    restart();
    EXPECT_EQ(GV::settings[1], 6);
}

// The record's arrays have the lengths the game writes: a short one is filled, a long one keeps
// its first slots; either way the stored file is kept aside and the mended record written.
TEST_F(MySaveGameTest, ShortArraysAreFilledAndLongOnesKeepTheirFirstSlots) {
    nlohmann::json rec = MySaveGame::record();
    rec["levels"] = std::vector<int>(45, 2);
    rec["levels"][39] = 1;
    rec["settings"] = std::vector<int>{4, 2, 2};
    storeRecord(rec.dump());
    eng::LogCapture log;
    restart();
    std::vector<int> levels(40, 2);
    levels[39] = 1;
    EXPECT_EQ(GV::levels, levels);
    // Screens read every settings slot: the missing ones keep their initial values.
    EXPECT_EQ(GV::settings, (std::vector<int>{4, 2, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(log.contains("settings has 3 of 7"));
    EXPECT_TRUE(log.contains("levels has 45 slots, the first 40 kept"));
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(storedRecord()["levels"].get<std::vector<int>>(), levels);
}

// A levels array of seven million slots: its first 40 are the progress, the rest is never
// written back (the file that held it is kept aside once).
TEST_F(MySaveGameTest, SevenMillionSlotsAreCutToTheFirstFortyAndNeverWrittenBack) {
    std::string text = MySaveGame::record().dump();
    const std::string at = "\"levels\":[";
    std::string slots;
    slots.reserve(2 * 7000000);
    for (int i = 0; i < 40; ++i) slots += i < 3 ? "2," : "1,";
    for (int i = 40; i < 7000000; ++i) slots += "0,";
    const auto from = text.find(at) + at.size();
    text.replace(from, text.find(']', from) - from, slots.substr(0, slots.size() - 1));
    storeRecord(text);
    eng::LogCapture log;
    restart();
    ASSERT_EQ(GV::levels.size(), 40u);
    EXPECT_EQ(GV::levels[2], 2);
    EXPECT_EQ(GV::levels[3], 1);
    EXPECT_EQ(GV::levels[39], 1);
    EXPECT_TRUE(log.contains("levels has 7000000 slots, the first 40 kept"));
    EXPECT_EQ(storedRecord(), MySaveGame::record());
    EXPECT_LT(fs::file_size(file()), 4096u);
    // The next start reads a whole record and keeps no second copy.
    eng::LogCapture later;
    restart();
    EXPECT_FALSE(later.contains("MySaveGame"));
    EXPECT_EQ(asideFiles().size(), 1u);
}

TEST_F(MySaveGameTest, BrokenRecordsStartOnDefaultsForTheBadFieldsOnly) {
    struct Case {
        const char* what;
        std::string myJson;
        bool settingsLoaded;  // the record's settings (slot 1 = 3) were taken
    };
    nlohmann::json good = MySaveGame::record();
    good["settings"][1] = 3;
    good["scr"] = 70;
    auto with = [&](auto edit) {
        nlohmann::json r = good;
        edit(r);
        return r.dump();
    };
    const Case cases[] = {
        {"not JSON", "this is not json", false},
        {"truncated", good.dump().substr(0, 40), false},
        {"not an object", "[1,2,3]", false},
        {"settings wrong type", with([](auto& r) { r["settings"] = "loud"; }), false},
        {"a level state that is text", with([](auto& r) { r["levels"][3] = "open"; }), true},
        {"a fraction", with([](auto& r) { r["scr_arr"][0] = 2.5; }), true},
        {"scr missing", with([](auto& r) { r.erase("scr"); }), true},
        {"achArr an object", with([](auto& r) { r["achArr"] = nlohmann::json::object(); }), true},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), false},
        {"a field nested too deep",
         with([](auto& r) { r["levels"] = nlohmann::json::parse(std::string(70, '[') + std::string(70, ']')); }),
         false},
        {"a score past every unsigned", with([](auto& r) { r["scr_arr"][0] = 18446744073709551615ull; }), true},
        {"a score past the int range", with([](auto& r) { r["scr_arr"][0] = 2147483648ll; }), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        storeRecord(c.myJson);
        const std::string before = slurp(file());
        eng::LogCapture log;
        restart();
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.find("MySaveGame") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(GV::settings[1], c.settingsLoaded ? 3 : 6);
        EXPECT_EQ(GV::levels, GV::initialLevels());
        EXPECT_EQ(GV::scr_arr, std::vector<int>(40, 0));
        EXPECT_EQ(GV::achArr, std::vector<int>(7, 0));
        // A copy is kept aside for a later look, and the mended record is written at once.
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(slurp(aside[0]), before);
        EXPECT_EQ(storedRecord(), MySaveGame::record());
        // So the next start reads a whole record and keeps no second copy.
        eng::LogCapture later;
        restart();
        EXPECT_FALSE(later.contains("MySaveGame"));
        EXPECT_EQ(asideFiles().size(), 1u);
        EXPECT_EQ(GV::settings[1], c.settingsLoaded ? 3 : 6);
    }
}

TEST_F(MySaveGameTest, APartlyBadRecordNeverWritesOverAKeptCopy) {
    for (int n = 1; n <= 999; ++n)
        std::ofstream(file() + ".bad-" + std::to_string(n)) << "kept " << n;
    nlohmann::json rec = MySaveGame::record();
    rec["levels"][2] = "open";
    storeRecord(rec.dump());
    const std::string before = slurp(file());
    restart();
    EXPECT_EQ(slurp(file() + ".bad-999"), "kept 999");
    EXPECT_EQ(slurp(file() + ".bad-1000"), before);
}

TEST_F(MySaveGameTest, AStoreFileThatDoesNotDecodeIsKeptAsideAndDefaultsWritten) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << "{\"myJson\":\"{\\\"settings\\\":[8,";  // cut off mid-write
    }
    const std::string broken = slurp(file());
    restart();
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(slurp(aside[0]), broken);
    EXPECT_EQ(storedRecord()["settings"].get<std::vector<int>>(), kSettings);
}

TEST_F(MySaveGameTest, AnInterruptedWriteLeavesThePreviousRecord) {
    MySaveGame& s = restart();
    GV::scr = 1234;
    ASSERT_TRUE(s.local_save());
    // A later write died before its rename: only the temporary file holds the new text.
    {
        std::ofstream tmp(file() + ".tmp", std::ios::binary);
        tmp << "{\"myJson\":\"{\\\"scr\\\":99";
    }
    restart();
    EXPECT_EQ(GV::scr, 1234);
}

// A kill while the copy kept before a cloud restore was being written leaves its temporary file
// (the restore itself never happened, the save holds the progress before it). The next start
// clears it; kept copies that were written whole stay as they are.
TEST_F(MySaveGameTest, AStartClearsTheTemporaryFileOfAnInterruptedCopyBeforeARestore) {
    restart();
    const std::string whole = dir + "/MySaveWEN03-before-restore-1.json";
    const std::string cut = dir + "/MySaveWEN03-before-restore-2.json.tmp";
    const std::string cutNow = dir + "/MySaveWEN03-before-restore-3.json.tmp-Ab12Cd";
    const std::string other = dir + "/notes.json.tmp";  // not the game's: left alone
    const std::string link = dir + "/MySaveWEN03-before-restore-4.json.tmp-Ab12Cd";
    std::ofstream(whole) << "{\"myJson\":\"{}\"}";
    std::ofstream(cut) << "{\"myJson\":\"{\\\"scr";
    std::ofstream(cutNow) << "{\"myJson\":\"{\\\"scr";
    std::ofstream(other) << "x";
    fs::create_symlink(other, link);  // a link is never the writer's: left, and its target
    eng::LogCapture log;
    restart();
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_FALSE(fs::exists(cutNow));
    EXPECT_TRUE(log.contains(cut)) << "the log names what was cleared";
    EXPECT_EQ(slurp(whole), "{\"myJson\":\"{}\"}");
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(MySaveGameTest, AStoreThatCannotOpenKeepsTheDefaultsAndSavesFail) {
    const std::string blocker = dir + "/not-a-folder";
    std::ofstream(blocker) << "x";
    MySaveGame::configure(blocker);
    eng::LogCapture log;
    MySaveGame& s = restart();
    EXPECT_EQ(s._store, nullptr);
    EXPECT_EQ(GV::settings, kSettings);
    EXPECT_FALSE(s.local_save());
    EXPECT_TRUE(log.contains("cannot be opened"));
}
}  // namespace
