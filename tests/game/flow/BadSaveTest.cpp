// Stored values the game cannot use are read as their slot's default, once logged, and the
// screens show whole labels and play at audible volumes.
#include "FlowFixture.h"
#include "audio/MySound.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "screens/ScrMap.h"
#include "screens/ScrTitle.h"

namespace {
// Writes a save record with one damaged field, starts the game on it, and compares the loaded GV
// arrays, the log and the screens with what the defaults should give. bootOn does the writing and
// the start. It replaces the log capture just before booting, so saveLines and the text checks see
// that start alone. The table tests call bootOn once per case, which makes every case a fresh
// start on its own record.
struct BadSaveTest : FlowTest {
    // Stores the record with one field replaced, then starts the game on it.
    void bootOn(const std::string& key, const nlohmann::json& value) {
        // boot() would also end the running game, but only after the record is written. Ending it
        // here means no live game holds the save while it is replaced.
        h.reset();
        // Settings slot 3 is the intro flag. It is 1 here, so Title.play leads straight to the map
        // unless a test replaces the settings.
        nlohmann::json rec = {{"settings", {8, 6, 1, 1, 0, 0, 0}},
                              {"levels", GV::initialLevels()},
                              {"scr_arr", std::vector<int>(40, 0)},
                              {"scr", 0},
                              {"achArr", std::vector<int>(7, 0)},
                              {"infoArr", std::vector<int>(10, 0)}};
        rec[key] = value;
        eng::KeyValueStore kv(store, "MySaveWEN03");
        ASSERT_TRUE(kv.open());
        // The record is stored as JSON text inside a string, so it is encoded twice: the store's
        // own file is JSON, and its myJson entry has to be parsed again.
        kv.set("myJson", rec.dump());
        ASSERT_TRUE(kv.flush());
        log.reset();  // the old capture lets go of the log before the new one takes it
        log = std::make_unique<eng::LogCapture>();
        boot();
    }
    int saveLines() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the line, and each match adds 1.
        for (const auto& l : log->lines()) n += l.rfind("MySaveGame:", 0) == 0;
        return n;
    }
    std::unique_ptr<eng::LogCapture> log;
};

// Works on its own copy, so the source array can serve many cases. The slot must lie inside the
// array: with(settings, 2, 7) gives 8, 6, 7, 1, 0, 0, 0.
std::vector<int> with(std::vector<int> v, std::size_t slot, int value) {
    v[slot] = value;
    return v;
}
}  // namespace

TEST_F(BadSaveTest, AValueOutsideItsRangeIsReadAsTheSlotsDefault) {
    const std::vector<int> settings = {8, 6, 1, 1, 0, 0, 0};
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json stored;
        std::vector<int>* field;
        std::size_t slot;
        int read;
    };
    // A default belongs to a slot, not to an array: a bad mission state becomes 0 in slot 3 but 1
    // in slot 12, which starts open.
    const Case cases[] = {
        {"language 7", "settings", with(settings, 2, 7), &GV::settings, 2, 1},
        {"language 0", "settings", with(settings, 2, 0), &GV::settings, 2, 1},
        {"effects volume 100", "settings", with(settings, 0, 100), &GV::settings, 0, 8},
        {"music volume -2", "settings", with(settings, 1, -2), &GV::settings, 1, 6},
        {"City flag 3", "settings", with(settings, 4, 3), &GV::settings, 4, 0},
        {"mission state 5", "levels", with(GV::initialLevels(), 3, 5), &GV::levels, 3, 0},
        {"mission state -1 of an open one", "levels", with(GV::initialLevels(), 12, -1),
         &GV::levels, 12, 1},
        {"negative best", "scr_arr", with(std::vector<int>(40, 0), 4, -50), &GV::scr_arr, 4, 0},
        {"best above a million", "scr_arr", with(std::vector<int>(40, 0), 4, 1000001),
         &GV::scr_arr, 4, 0},
        {"unit card flag 9", "infoArr", with(std::vector<int>(10, 0), 2, 9), &GV::infoArr, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bootOn(c.key, c.stored);
        // Guards the indexing below; a failure here ends the whole test, not just this case.
        ASSERT_LT(c.slot, c.field->size());
        EXPECT_EQ((*c.field)[c.slot], c.read);
        EXPECT_EQ(saveLines(), 1);
        // The one line names the mended slot, what was stored and what is read instead.
        const int value = c.stored.at(c.slot).get<int>();
        // For "language 7" the expected text is "settings out of range (slot 2 7 -> 1)".
        EXPECT_TRUE(log->contains(std::string(c.key) + " out of range (slot " +
                                  std::to_string(c.slot) + " " + std::to_string(value) + " -> " +
                                  std::to_string(c.read) + ")"));
        // Every other slot is taken as stored.
        const auto stored = c.stored.get<std::vector<int>>();
        // Resetting the whole array would fail here: settings slot 3 is stored as 1, while a fresh
        // game has 0.
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (i != c.slot) EXPECT_EQ((*c.field)[i], stored[i]) << "slot " << i;
    }
}

TEST_F(BadSaveTest, WhatTheFixedValuesMeanOnScreen) {
    // Three bad slots at once: the volumes fall back to 8 and 6, heard as 0.8 and 0.6, and
    // language 7 falls back to 1, English.
    bootOn("settings", std::vector<int>{100, 100, 7, 1, 0, 0, 0});
    auto* t = dynamic_cast<ScrTitle*>(GV::SM->screen.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->_txtRate->text(), "Rate");
    EXPECT_DOUBLE_EQ(GV::sound->vol_sound, 0.8);
    EXPECT_DOUBLE_EQ(GV::sound->vol_music, 0.6);

    bootOn("levels", with(GV::initialLevels(), 0, 5));
    press("Title.play");
    press("Map.episode0");
    // press() waits for fades only, so the slide from episodes to missions needs its own time.
    h->stepSeconds(0.7);
    auto* m = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    ASSERT_NE(m, nullptr);
    // The first mission's default is open: the campaign can still be started.
    EXPECT_EQ(m->_screen_missions->_btn[0]->_texName, "btn_mission0001");
    press("Map.mission0");
    EXPECT_EQ(shown(), "Game");
}

TEST_F(BadSaveTest, ShortArraysAreMadeWholeOnLoadAndTheScreensStayInside) {
    struct Case {
        const char* key;
        nlohmann::json stored;
        std::vector<int>* field;
        std::size_t length;
    };
    const Case cases[] = {
        {"settings", std::vector<int>{8, 6}, &GV::settings, 7},
        {"levels", std::vector<int>{2, 2, 1}, &GV::levels, 40},
        {"scr_arr", std::vector<int>{120}, &GV::scr_arr, 40},
        {"infoArr", std::vector<int>{}, &GV::infoArr, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bootOn(c.key, c.stored);
        EXPECT_EQ(c.field->size(), c.length);
        press("Title.play");
        if (shown() == "Intro") press("Intro.skip");  // a short settings array lacks the flag
        ASSERT_EQ(shown(), "Map");
        press("Map.episode0");
        h->stepSeconds(0.7);
        press("Map.mission0");
        ASSERT_EQ(shown(), "Game");
        // Winning writes to the mission states and best scores, so the filled-up slots are written
        // as well as read.
        win(10);
        leaveResult();
        EXPECT_EQ(shown(), "Map");
    }
}
