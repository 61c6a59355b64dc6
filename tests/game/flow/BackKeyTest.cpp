// The Back key (Escape on the desktop, the phone's back button) on every screen and overlay:
// the button it presses, and what is shown after it. Back is a tap on that button, so a board
// still sliding in and a fade running ignore it as they ignore a finger.
#include <gtest/gtest.h>

#include <set>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/audio/RecordingAudio.h"
#include "hud/UnitScr.h"
#include "screens/ScrMap.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {

struct Shown {
    std::string screen, overlay;
};

struct BackKeyTest : ::testing::Test {
    std::unique_ptr<Harness> h;
    int leaves = 0;

    void SetUp() override { boot(); }
    void boot() {
        h.reset();
        h = std::make_unique<Harness>();
        leaves = 0;
        h->runtime().leave = [this] { ++leaves; };
        settle();
    }
    void settle() {
        for (int i = 0; i < 400 && GV::SM->transitionRunning(); ++i) h->step();
    }
    // A full screen, faded to and with its buttons in place.
    void go(const std::string& name) {
        GV::SM->transition_screen(name);
        h->step();
        settle();
        h->stepSeconds(1.0);
    }
    // Mission 0 running, its card seen (or still to come), unless the card is wanted.
    void mission(bool cardSeen = true) {
        GV::infoArr[0] = cardSeen ? 1 : 0;
        h->startMission(0);
        settle();
        h->stepSeconds(cardSeen ? 0.5 : 1.0);
    }
    void overlay(const std::string& name, double wait = 1.2) {
        GV::SM->open_screen(name);
        h->stepSeconds(wait);
    }
    Shown shown() const { return {GV::SM->screenName(), GV::SM->overlayName()}; }
    int clicks(std::size_t from) const {
        int n = 0;
        const auto& r = h->audio().records();
        for (std::size_t i = from; i < r.size(); ++i)
            n += r[i].kind == eng::RecordingAudio::Kind::Sound && r[i].name == "click";
        return n;
    }
    // Back, then what it started (a fade, a board leaving) is let run.
    ScreenManager::Back back() {
        const ScreenManager::Back b = GV::SM->back();
        h->step();
        settle();
        h->stepSeconds(0.8);
        return b;
    }
};

TEST_F(BackKeyTest, EveryScreenAndOverlay) {
    struct Case {
        const char* what;
        std::function<void(BackKeyTest&)> reach;
        const char* press;  // what Back presses
        Shown after;        // what is shown once it has run
        int clicks;         // the pressed button's own sound
    };
    const std::vector<Case> cases = {
        {"title", [](BackKeyTest&) {}, ScreenManager::kLeave, {"Title", ""}, 0},
        {"map, the episodes",
         [](BackKeyTest& t) {
             GV::episode = -1;
             t.go("Map");
         },
         "Map.back",
         {"Title", ""},
         1},
        // On the missions the map's back returns to the episodes, on the same screen.
        {"map, the missions",
         [](BackKeyTest& t) {
             GV::episode = 0;
             t.go("Map");
         },
         "Map.back",
         {"Map", ""},
         1},
        {"encyclopedia", [](BackKeyTest& t) { t.go("Info"); }, "Info.back", {"Map", ""}, 1},
        {"encyclopedia, a card open",
         [](BackKeyTest& t) {
             t.go("Info");
             ASSERT_TRUE(t.h->press("Info.unit1"));
             t.h->stepSeconds(1.0);
         },
         "card.ok",
         {"Info", ""},
         1},
        {"first story", [](BackKeyTest& t) { t.go("Intro"); }, "Intro.continue", {"Map", ""}, 1},
        {"second story", [](BackKeyTest& t) { t.go("Intro2"); }, "Intro2.continue", {"Map", ""}, 1},
        {"ending", [](BackKeyTest& t) { t.go("End"); }, "End.back", {"Map", ""}, 1},
        {"editor", [](BackKeyTest& t) { t.go("Redactor"); }, "Redactor.quit", {"Map", ""}, 0},
        {"mission", [](BackKeyTest& t) { t.mission(); }, "pause", {"Game", "Pause"}, 1},
        {"mission, its unit card",
         [](BackKeyTest& t) { t.mission(false); },
         "card.ok",
         {"Game", ""},
         1},
        {"pause",
         [](BackKeyTest& t) {
             t.mission();
             t.overlay("Pause");
         },
         "Pause.continue",
         {"Game", ""},
         1},
        {"mission won",
         [](BackKeyTest& t) {
             t.mission();
             GV::LM->_t = 0;
             GV::LM->_isMission = false;
             t.overlay("Complete", 1.5);
         },
         "Complete.board",
         {"Map", ""},
         0},
        {"mission lost",
         [](BackKeyTest& t) {
             t.mission();
             GV::LM->_isMission = false;
             t.overlay("Fail", 1.5);
         },
         "Fail.board",
         {"Map", ""},
         0},
        {"settings on the title",
         [](BackKeyTest& t) { t.overlay("Settings"); },
         "Settings.back",
         {"Title", ""},
         1},
        {"settings on the map",
         [](BackKeyTest& t) {
             t.go("Map");
             t.overlay("Settings");
         },
         "Settings.back",
         {"Map", ""},
         1},
        {"restore",
         [](BackKeyTest& t) { t.overlay("Restore"); },
         "Restore.close",
         {"Title", ""},
         1},
        {"more games", [](BackKeyTest& t) { t.overlay("More"); }, "More.close", {"Title", ""}, 1},
    };
    std::set<std::string> covered = {"Title"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        c.reach(*this);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const Shown before = shown();
        covered.insert(before.overlay.empty() ? (before.screen.empty() ? "Game" : before.screen)
                                              : before.overlay);
        EXPECT_EQ(GV::SM->backPress(), c.press);
        const std::size_t from = h->audio().records().size();
        const ScreenManager::Back b = back();
        EXPECT_EQ(b.press, c.press);
        EXPECT_TRUE(b.done);
        EXPECT_EQ(shown().screen, c.after.screen);
        EXPECT_EQ(shown().overlay, c.after.overlay);
        EXPECT_EQ(clicks(from), c.clicks);
        EXPECT_EQ(leaves, std::string(c.press) == ScreenManager::kLeave ? 1 : 0);
    }
    // Every screen and overlay the game registers has its row ("Game" is the mission).
    for (const auto& name : ScreenManager::registeredNames())
        EXPECT_TRUE(covered.count(name)) << name << " has no Back case";
    EXPECT_TRUE(covered.count("Game"));
}

TEST_F(BackKeyTest, TheMissionsBackLeavesTheMapOnItsEpisodes) {
    GV::episode = 0;
    go("Map");
    auto* map = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->_state, "missions");
    back();
    EXPECT_EQ(map->_state, "episodes");
    back();  // and from the episodes, the title
    EXPECT_EQ(shown().screen, "Title");
}

TEST_F(BackKeyTest, AMissionPausesAndTheSecondBackContinuesIt) {
    mission();
    const auto mon = GV::mon;
    back();
    EXPECT_EQ(shown().overlay, "Pause");
    EXPECT_FALSE(GV::isPlay);
    back();
    EXPECT_EQ(shown().overlay, "");
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(GV::mon, mon);  // no tap fell through onto the top bar
}

// What is still arriving answers Back no more than it answers a finger.
TEST_F(BackKeyTest, BoardsSlidingInAndCardsArrivingIgnoreBack) {
    struct Case {
        const char* what;
        std::function<void(BackKeyTest&)> reach;
        Shown stays;
        bool tapped;  // the button was on the screen and took the tap
    };
    // Early on the button is still above the screen; later it is there, tapped, and deaf.
    const std::vector<Case> cases = {
        {"pause, just opened",
         [](BackKeyTest& t) {
             t.mission();
             t.overlay("Pause", 0.02);
         },
         {"Game", "Pause"},
         false},
        {"pause, nearly there",
         [](BackKeyTest& t) {
             t.mission();
             t.overlay("Pause", 0.15);
         },
         {"Game", "Pause"},
         true},
        {"settings",
         [](BackKeyTest& t) { t.overlay("Settings", 0.15); },
         {"Title", "Settings"},
         true},
        {"more games", [](BackKeyTest& t) { t.overlay("More", 0.18); }, {"Title", "More"}, true},
        {"mission won, its panels arriving",
         [](BackKeyTest& t) {
             t.mission();
             GV::LM->_isMission = false;
             t.overlay("Complete", 0.3);
         },
         {"Game", "Complete"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        c.reach(*this);
        const std::size_t from = h->audio().records().size();
        EXPECT_EQ(GV::SM->back().done, c.tapped);
        h->step();
        EXPECT_EQ(shown().screen, c.stays.screen);
        EXPECT_EQ(shown().overlay, c.stays.overlay);
        EXPECT_EQ(clicks(from), 0);
    }
}

TEST_F(BackKeyTest, AUnitCardStillSlidingInIsNeitherClosedNorPausedUnder) {
    GV::infoArr[0] = 0;
    h->startMission(0);
    h->step(2);
    ASSERT_NE(UnitScr::shown(), nullptr);
    EXPECT_EQ(GV::SM->backPress(), "pause");  // the card's OK is still above the screen
    GV::SM->back();  // the pause button's tap lands on the card's cover
    h->step();
    EXPECT_NE(UnitScr::shown(), nullptr);
    EXPECT_EQ(shown().overlay, "");
    h->stepSeconds(1.0);  // arrived: now Back closes it
    EXPECT_EQ(GV::SM->back().press, "card.ok");
    h->step();
    EXPECT_EQ(UnitScr::shown(), nullptr);
    EXPECT_EQ(shown().overlay, "");
}

TEST_F(BackKeyTest, AFadeInProgressIgnoresBack) {
    GV::SM->transition_screen("Map");  // from the title
    h->step(3);
    ASSERT_TRUE(GV::SM->transitionRunning());
    const ScreenManager::Back b = GV::SM->back();
    EXPECT_EQ(b.press, "");
    EXPECT_FALSE(b.done);
    settle();
    EXPECT_EQ(leaves, 0);  // the title did not leave the game on its way out
    EXPECT_EQ(shown().screen, "Map");
}

TEST_F(BackKeyTest, WithoutAWayToLeaveTheTitleStaysAndSaysSoOnce) {
    h->runtime().leave = nullptr;
    const ScreenManager::Back b = GV::SM->back();
    EXPECT_EQ(b.press, ScreenManager::kLeave);
    EXPECT_FALSE(b.done);
    EXPECT_EQ(shown().screen, "Title");
}

}  // namespace
