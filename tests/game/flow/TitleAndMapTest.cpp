// The title's buttons and volumes, and the map's episodes, back button and editor switch.
#include "FlowFixture.h"
#include "audio/MySound.h"
#include "persistence/MySaveGame.h"
#include "core/DeploySettings.h"
#include "engine/core/Log.h"
#include "screens/ScrMap.h"
#include "screens/ScrTitle.h"

namespace {
// Null when another screen is up. The pointer is borrowed from the screen manager, so fetch it
// again after a transition.
ScrTitle* title() {
    return dynamic_cast<ScrTitle*>(GV::SM->screen.get());
}
ScrMap* map() {
    return dynamic_cast<ScrMap*>(GV::SM->screen.get());
}
bool offered(Harness& h, const std::string& name) {
    for (const auto& n : h.pressableNames())
        if (n == name) return true;
    return false;
}
// A stand-in that counts how often it is built.
struct Counted : ScrBase {
    explicit Counted(int* made) { ++*made; }
};
}  // namespace

TEST_F(FlowTest, TheTitleHandsTheSavedVolumesToTheSoundEveryTimeItIsShown) {
    // The slots hold tenths of full volume: 4 becomes 0.4 and 10 becomes 1.0. These two go through
    // a save and a new boot.
    GV::settings[0] = 4;
    GV::settings[1] = 2;
    GV::save->local_save();
    boot();
    EXPECT_DOUBLE_EQ(GV::sound->vol_sound, 0.4);
    EXPECT_DOUBLE_EQ(GV::sound->vol_music, 0.2);
    press("Title.play");
    press("Intro.skip");
    // Changed in memory only, without a save here: coming back to the title has to hand over the
    // current slots.
    GV::settings[0] = 10;
    GV::settings[1] = 0;
    press("Map.back");
    ASSERT_EQ(shown(), "Title");
    EXPECT_DOUBLE_EQ(GV::sound->vol_sound, 1.0);
    EXPECT_DOUBLE_EQ(GV::sound->vol_music, 0.0);
}

TEST_F(FlowTest, PlayTappedTwiceStartsOneTransition) {
    int made = 0;
    // Replaces the intro with a screen that counts its constructions, so a second transition would
    // show as a count of 2.
    ScreenManager::registerScreen("Intro", [&made] { return std::make_shared<Counted>(&made); });
    const eng::Rect r = title()->_btnPlay->getBounds(nullptr);
    // Both taps go to the button's centre, one right after the other; the wait that follows gives
    // a second transition time to show.
    h->tap(r.x + r.width / 2, r.y + r.height / 2);
    h->tap(r.x + r.width / 2, r.y + r.height / 2);
    h->stepSeconds(1.5);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown(), "Intro");
}

TEST_F(FlowTest, RateOpensTheStorePageFromTheDeploymentSettings) {
    // The deployment settings outlive this test, so they are put back at the end. The checks in
    // between are EXPECTs, which go on after a failure; an ASSERT would return and skip the
    // restore.
    const DeploySettings saved = DeploySettings::current();
    DeploySettings d = saved;
    d.rateUrl = "https://example.org/strike-column";
    DeploySettings::use(d);
    press("Title.rate");
    EXPECT_EQ(h->openedUrls(), std::vector<std::string>{"https://example.org/strike-column"});
    EXPECT_EQ(shown(), "Title");

    d.rateUrl = "";
    DeploySettings::use(d);
    eng::LogCapture log;
    press("Title.rate");
    // The list still holds the first address, so a size of 1 means that the second press opened
    // nothing.
    EXPECT_EQ(h->openedUrls().size(), 1u);
    EXPECT_TRUE(log.contains("Rate"));
    DeploySettings::use(saved);
    // The title still answers.
    press("Title.play");
    EXPECT_EQ(shown(), "Intro");
}

TEST_F(FlowTest, AnOverlayThatIsNotBuiltOpensNothingAndTheTitleStillAnswers) {
    for (const char* n : {"Restore", "More", "Settings"}) {
        SCOPED_TRACE(n);
        ScreenManager::unregisterScreen(n);
        // A new capture on each pass, so the quoted name has to come from this button's press.
        eng::LogCapture log;
        const std::string button = std::string("Title.") + (std::string(n) == "Restore" ? "restore"
                                                            : std::string(n) == "More" ? "more"
                                                                                        : "settings");
        press(button);
        EXPECT_EQ(GV::SM->screen2, nullptr);
        EXPECT_EQ(shown(), "Title");
        EXPECT_TRUE(log.contains(std::string("\"") + n + "\""));
    }
    press("Title.play");
    EXPECT_EQ(shown(), "Intro");
}

TEST_F(FlowTest, LabelsFollowTheLanguageSlotAndKeepTheirTextForAnyOtherValue) {
    ScrTitle* t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->_txtRate->text(), "Rate");
    EXPECT_EQ(t->_txtMore->text(), "More games");
    EXPECT_EQ(t->_txtRestore->text(), "Restore");
    GV::settings[2] = 2;
    GV::SM->translate();
    EXPECT_EQ(t->_txtRate->text(), "Оценить");
    EXPECT_EQ(t->_txtMore->text(), "Еще игры");
    EXPECT_EQ(t->_txtRestore->text(), "Восстановить");
    // 7 selects no language: the labels keep the Russian text they had rather than fall back to
    // English.
    GV::settings[2] = 7;
    GV::SM->translate();
    EXPECT_EQ(t->_txtRate->text(), "Оценить");

    // Set before the map is built, so its Russian labels need no call to translate() here; the
    // later switch to 1 covers a map already on screen.
    GV::settings[2] = 2;
    press("Title.play");
    press("Intro.skip");
    ScrMap* m = map();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_name->text(), "Выбор миссии");
    EXPECT_EQ(m->_scoreTxt->text(), "Общий счет: 0");
    EXPECT_EQ(m->_btnEp_1->_name->text(), "Джунгли");
    EXPECT_EQ(m->_btnEp_2->_name->text(), "Город");
    EXPECT_EQ(m->_btnEp_3->_name->text(), "Горы");
    EXPECT_EQ(m->_btnEp_1->_numComplete->text(), "0/10 завершено");
    GV::settings[2] = 1;
    GV::SM->translate();
    EXPECT_EQ(m->_btnEp_3->_name->text(), "Mountains");
    EXPECT_EQ(m->_name->text(), "Select Mission");
}

TEST_F(FlowTest, TheLockedCityIgnoresATapAndTheOpenCityShowsItsMissions) {
    press("Title.play");
    press("Intro.skip");
    const auto sounds = h->audio().soundsPlayed().size();
    press("Map.episode1");
    // As long as the wait for a real slide, so one started by mistake would show in the state.
    h->stepSeconds(0.7);
    EXPECT_EQ(map()->_state, "episodes");
    EXPECT_EQ(GV::episode, -1);
    EXPECT_EQ(h->audio().soundsPlayed().size(), sounds);
    EXPECT_FALSE(offered(*h, "Map.episode2"));  // the Mountains box is hidden

    // The map has to be built anew with the slot set, hence the way back to the title and in
    // again. Play now leads straight to the map, without the intro.
    GV::settings[4] = 1;
    press("Map.back");
    press("Title.play");
    EXPECT_EQ(map()->_btnEp_2->_lock, nullptr);
    press("Map.episode1");
    h->stepSeconds(0.7);
    EXPECT_EQ(map()->_state, "missions");
    EXPECT_EQ(GV::episode, 1);
    press("Map.mission3");
    EXPECT_EQ(shown(), "Game");
    // The city's missions start at 10, so its button 3 is mission 13.
    EXPECT_EQ(GV::mission, 13);
}

TEST_F(FlowTest, BackSlidesToTheEpisodesThenLeadsToTheTitleButNotWhileMoving) {
    press("Title.play");
    press("Intro.skip");
    press("Map.episode0");
    h->step(3);
    ASSERT_EQ(map()->_state, "move");
    press("Map.back");  // ignored while sliding
    EXPECT_EQ(shown(), "Map");
    h->stepSeconds(0.7);
    ASSERT_EQ(map()->_state, "missions");
    press("Map.back");
    EXPECT_EQ(map()->_state, "move");
    h->stepSeconds(0.5);
    EXPECT_EQ(map()->_state, "episodes");
    EXPECT_EQ(GV::episode, 0);  // kept: the encyclopedia and back would show the missions again
    // The slide has to end exactly on these places, not near them; the mission view waits 10 px
    // past the right edge.
    EXPECT_DOUBLE_EQ(map()->_btnEp_1->x, GV::cent_X - 100);
    EXPECT_DOUBLE_EQ(map()->_btnEp_2->x, GV::cent_X + 100);
    EXPECT_DOUBLE_EQ(map()->_screen_missions->x, GV::scr_X + 10);
    press("Map.back");
    EXPECT_EQ(shown(), "Title");
    EXPECT_EQ(GV::episode, -1);
}

TEST_F(FlowTest, TheEditorSwitchIsOnlyInADevelopmentBuild) {
    ScreenManager::registerScreen("Redactor", [] { return std::make_shared<StandInStory>("Redactor", "Map"); });
    GV::isDEV = false;
    press("Title.play");
    press("Intro.skip");
    EXPECT_FALSE(offered(*h, "Map.editor"));
    EXPECT_FALSE(GV::isRedactor);
    press("Map.back");

    // Switched on at the title, so the map that Play opens next offers the editor button.
    GV::isDEV = true;
    press("Title.play");
    ASSERT_TRUE(offered(*h, "Map.editor"));
    press("Map.editor");
    EXPECT_TRUE(GV::isRedactor);
    press("Map.editor");
    EXPECT_FALSE(GV::isRedactor);
    // The third tap leaves the switch on, so the mission opens in the editor instead of starting.
    press("Map.editor");
    press("Map.episode0");
    h->stepSeconds(0.7);
    press("Map.mission0");
    EXPECT_EQ(shown(), "Redactor");
    EXPECT_EQ(GV::mission, 0);
    EXPECT_FALSE(GV::isPlay);
    ScreenManager::unregisterScreen("Redactor");
}

TEST_F(FlowTest, AMissionTapWithoutTheEditorBuiltLeavesTheMapAnswering) {
    ScreenManager::unregisterScreen("Redactor");
    GV::isDEV = true;
    press("Title.play");
    press("Intro.skip");
    press("Map.editor");
    press("Map.episode0");
    h->stepSeconds(0.7);
    eng::LogCapture log;
    press("Map.mission0");
    EXPECT_EQ(shown(), "Map");
    EXPECT_TRUE(log.contains("\"Redactor\""));
    // The switch must still answer after the failed opening; with it off, the same mission button
    // starts the game.
    press("Map.editor");
    EXPECT_FALSE(GV::isRedactor);
    GV::isDEV = false;  // a development build reads loose level files this test has not
    press("Map.mission0");
    EXPECT_EQ(shown(), "Game");
}
