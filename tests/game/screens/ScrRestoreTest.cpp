/*
 * Checks the overlay that replaces the local progress with the player's cloud copy, using scripted
 * services that can refuse, fail, delay or deliver any payload. A typical test boots a game with a
 * script, sets and saves local progress, opens the overlay, presses restore and lets the pending
 * answers settle. It then compares three places: GV, the stored record and the backup files made
 * before a restore. Progress has to be saved before the press, since the stored record is what the
 * later comparison starts from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "persistence/MySaveGame.h"
#include "audio/MySound.h"
#include "screens/ScrMap.h"
#include "screens/ScrRestore.h"
#include "screens/ScrTitle.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"
#include "support/ServicesFixture.h"

namespace fs = std::filesystem;

namespace {
using Answer = ScriptedServices::Answer;
using nlohmann::json;

// The player's progress on this device before a restore.
void localProgress() {
    // Missions 0 to 5 are complete (2) and mission 6 is open (1), further on than the cloud copy.
    // This fills GV alone; callers follow it with local_save so that the stored record agrees.
    for (int i = 0; i < 6; ++i) GV::levels[i] = 2;
    GV::levels[6] = 1;
    GV::scr_arr[0] = 400;
    GV::scr = 400;
    GV::achArr[1] = 1;
}

// A cloud copy with two missions complete (older than the local progress), in Russian: the
// screen still answers in the language it is shown in.
json cloudRecord() {
    // The values differ from localProgress, so a check can tell which of the two is in force. The
    // total agrees with the scores: 120 + 95 = 215.
    std::vector<int> levels = GV::initialLevels();
    levels[0] = levels[1] = 2;
    levels[2] = 1;
    std::vector<int> scores(40, 0);
    scores[0] = 120;
    scores[1] = 95;
    return {{"settings", {4, 3, 2, 1, 0, 0, 0}},
            {"levels", levels},
            {"scr_arr", scores},
            {"scr", 215},
            {"achArr", {0, 0, 0, 0, 0, 0, 0}},
            {"infoArr", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}}};
}

// Adds to the services fixture what these tests share: reaching the overlay, tapping its buttons
// by name and finding the backups on disk. The inherited constructors take the script for the
// services.
struct RestoreGame : ServicesGame {
    using ServicesGame::ServicesGame;
    // Null when no overlay is open or when the open one is of another type; press relies on this
    // to report false.
    ScrRestore* screen() const {
        return GV::SM ? dynamic_cast<ScrRestore*>(GV::SM->screen2.get()) : nullptr;
    }
    // Opens the overlay and lets the board slide in.
    ScrRestore& open() {
        GV::SM->open_screen("Restore");
        // A little longer than the slide of 0.2 s, after which the buttons answer.
        h->stepSeconds(0.25);
        // The reference is valid only while the overlay stays open, so a test that closes it must
        // not use the reference afterwards.
        return *screen();
    }
    // True means that the button was found and tapped, not that it reacted. A test has to check
    // the effect separately.
    bool press(const std::string& name) {
        auto* s = screen();
        if (!s) return false;
        auto buttons = s->namedButtons();
        auto it = buttons.find(name);
        if (it == buttons.end()) return false;
        const eng::Rect r = it->second->getBounds(nullptr);
        h->tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    // Needs the overlay to be open, as the result of screen isn't checked for null.
    std::string description() const { return screen()->_descriptionTxt->text(); }
    // Finds the copies by a part of their file name. Directory order is unspecified, so a caller
    // that needs the first copy must sort the result.
    std::vector<fs::path> backups() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(h->storeDir()))
            if (e.path().filename().string().find("before-restore") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
};

// Each way a restore can go, in both languages: the answer shown, and whether the progress was
// replaced. Anything but a whole payload leaves GV and the local record as they were.
TEST(ScrRestore, EveryOutcomeShowsItsAnswerAndOnlyAWholePayloadIsTaken) {
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> setup;
        const char* english;
        const char* russian;
        bool restored;
        // Null means that the log isn't checked for this case.
        const char* logLine;
        const char* nextLogLine = nullptr;  // the line logged right after logLine
    };
    // Turns a payload text into a setup function that stores it as the saved game PLXSave.
    auto cloud = [](std::string text) {
        return [text](ScriptedServices& c) { c.addCloudGame("PLXSave", text); };
    };
    json missingKey = cloudRecord();
    // One key less than a whole record: the rest is valid, so a refusal can only come from the
    // missing key.
    missingKey.erase("infoArr");
    json shortLevels = cloudRecord();
    // Valid states, but three of them where a full list is expected.
    shortLevels["levels"] = {2, 2, 1};
    // The right lengths, but values the local reader would refuse at the next start.
    json outOfRange = cloudRecord();
    outOfRange["levels"] = std::vector<int>(40, 7);
    outOfRange["scr"] = -100;
    outOfRange["settings"] = {99, -5, 1, 1, 0, 0, 0};
    outOfRange["scr_arr"] = std::vector<int>(40, 2147483647);
    // The first three entries must stay first, because the loop below recognises by position the
    // answers that come at once.
    const std::vector<Case> cases = {
        {"client unsupported", [](ScriptedServices& c) { c.supported = false; },
         "\nGame Services are not supported!", "\nСервисы не работают!", false, nullptr},
        {"saved games unsupported", [](ScriptedServices& c) { c.savedGames = false; },
         "\nGame Services are not supported!", "\nСервисы не работают!", false, nullptr},
        {"not signed in", [](ScriptedServices& c) { c.signInAnswer = Answer::Error; },
         "\nYou are not logged in!", "Вы не вошли в игру под своим логином!", false, nullptr},
        {"load error",
         [](ScriptedServices& c) {
             // The error's data is expected in the log as a line of its own, right after the
             // heading.
             c.loadAnswer = Answer::Error;
             c.errorData = "offline";
         },
         "Saved game are not loaded!", "Сохраненная игра не загрузилась!", false,
         "SAVED GAMES LOAD ERROR", "offline"},
        {"no saved game", [](ScriptedServices&) {}, "You have not a saved game",
         "У вас нет сохраненной игры", false, nullptr},
        {"open error",
         [cloud](ScriptedServices& c) {
             // Builds the setup function and runs it straight away. A valid game is thus in the
             // cloud, and the failure comes from opening it, not from an empty list.
             cloud(cloudRecord().dump())(c);
             c.openAnswer = Answer::Error;
         },
         "Progress is not loaded", "Прогресс не загрузился", false, "SAVED GAMES OPEN ERROR"},
        {"open failed",
         [cloud](ScriptedServices& c) {
             cloud(cloudRecord().dump())(c);
             c.openAnswer = Answer::Failed;
         },
         "Progress is not loaded", "Прогресс не загрузился", false, "SAVED GAMES OPEN ERROR"},
        {"not found",
         [cloud](ScriptedServices& c) {
             cloud(cloudRecord().dump())(c);
             c.openAnswer = Answer::NotFound;
         },
         "Progress is not loaded", "Прогресс не загрузился", false, "SAVED GAMES OPEN ERROR"},
        {"empty payload", cloud(""), "Progress is not loaded", "Прогресс не загрузился", false,
         "GAME: [PLXSave] PLXSave :: "},
        {"broken payload", cloud("{\"levels\":[2,2,"), "Progress is not loaded",
         "Прогресс не загрузился", false, "SAVED GAMES OPEN SUCCESS"},
        {"a key missing", cloud(missingKey.dump()), "Progress is not loaded",
         "Прогресс не загрузился", false, nullptr},
        {"levels too short", cloud(shortLevels.dump()), "Progress is not loaded",
         "Прогресс не загрузился", false, nullptr},
        {"values out of range", cloud(outOfRange.dump()), "Progress is not loaded",
         "Прогресс не загрузился", false, nullptr},
        {"whole payload", cloud(cloudRecord().dump()), "Progress restored", "Прогресс восстановлен",
         true, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Indexes 0 to 2 are the two unsupported cases and the failed sign-in. A new case of this
        // kind must go among them and raise the limit.
        const bool atOnce = i < 3;  // unsupported and signed-out answers need no service
        for (int lang : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (lang == 1 ? " (English)" : " (Russian)"));
            RestoreGame g(c.setup);
            localProgress();
            GV::settings[2] = lang;
            // Saved after the language is set, so that the record read next already holds it and
            // an unchanged record compares equal.
            GV::save->local_save();
            const json before = g.storedRecord();
            const auto levels = GV::levels;
            g.open();
            ASSERT_TRUE(g.press("restore"));
            // Checked before anything settles, which shows that the answer came with the press
            // itself.
            if (atOnce) EXPECT_EQ(g.description(), lang == 1 ? c.english : c.russian);
            g.settle();
            EXPECT_EQ(g.description(), lang == 1 ? c.english : c.russian);
            if (c.logLine) EXPECT_TRUE(g.logged(c.logLine)) << c.logLine;
            if (c.nextLogLine) {
                const auto& l = g.log.lines();
                const auto at = std::find(l.begin(), l.end(), std::string(c.logLine));
                // The search may end at the list's end, and the found line may be the last one.
                // Both are ruled out before the following line is read.
                ASSERT_NE(at, l.end());
                ASSERT_NE(at + 1, l.end());
                EXPECT_EQ(*(at + 1), c.nextLogLine);
            }
            if (c.restored) {
                // Builds the expected record: the cloud's progress with the first three settings
                // taken from the device. In the Russian run {4, 3, 2, 1, 0, 0, 0} becomes {8, 6,
                // 2, 1, 0, 0, 0}, where 8 and 6 are the volumes this game has without the test
                // setting them.
                json cloudRec = cloudRecord();
                // The device keeps its volumes and language.
                cloudRec["settings"][0] = 8;
                cloudRec["settings"][1] = 6;
                cloudRec["settings"][2] = lang;
                EXPECT_EQ(GV::levels, cloudRec["levels"].get<std::vector<int>>());
                EXPECT_EQ(GV::scr, 215);
                EXPECT_EQ(GV::settings, cloudRec["settings"].get<std::vector<int>>());
                EXPECT_EQ(g.storedRecord(), cloudRec);
                ASSERT_EQ(g.backups().size(), 1u);
            } else {
                EXPECT_EQ(GV::levels, levels);
                EXPECT_EQ(GV::scr, 400);
                // Comparing the whole stored record also catches a partial write, such as levels
                // taken from a payload whose scores were refused.
                EXPECT_EQ(g.storedRecord(), before);
                EXPECT_TRUE(g.backups().empty());
            }
            // Both buttons answer again: the player may retry or close.
            EXPECT_TRUE(g.press("close"));
            EXPECT_EQ(GV::SM->overlayName(), "");
        }
    }
}

// Two restores must leave two files. If the second one reused the first one's name, the player's
// original progress would be overwritten by the cloud's.
TEST(ScrRestore, TheReplacedProgressIsKeptAsideAndEveryRestoreKeepsItsOwnCopy) {
    RestoreGame g([](ScriptedServices& c) { c.addCloudGame("PLXSave", cloudRecord().dump()); });
    localProgress();
    GV::save->local_save();
    const json local = g.storedRecord();
    g.open();
    g.press("restore");
    g.settle();
    g.press("restore");  // a second restore over the first
    g.settle();
    auto backups = g.backups();
    ASSERT_EQ(backups.size(), 2u);
    // Sorting by path puts the first restore's copy in front, which the check below depends on.
    std::sort(backups.begin(), backups.end());
    eng::KeyValueStore first(g.h->storeDir(), backups[0].stem().string());
    ASSERT_TRUE(first.open());
    // The first copy holds the progress the cloud replaced, even though it was further ahead.
    EXPECT_EQ(json::parse(first.get("myJson").value_or("")), local);
    // Mission 5 was complete (2) on the device and is locked (0) in the cloud copy, so the less
    // advanced copy really did replace the local one.
    EXPECT_EQ(GV::levels[5], 0);
}

// Follows the slide by frame counts on a desktop window and two other screen shapes. The buttons
// are triggered by events instead of taps, so the result depends on whether the overlay listens
// and not on where the moving button is.
TEST(ScrRestore, TheBoardSlidesInFromAboveAndItsButtonsWaitForIt) {
    struct Screen {
        bool desktop;
        int w, h;
    };
    for (const Screen& sc :
         {Screen{true, 760, 500}, Screen{false, 960, 540}, Screen{false, 1024, 768}}) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        eng::LogCapture log;
        auto client = std::make_shared<ScriptedServices>();
        Harness::Options o;
        o.services = client;
        o.desktop = sc.desktop;
        o.screenW = sc.w;
        o.screenH = sc.h;
        Harness h(o);
        // No frame is run between opening and the first checks, so they see the board at its
        // starting place.
        GV::SM->open_screen("Restore");
        auto* s = dynamic_cast<ScrRestore*>(GV::SM->screen2.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), GV::game);
        EXPECT_EQ(GV::game->getChildIndex(s), GV::game->numChildren() - 1);  // on top
        EXPECT_EQ(s->_sprite->x, GV::cent_X);
        // The board travels from -cent_Y to cent_Y, which puts it at 0 half way. With cent_Y at
        // 250 it goes from -250 to 250.
        EXPECT_EQ(s->_sprite->y, -GV::cent_Y);
        // The cover must be at least 20 px larger than the stage both ways.
        EXPECT_GE(s->_back->width(), GV::scr_X + 20);
        EXPECT_GE(s->_back->height(), GV::scr_Y + 20);
        h.step(6);  // 0.1 s: half way, and the buttons do nothing yet
        EXPECT_NEAR(s->_sprite->y, 0, 1.0);
        s->_btnBack->dispatchEventWith(eng::Event::TRIGGERED, true);
        EXPECT_EQ(GV::SM->overlayName(), "Restore");
        // 6 + 7 = 13 frames, one past the twelve that the slide takes.
        h.step(7);
        EXPECT_EQ(s->_sprite->y, GV::cent_Y);
        s->_btnBack->dispatchEventWith(eng::Event::TRIGGERED, true);
        EXPECT_EQ(GV::SM->overlayName(), "");
        auto played = h.audio().soundsPlayed();
        EXPECT_NE(std::find(played.begin(), played.end(), "click"), played.end());
    }
}

TEST(ScrRestore, TheSpinnerTurnsAnEighthEveryFifthFrame) {
    RestoreGame g;
    ScrRestore& s = g.open();
    std::vector<int> turnFrames;
    double last = s._circle->rotation;
    // Opening has already run some frames, so the first turn may fall anywhere in the first five.
    // Any 40 frames in a row still hold eight turns.
    for (int f = 0; f < 40; ++f) {
        g.h->step();
        if (s._circle->rotation != last) {
            // Compared without wrapping. Eight turns of a quarter of pi add up to a full circle,
            // so the rotation has to keep growing and not be folded back into one turn.
            EXPECT_NEAR(s._circle->rotation - last, M_PI / 4, 1e-9);
            turnFrames.push_back(f);
        }
        last = s._circle->rotation;
    }
    ASSERT_EQ(turnFrames.size(), 8u);  // a full turn every 40 frames
    for (std::size_t i = 1; i < turnFrames.size(); ++i)
        EXPECT_EQ(turnFrames[i] - turnFrames[i - 1], 5);
    EXPECT_FALSE(s._circle->visible);  // it turns hidden too
}

// Holds the services' answers back for a second, to look at the overlay while a restore is under
// way.
TEST(ScrRestore, WhileARestoreRunsTheSpinnerShowsAndTheButtonsRest) {
    RestoreGame g([](ScriptedServices& c) {
        c.addCloudGame("PLXSave", cloudRecord().dump());
        c.delayMs = 1000;
    });
    ScrRestore& s = g.open();
    ASSERT_TRUE(g.press("restore"));
    EXPECT_TRUE(s._circle->visible);
    EXPECT_TRUE(s._connectTxt->visible);
    EXPECT_FALSE(s._descriptionTxt->visible);
    // The request for the list goes out with the press itself, before another frame is run.
    EXPECT_EQ(g.client->loads, 0 + 1);
    // The buttons are not subscribed: neither a second restore nor the close button acts.
    s._btnProgr->dispatchEventWith(eng::Event::TRIGGERED, true);
    s._btnBack->dispatchEventWith(eng::Event::TRIGGERED, true);
    EXPECT_EQ(g.client->loads, 1);
    EXPECT_EQ(GV::SM->overlayName(), "Restore");
    // Still inside the delay of 1000 ms, so the list hasn't arrived and no game can have been
    // opened.
    g.h->stepSeconds(0.9);
    EXPECT_EQ(g.client->opens, 0);  // the list is still on its way
    g.settle();
    EXPECT_FALSE(s._circle->visible);
    EXPECT_TRUE(s._descriptionTxt->visible);
    EXPECT_EQ(g.description(), "Progress restored");
}

// Closes the overlay between the request and its answer. The late answer must neither change the
// progress nor find a listener left behind.
TEST(ScrRestore, AScreenClosedDuringARestoreTakesNothing) {
    RestoreGame g([](ScriptedServices& c) { c.addCloudGame("PLXSave", cloudRecord().dump()); });
    const auto levels = GV::levels;
    // Counted before the overlay opens, so listeners that the rest of the game holds are part of
    // the baseline.
    const auto listeners = g.client->listenerCount();
    g.open();
    g.press("restore");
    GV::SM->free_screen();  // another overlay replaced it
    // Lets the pending answers arrive with the overlay already gone.
    g.settle();
    EXPECT_EQ(GV::levels, levels);
    EXPECT_EQ(g.client->listenerCount(), listeners);
}

TEST(ScrRestore, TextsFollowTheLanguageAndAnyOtherValueLeavesThem) {
    RestoreGame g;
    ScrRestore& s = g.open();
    EXPECT_EQ(s._nameTxt->text(), "Restore");
    EXPECT_EQ(s._descriptionTxt->text(),
              "If you have reinstalled\nor have a new device,\nclick buttons:");
    EXPECT_EQ(s._progrTxt->text(), "Restore\nprogress");
    EXPECT_EQ(s._connectTxt->text(), "connecting...");
    GV::settings[2] = 2;
    GV::SM->translate();
    EXPECT_EQ(s._nameTxt->text(), "Восстановление");
    EXPECT_EQ(s._descriptionTxt->text(),
              "Если вы переустановили игру\nили у вас новое устройство,\nнажмите кнопки:");
    EXPECT_EQ(s._progrTxt->text(), "Восстановить\nпрогресс");
    EXPECT_EQ(s._connectTxt->text(), "соединение...");
    // 7 has no texts. Translating from Russian therefore leaves the Russian ones in place instead
    // of falling back to English.
    GV::settings[2] = 7;
    GV::SM->translate();
    EXPECT_EQ(s._nameTxt->text(), "Восстановление");
    ASSERT_TRUE(g.press("restore"));  // no saved game; the answer in no language
    g.settle();
    EXPECT_EQ(g.description(),
              "Если вы переустановили игру\nили у вас новое устройство,\nнажмите кнопки:");
}
// A restore takes the progress, not the device's own settings: the volumes and the language
// stay as the player set them here, and every screen, the answer included, shows that language.
TEST(ScrRestore, TheDeviceKeepsItsVolumesAndLanguageAndEveryScreenShowsIt) {
    json copy = cloudRecord();
    copy["settings"] = {10, 0, 1, 1, 0, 0, 0};  // English, loud effects, no music
    // The script refers to copy instead of holding its own, which works because copy is declared
    // first and outlives the game.
    RestoreGame g([&](ScriptedServices& c) { c.addCloudGame("PLXSave", copy.dump()); });
    GV::settings = {2, 4, 2, 1, 0, 0, 0};  // this device: Russian, quiet
    // Stores the device's settings before the restore, then translates so that the title beneath
    // is in Russian as well.
    GV::save->local_save();
    GV::SM->translate();
    g.open();
    ASSERT_TRUE(g.press("restore"));
    g.settle();
    EXPECT_EQ(g.description(), "Прогресс восстановлен");
    // The first three values tell the two sources apart: 2, 4, 2 here against 10, 0, 1 in the
    // copy. From the fourth on both hold 1, 0, 0, 0.
    EXPECT_EQ(GV::settings, (std::vector<int>{2, 4, 2, 1, 0, 0, 0}));
    EXPECT_EQ(GV::levels, copy["levels"].get<std::vector<int>>());
    EXPECT_EQ(g.storedRecord()["settings"], json({2, 4, 2, 1, 0, 0, 0}));
    EXPECT_EQ(g.storedRecord()["levels"], copy["levels"]);
    ASSERT_TRUE(g.press("close"));
    g.h->step();
    // The title beneath, and the map after it, in Russian at the device's volumes.
    auto* title = dynamic_cast<ScrTitle*>(GV::SM->screen.get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->_txtRestore->text(), "Восстановить");
    ASSERT_TRUE(g.h->press("Title.play"));
    // Waits for both the end of the fade and the new screen's name, as either alone could be true
    // too early. The limit of 300 frames makes a stuck transition fail the checks below instead of
    // hanging.
    for (int i = 0; i < 300 && (GV::SM->transitionRunning() || GV::SM->screenName() != "Map"); ++i)
        g.h->step();
    auto* map = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->_name->text(), "Выбор миссии");
    // Back on the title, which hands the kept volumes to the sound manager.
    ASSERT_TRUE(g.h->press("Map.back"));
    for (int i = 0; i < 300 && (GV::SM->transitionRunning() || GV::SM->screenName() != "Title"); ++i)
        g.h->step();
    ASSERT_EQ(GV::SM->screenName(), "Title");
    // Settings hold volumes in tenths: 2 becomes 0.2 and 4 becomes 0.4.
    EXPECT_DOUBLE_EQ(GV::sound->vol_sound, 0.2);
    EXPECT_DOUBLE_EQ(GV::sound->vol_music, 0.4);
}

// A copy taken when mission 9 was first won, before the City flag was set, opens the City all
// the same; a copy without mission 9 complete leaves the City closed.
TEST(ScrRestore, ACopyWithMissionNineCompleteOpensTheCity) {
    // 2 is complete and 1 merely open; missions 0 to 8 are complete in both runs, so mission 9
    // alone makes the difference.
    for (int state9 : {2, 1}) {
        SCOPED_TRACE(state9);
        json copy = cloudRecord();
        for (int m = 0; m < 9; ++m) copy["levels"][m] = 2;
        copy["levels"][9] = state9;
        // The copy's own flag is off, so an open City can only follow from the state of mission 9.
        copy["settings"][4] = 0;
        RestoreGame g([&](ScriptedServices& c) { c.addCloudGame("PLXSave", copy.dump()); });
        g.open();
        ASSERT_TRUE(g.press("restore"));
        g.settle();
        EXPECT_EQ(g.description(), "Progress restored");
        const int open = state9 == 2 ? 1 : 0;
        EXPECT_EQ(GV::settings[4], open);
        // The stored record must agree with GV, or the City would be closed again at the next
        // start.
        EXPECT_EQ(g.storedRecord()["settings"][4], open);
    }
}
}  // namespace
