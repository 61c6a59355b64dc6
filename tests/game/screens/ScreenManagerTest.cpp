/*
 * Drives the screen manager inside a game booted by the harness, with recording screens registered
 * under the screen names the tests use. The manager builds those screens through the factories,
 * and their constructors and overrides write into one journal, which the tests compare with the
 * manager's own state, the music and the display list. Requests act at once through new_screen and
 * open_screen, while transition_screen only takes effect as the harness steps frames. The journal
 * has to be in place before the game boots and has to outlive it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "screens/MyButton.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

namespace {
// Screens that record what happens to them.
struct Journal {
    // Calls in the order they happened, as "verb name", so a test can compare a whole sequence.
    std::vector<std::string> events;
    // Constructions per name; a count of 0 proves that the factory never ran.
    std::map<std::string, int> made;
};
// Global because the factories sit in the manager's static registry and receive no fixture. It is
// valid only between SetUp and TearDown.
Journal* journal = nullptr;

struct TestScreen : ScrBase {
    explicit TestScreen(std::string n, bool overlay) : name_(std::move(n)), overlay_(overlay) {
        ++journal->made[name_];
    }
    void draw() override { journal->events.push_back("draw " + name_); }
    void activation() override {
        journal->events.push_back("activate " + name_);
        // An overlay adds itself on top of the game's children; a full screen leaves its placing
        // to the base class.
        if (overlay_) {
            if (GV::game) GV::game->addChild(sharedAs<ScrBase>());
        } else {
            ScrBase::activation();
        }
    }
    void translate() override { journal->events.push_back("translate " + name_); }
    void free() override {
        journal->events.push_back("free " + name_);
        ScrBase::free();
    }
    std::string screenName() const override { return name_; }
    std::string name_;
    bool overlay_;
};

// "Game" is left out because it starts a mission and builds no screen. The lambdas below copy
// these pointers, which stay valid because they point to literals.
const char* kFull[] = {"Title", "Map", "Info", "Intro", "Intro2", "End", "Redactor"};
const char* kOver[] = {"Pause", "Settings", "Restore", "More"};

struct ScreenManagerTest : ::testing::Test {
    Journal j;
    std::unique_ptr<Harness> h;
    void SetUp() override {
        journal = &j;
        for (const char* n : kFull)
            ScreenManager::registerScreen(n,
                                          [n] { return std::make_shared<TestScreen>(n, false); });
        for (const char* n : kOver)
            ScreenManager::registerScreen(n, [n] { return std::make_shared<TestScreen>(n, true); });
        // Comes after the journal and the factories: booting already builds "Title", whose
        // constructor writes to the journal.
        h = std::make_unique<Harness>();
        // Drops what the boot recorded, so event lists start empty. The counts in made are kept.
        j.events.clear();
    }
    void TearDown() override {
        // The game goes first, while the journal still exists, because its screens write to it
        // when they are freed.
        h.reset();
        for (const char* n : kFull) ScreenManager::unregisterScreen(n);
        for (const char* n : kOver) ScreenManager::unregisterScreen(n);
        journal = nullptr;
    }
    ScreenManager& sm() { return *GV::SM; }
};

TEST_F(ScreenManagerTest, BootShowsTheTitleWithTheMenuMusic) {
    EXPECT_EQ(sm().screenName(), "Title");
    ASSERT_NE(sm().screen, nullptr);
    EXPECT_EQ(h->audio().currentMusic(), "menu");
    EXPECT_EQ(h->game().getChildAt(0), sm().screen.get());  // full screens lie at the bottom
    EXPECT_EQ(sm()._blackScreen, nullptr);
}

TEST_F(ScreenManagerTest, FadeWaitsAFrameGoesBlackInHalfASecondAndBack) {
    sm().transition_screen("Map");
    EXPECT_EQ(sm()._blackScreen, nullptr);
    h->step(1);
    // Holding the pointer lets the test examine the rectangle after the manager has let go of it.
    auto rect = sm()._blackScreen;
    ASSERT_NE(rect, nullptr);
    EXPECT_DOUBLE_EQ(rect->alpha, 0);
    // Starting at -5 with 10 extra width, the rectangle overhangs both sides of the screen by 5.
    EXPECT_EQ(rect->x, -5);
    EXPECT_DOUBLE_EQ(rect->quadWidth(), GV::scr_X + 10);
    EXPECT_EQ(h->game().getChildAt(h->game().numChildren() - 1), rect.get());
    h->step(15);  // a quarter second
    EXPECT_NEAR(rect->alpha, 0.5, 0.04);
    EXPECT_EQ(sm().screenName(), "Title");  // the old screen shows until it is black
    // 15 + 16 = 31 frames, about 0.517 s, just past the half second the darkening takes.
    h->step(16);
    EXPECT_EQ(sm().screenName(), "Map");
    // The old screen is freed before the new one is drawn, and activation comes last.
    EXPECT_EQ(j.events, (std::vector<std::string>{"free Title", "draw Map", "activate Map"}));
    EXPECT_DOUBLE_EQ(rect->alpha, 1);
    EXPECT_EQ(h->game().getChildAt(h->game().numChildren() - 1), rect.get());
    h->step(11);  // 0.2 s of black
    EXPECT_NEAR(rect->alpha, 1, 0.05);
    // Lifting is quicker than darkening: about 12 frames reach half alpha, against 15 on the way
    // in.
    h->step(12);
    EXPECT_NEAR(rect->alpha, 0.5, 0.05);
    h->step(14);
    EXPECT_EQ(sm()._blackScreen, nullptr);
    EXPECT_EQ(rect->parent(), nullptr);
    EXPECT_FALSE(sm().transitionRunning());
}

TEST_F(ScreenManagerTest, TheSecondRequestOfAFrameWinsWithOneFade) {
    sm().transition_screen("Info");
    sm().transition_screen("Map");
    h->step(1);
    auto rect = sm()._blackScreen;
    // Long enough for the whole fade: 0.5 s to black, 0.2 s held, then the lift.
    h->stepSeconds(1.3);
    EXPECT_EQ(sm().screenName(), "Map");
    EXPECT_EQ(j.made["Info"], 0);
    EXPECT_EQ(j.made["Map"], 1);
    EXPECT_EQ(rect->parent(), nullptr);
    EXPECT_EQ(sm()._blackScreen, nullptr);
}

TEST_F(ScreenManagerTest, ARequestDuringTheFadeLeadsTheSameFadeElsewhere) {
    sm().transition_screen("Info");
    // Ten frames are still within the darkening, so "Info" has not been built and the target can
    // change.
    h->step(10);
    auto rect = sm()._blackScreen;
    sm().transition_screen("Map");
    h->stepSeconds(1.3);
    EXPECT_EQ(sm().screenName(), "Map");
    EXPECT_EQ(j.made["Info"], 0);
    EXPECT_EQ(rect->parent(), nullptr);
}

TEST_F(ScreenManagerTest, TransitionsResumePausedTweens) {
    auto q = std::make_shared<eng::Quad>(10, 10);
    h->game().addChild(q);
    auto& t = GV::tweens->tween(q, 1.0).animate(eng::Prop::X, 100);
    GV::tweens->pauseAll();
    EXPECT_TRUE(t.paused);
    sm().transition_screen("Map");
    // No frame has been stepped, so the request itself resumes the tweens, not the start of the
    // fade.
    EXPECT_FALSE(t.paused);
}

TEST_F(ScreenManagerTest, EachNameDoesWhatItShould) {
    struct Case {
        const char* name;
        bool endsMission;
        bool menuMusic;
        bool makesScreen;
    };
    const Case cases[] = {
        {"Title", false, true, true},     {"Map", true, true, true},
        {"Redactor", false, true, true},  {"Info", false, false, true},
        {"Intro", false, false, true},    {"Intro2", true, true, true},
        {"End", true, true, true},        {"Game", false, false, false},
        {"Nowhere", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with a running mission and the "game" track, so any change seen
        // afterwards comes from new_screen.
        h->startMission(0);
        GV::sound->playMusic("game");
        sm().new_screen(c.name);
        EXPECT_EQ(GV::isPlay, !c.endsMission);
        EXPECT_EQ(h->audio().currentMusic(), c.menuMusic ? "menu" : "game");
        EXPECT_EQ(sm().screen != nullptr, c.makesScreen);
        if (c.makesScreen) {
            EXPECT_EQ(sm().screen->screenName(), c.name);
        }
        // An unknown name is stored as empty, while "Game" keeps its name although it has no
        // screen.
        const std::string expected = std::string(c.name) == "Nowhere" ? "" : c.name;
        EXPECT_EQ(sm().screenName(), expected);
    }
}

TEST_F(ScreenManagerTest, GameStartsTheMissionWithoutAScreen) {
    GV::mission = 0;
    sm().new_screen("Game");
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(sm().screen, nullptr);
    EXPECT_EQ(sm().screenName(), "Game");
    EXPECT_EQ(h->audio().currentMusic(), "menu");  // the track waits for the first unit
    EXPECT_TRUE(h->game()._stage->visible);
}

TEST_F(ScreenManagerTest, OverlaysReplaceEachOtherAndTheirMusic) {
    h->startMission(0);
    GV::sound->playMusic("game");
    sm().open_screen("Settings");
    EXPECT_EQ(h->audio().currentMusic(), "game");
    // Keeping the old overlay alive rules out its address being reused, which would make the
    // comparison below meaningless.
    auto first = sm().screen2;
    sm().open_screen("Settings");
    EXPECT_NE(sm().screen2, first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(j.made["Settings"], 2);
    sm().open_screen("Pause");
    EXPECT_EQ(h->audio().currentMusic(), "menu");
    EXPECT_EQ(sm().overlayName(), "Pause");
    EXPECT_EQ(h->game().getChildAt(h->game().numChildren() - 1), sm().screen2.get());
    sm().free_screen();
    EXPECT_EQ(sm().screen2, nullptr);
    EXPECT_EQ(sm().overlayName(), "");
    sm().free_screen();  // nothing open: nothing happens
}

TEST_F(ScreenManagerTest, AScreenThatIsNotBuiltOpensNothingLeavesWhatIsShownAndSaysSo) {
    sm().open_screen("Settings");
    auto settings = sm().screen2;
    for (const char* n : {"Restore", "Complete"}) {
        SCOPED_TRACE(n);
        ScreenManager::unregisterScreen(n);  // the next boot registers the game's own again
        eng::LogCapture log;
        sm().open_screen(n);
        EXPECT_EQ(sm().overlayName(), "Settings");
        EXPECT_EQ(sm().screen2, settings);
        EXPECT_TRUE(log.contains(std::string("\"") + n + "\""));
    }
    // Unlike a known name without a factory, an unknown name closes the overlay that is open.
    sm().open_screen("Nonsense");
    EXPECT_EQ(sm().overlayName(), "");
    // A full screen that is not built: no fade starts, the title stays.
    ScreenManager::unregisterScreen("Info");
    eng::LogCapture log;
    sm().transition_screen("Info");
    h->stepSeconds(1.5);
    EXPECT_EQ(sm().screenName(), "Title");
    EXPECT_FALSE(sm().transitionRunning());
    EXPECT_TRUE(log.contains("\"Info\""));
}

TEST_F(ScreenManagerTest, FadeToTheMapFromPauseClearsEverythingWhileBlack) {
    h->startMission(0);
    sm().open_screen("Pause");
    // The fade has to run even when it is asked for with every tween paused, as here.
    GV::tweens->pauseAll();
    GV::isPlay = false;
    sm().transition_screen("Map");
    h->step(1);
    auto rect = sm()._blackScreen;
    // About 31 frames: past black at 0.5 s, but before the 0.2 s hold ends.
    h->stepSeconds(0.52);
    EXPECT_EQ(sm().screen2, nullptr);
    EXPECT_EQ(sm().screenName(), "Map");
    EXPECT_FALSE(h->game()._stage->visible);
    EXPECT_EQ(h->game().heroes.length(), 0);
    EXPECT_NEAR(rect->alpha, 1, 1e-9);  // the map is in place before the rectangle lifts
}

TEST_F(ScreenManagerTest, TranslateReachesBothScreens) {
    sm().open_screen("Settings");
    // Opening the overlay records events too; clearing them leaves only those of translate.
    j.events.clear();
    sm().translate();
    EXPECT_EQ(j.events, (std::vector<std::string>{"translate Title", "translate Settings"}));
}

TEST_F(ScreenManagerTest, ANameWithoutAScreenLeavesNoneAndSaysSo) {
    ScreenManager::unregisterScreen("Info");
    eng::LogCapture log;
    // The direct call removes "Title" even though nothing can replace it, whereas
    // transition_screen keeps the old screen.
    sm().new_screen("Info");
    EXPECT_EQ(sm().screen, nullptr);
    EXPECT_TRUE(log.contains("\"Info\""));
}

TEST_F(ScreenManagerTest, MyButtonCentresItsLabelOnItsSkin) {
    auto b = std::make_shared<MyButton>("btn_pause0000", "btn_pause0000");
    b->init(100, 60, 18, 0xf2c230, "Play");
    ASSERT_NE(b->_txt, nullptr);
    EXPECT_EQ(b->_txt->text(), "Play");
    EXPECT_EQ(b->_txt->fontName(), "FONT");
    EXPECT_DOUBLE_EQ(b->_txt->fontSize(), 18);
    EXPECT_EQ(b->_txt->color(), 0xf2c230u);
    // The label ignores touches, so a tap on the text counts as a tap on the button.
    EXPECT_FALSE(b->_txt->touchable);
    EXPECT_TRUE(b->useHandCursor);
    h->game().addChild(b);
    const eng::Rect r = b->getBounds(nullptr);
    EXPECT_NEAR(r.x + r.width / 2, 100, 1e-6);
    EXPECT_NEAR(r.y + r.height / 2, 60, 1e-6);
    int taps = 0;
    b->addEventListener(eng::Event::TRIGGERED, [&](eng::Event&) { ++taps; });
    h->tap(100, 60);
    EXPECT_EQ(taps, 1);
    b->free();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->_txt, nullptr);
    // The same spot is tapped again: the freed button has left the display list, so the count
    // stays at 1.
    h->tap(100, 60);
    EXPECT_EQ(taps, 1);
}
}  // namespace
