#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "app/KeyBindings.cpp"
#include "core/GV.h"
#include "core/Game.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

TEST(KeyBindings, EveryKeyOnEveryScreen) {
    using A = KeyBinding::Action;
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        const char* screen;
        const char* overlay;
        A action;
        const char* press;
    } cases[] = {
        {SDLK_1, 0, "Game", "", A::Press, "unit0"},
        {SDLK_4, 0, "Game", "", A::Press, "unit3"},
        {SDLK_7, 0, "Game", "", A::Press, "unit6"},
        {SDLK_8, 0, "Game", "", A::Press, "support0"},
        {SDLK_9, 0, "Game", "", A::Press, "support1"},
        {SDLK_0, 0, "Game", "", A::Press, "support2"},
        {SDLK_SPACE, 0, "Game", "", A::Press, "pause"},
        {SDLK_SPACE, 0, "Game", "Pause", A::Press, "Pause.continue"},
        {SDLK_RETURN, 0, "Game", "", A::Press, "card.ok"},
        {SDLK_KP_ENTER, 0, "Game", "", A::Press, "card.ok"},
        // Nothing reaches the top bar under an overlay or away from a mission.
        {SDLK_1, 0, "Game", "Pause", A::None, ""},
        {SDLK_0, 0, "Game", "Complete", A::None, ""},
        {SDLK_SPACE, 0, "Game", "Fail", A::None, ""},
        {SDLK_RETURN, 0, "Game", "Pause", A::None, ""},
        {SDLK_RETURN, 0, "Info", "", A::Press, "card.ok"},  // the encyclopedia's card
        {SDLK_RETURN, 0, "Info", "Settings", A::None, ""},
        {SDLK_1, 0, "Map", "", A::None, ""},
        {SDLK_SPACE, 0, "Title", "", A::None, ""},
        {SDLK_a, 0, "Game", "", A::None, ""},
        // Window and Back work everywhere.
        {SDLK_F11, 0, "Title", "", A::ToggleFullscreen, ""},
        {SDLK_RETURN, KMOD_LALT, "Game", "", A::ToggleFullscreen, ""},
        {SDLK_RETURN, KMOD_RALT, "Map", "Settings", A::ToggleFullscreen, ""},
        {SDLK_ESCAPE, 0, "Game", "", A::Back, ""},
        {SDLK_AC_BACK, 0, "Title", "More", A::Back, ""},
    };
    for (const auto& c : cases) {
        const KeyBinding b = KeyBinding::forKey(c.key, c.mod, c.screen, c.overlay);
        EXPECT_EQ(b.action, c.action) << SDL_GetKeyName(c.key) << " on " << c.screen << "/" << c.overlay;
        EXPECT_EQ(b.press, c.press) << SDL_GetKeyName(c.key) << " on " << c.screen << "/" << c.overlay;
    }
}

// The keys on the real game, headless: each presses its button through the touch path, so it
// does exactly what a tap there would do at that moment.
namespace {
class DesktopKeys : public ::testing::Test {
  protected:
    std::unique_ptr<Harness> h;
    int fullscreens = 0, backs = 0;
    KeyBinding::Actions actions;

    void SetUp() override {
        h = std::make_unique<Harness>();
        actions.press = [](const std::string& name) { return GV::SM->press(name); };
        actions.back = [this] {
            ++backs;
            GV::SM->back();
        };
        actions.toggleFullscreen = [this] { ++fullscreens; };
    }
    KeyBinding key(SDL_Keycode k, Uint16 mod = 0) {
        const KeyBinding b = KeyBinding::handle(k, mod, actions);
        h->step();
        return b;
    }
    void mission(int n, bool cardSeen = true) {
        GV::infoArr[static_cast<std::size_t>(n)] = cardSeen ? 1 : 0;
        h->startMission(n);
        h->stepSeconds(cardSeen ? 0.3 : 1.0);
    }
    std::size_t heroes() const { return GV::game->heroes.length(); }
};
}  // namespace

TEST_F(DesktopKeys, NumberKeysBuyWhatATapWouldBuy) {
    mission(0);
    GV::mon = 1000;
    GV::TM->addmoney(0);
    key(SDLK_1);
    EXPECT_EQ(heroes(), 1u);
    EXPECT_EQ(GV::mon, 900);
    key(SDLK_2);  // the second unit is not in mission 0's bar: nothing
    EXPECT_EQ(heroes(), 1u);
    GV::mon = 50;  // too little for the first unit: refused, as its greyed button refuses a tap
    GV::TM->addmoney(0);
    key(SDLK_1);
    EXPECT_EQ(heroes(), 1u);
    EXPECT_EQ(GV::mon, 50);
}

TEST_F(DesktopKeys, TheCardTakesTheKeysUntilEnterPressesItsOk) {
    mission(0, false);
    ASSERT_NE(UnitScr::shown(), nullptr);
    GV::mon = 1000;
    GV::TM->addmoney(0);
    key(SDLK_1);  // the tap lands on the card, not on the bar beneath
    key(SDLK_SPACE);
    EXPECT_EQ(heroes(), 0u);
    EXPECT_EQ(GV::SM->overlayName(), "");
    EXPECT_EQ(key(SDLK_RETURN).press, "card.ok");
    EXPECT_EQ(UnitScr::shown(), nullptr);
    key(SDLK_1);
    EXPECT_EQ(heroes(), 1u);
    key(SDLK_RETURN);  // no card: Enter does nothing
    EXPECT_EQ(heroes(), 1u);
    EXPECT_EQ(GV::SM->overlayName(), "");
}

TEST_F(DesktopKeys, SpacePausesAndContinuesAndNothingElseAnswersWhilePaused) {
    mission(0);
    GV::mon = 1000;
    GV::TM->addmoney(0);
    key(SDLK_SPACE);
    EXPECT_EQ(GV::SM->overlayName(), "Pause");
    EXPECT_FALSE(GV::isPlay);
    key(SDLK_SPACE);  // the board is still sliding in
    EXPECT_EQ(GV::SM->overlayName(), "Pause");
    key(SDLK_1);
    key(SDLK_8);
    EXPECT_EQ(heroes(), 0u);
    h->stepSeconds(0.4);
    key(SDLK_SPACE);
    EXPECT_EQ(GV::SM->overlayName(), "");
    EXPECT_TRUE(GV::isPlay);
    key(SDLK_1);
    EXPECT_EQ(heroes(), 1u);
}

TEST_F(DesktopKeys, SupportKeysCallTheStrikesTheMissionHas) {
    mission(3);  // the smoke is the first strike, and the only one of this mission
    ASSERT_FALSE(GV::_isFog);
    key(SDLK_9);
    key(SDLK_0);
    EXPECT_FALSE(GV::_isFog);
    key(SDLK_8);
    EXPECT_TRUE(GV::_isFog);
    EXPECT_EQ(GV::SM->pressable("support0"), nullptr);  // used up
}

TEST_F(DesktopKeys, KeysDuringAFadeDoNothing) {
    mission(0);
    GV::mon = 1000;
    GV::TM->addmoney(0);
    GV::SM->transition_screen("Map");
    h->step(5);  // the black cover is on its way up
    ASSERT_TRUE(GV::SM->transitionRunning());
    key(SDLK_1);
    key(SDLK_SPACE);
    key(SDLK_ESCAPE);
    EXPECT_EQ(GV::mon, 1000);
    EXPECT_EQ(heroes(), 0u);
    EXPECT_EQ(GV::SM->overlayName(), "");
    EXPECT_EQ(backs, 1);
}

TEST_F(DesktopKeys, WindowKeysAndBackWorkEverywhere) {
    key(SDLK_F11);
    key(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(fullscreens, 2);
    int left = 0;
    h->runtime().leave = [&left] { ++left; };
    key(SDLK_ESCAPE);  // the title
    EXPECT_EQ(left, 1);
}

TEST_F(DesktopKeys, EnterClosesTheEncyclopediasCard) {
    GV::SM->transition_screen("Info");
    for (int i = 0; i < 200 && GV::SM->transitionRunning(); ++i) h->step();
    h->stepSeconds(1.0);
    ASSERT_TRUE(h->press("Info.unit1"));
    h->stepSeconds(1.0);
    ASSERT_NE(UnitScr::shown(), nullptr);
    key(SDLK_RETURN);
    EXPECT_EQ(UnitScr::shown(), nullptr);
    EXPECT_EQ(GV::SM->screenName(), "Info");
}
