// The online services as the player meets them: a won mission reporting to the service through
// the real won-mission screen, the map's achievements and leaderboard buttons, and a restore
// from the title's Restore button that the map then shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "battlefield/LevelManager.h"
#include "core/DeploySettings.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/services/LocalServices.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrComplete.h"
#include "screens/ScrMap.h"
#include "screens/ScrRestore.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"
#include "services/ServicePanels.h"
#include "engine/text/TextField.h"
#include "support/ServicesFixture.h"

namespace fs = std::filesystem;

namespace {
using Answer = ScriptedServices::Answer;
using nlohmann::json;

// Steps until no fade runs.
void settleFades(Harness& h) {
    for (int i = 0; i < 300 && GV::SM->transitionRunning(); ++i) h.step();
}
// Presses a named button and lets what it starts finish.
void pressAndSettle(Harness& h, const std::string& name) {
    ASSERT_TRUE(h.press(name)) << name << " is not shown";
    h.step();
    settleFades(h);
}
// The level manager ending mission m as won with seconds left: the real won-mission screen opens.
void winMission(Harness& h, int m, int secondsLeft) {
    h.startMission(m);
    GV::LM->_t = secondsLeft;
    GV::LM->_isMission = false;
    GV::SM->open_screen("Complete");
    ASSERT_NE(dynamic_cast<ScrComplete*>(GV::SM->screen2.get()), nullptr);
}
std::vector<std::string> idsOf(std::initializer_list<int> ns) {
    std::vector<std::string> out;
    for (int n : ns) out.push_back(DeploySettings::current().achievementIds[n - 1]);
    return out;
}
json payloadOf(const eng::SavedGame& s) {
    return json::parse(s.text(), nullptr, false);
}
// To the map's mission view of episode 0, from the title.
ScrMap* openMissions(Harness& h) {
    GV::settings[3] = 1;  // the story intro was seen
    pressAndSettle(h, "Title.play");
    pressAndSettle(h, "Map.episode0");
    auto* map = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    for (int i = 0; map && map->_state != "missions" && i < 180; ++i) h.step();
    return map;
}
// The local client as the desktop makes it, keeping its cloud in `cloud` and drawing its panels
// over the harness's stage once `harness` points at one.
eng::LocalServices::Options localPanels(const fs::path& cloud, Harness*& harness) {
    eng::LocalServices::Options lo;
    lo.folder = cloud.string();
    lo.delayMs = 100;
    lo.overlayParent = [&harness]() -> eng::DisplayObjectContainer* {
        return harness ? &harness->display().stage() : nullptr;
    };
    lo.overlaySize = [] { return std::pair<double, double>(GV::scr_X, GV::scr_Y); };
    return lo;
}
}  // namespace

// Each win reports its thresholds under the deployment's identifiers, submits the risen total
// and writes the whole progress to the cloud; a slower replay reports nothing new.
TEST(ServicesOnTheWonScreen, AWinReachesTheServiceAndASlowerReplayAddsNothing) {
    struct Case {
        int completeBefore;  // missions complete besides the one won
        int otherPoints;     // best scores of the other missions
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {3, 0, {}},
        {4, 0, idsOf({1})},
        {9, 0, idsOf({1, 2})},
        {14, 0, idsOf({1, 2, 3})},
        {19, 0, idsOf({1, 2, 3, 4})},
        {0, 3900, idsOf({5})},
        {19, 5000, idsOf({1, 2, 3, 4, 5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.completeBefore) + " complete, " +
                     std::to_string(c.otherPoints) + " points");
        ServicesGame g;
        ASSERT_TRUE(GV::main->_services->isSignedIn());
        for (int m = 1; m <= c.completeBefore; ++m) GV::levels[static_cast<std::size_t>(m)] = 2;
        GV::scr_arr[25] = c.otherPoints;
        GV::scr = c.otherPoints;
        const int total = c.otherPoints + 100;

        winMission(*g.h, 0, 20);
        EXPECT_TRUE(g.client->created.empty());  // the service answers between frames
        g.settle();
        EXPECT_EQ(g.client->unlocked, c.unlocked);
        for (int n = 1; n <= 5; ++n) {
            const bool on = std::find(c.unlocked.begin(), c.unlocked.end(),
                                      idsOf({n})[0]) != c.unlocked.end();
            EXPECT_EQ(GV::achArr[static_cast<std::size_t>(n)], on ? 1 : 0) << n;
            EXPECT_EQ(g.storedRecord()["achArr"][n], on ? 1 : 0) << n;
        }
        ASSERT_EQ(g.client->scores.size(), 1u);
        EXPECT_EQ(g.client->scores[0].first, DeploySettings::current().leaderboardId);
        EXPECT_EQ(g.client->scores[0].second, total);
        // The first cloud save creates "PLXSave" and holds the win.
        EXPECT_EQ(g.client->created, std::vector<std::string>{"PLXSave"});
        ASSERT_EQ(g.client->saved.size(), 1u);
        const json p = payloadOf(g.client->saved[0]);
        EXPECT_EQ(p["levels"][0], 2);
        EXPECT_EQ(p["levels"][1], c.completeBefore >= 1 ? 2 : 1);
        EXPECT_EQ(p["scr_arr"][0], 100);
        EXPECT_EQ(p["scr"], total);
        EXPECT_EQ(p["achArr"].get<std::vector<int>>(), GV::achArr);
        EXPECT_TRUE(g.logged("SAVE SUCCESS"));

        // Replayed more slowly: the repeats are ignored, nothing is submitted or saved.
        GV::SM->free_screen();
        winMission(*g.h, 0, 10);
        g.settle();
        EXPECT_EQ(g.client->unlocked, c.unlocked);
        EXPECT_EQ(g.client->scores.size(), 1u);
        EXPECT_EQ(g.client->loads, 1);
        EXPECT_EQ(g.client->saved.size(), 1u);
    }
}

// A later win beats the last one's best: the cloud copy "PLXSave" is written again, not a new one.
TEST(ServicesOnTheWonScreen, ANewBestLaterRewritesTheSameSavedGame) {
    ServicesGame g;
    winMission(*g.h, 0, 20);
    g.settle();
    GV::SM->free_screen();
    winMission(*g.h, 0, 30);
    g.settle();
    EXPECT_EQ(g.client->created.size(), 1u);
    ASSERT_EQ(g.client->saved.size(), 2u);
    EXPECT_EQ(g.client->saved[1].uniqueName, "PLXSave");
    EXPECT_EQ(payloadOf(g.client->saved[1])["scr_arr"][0], 150);
    ASSERT_EQ(g.client->scores.size(), 2u);
    EXPECT_EQ(g.client->scores[1].second, 150);
}

// The City flag and the ending flag are set by the tap on the won board, after the cloud copy of
// the new best was taken: the cloud copy is taken again with them.
TEST(ServicesOnTheWonScreen, TheCityAndEndingFlagsReachTheCloudOnceSet) {
    struct Case {
        const char* name;
        int mission;
        std::size_t slot;
    };
    const Case cases[] = {{"the first win of mission 9", 9, 4}, {"the campaign's last win", 19, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesGame g;
        for (int m = 0; m < 20; ++m) GV::levels[static_cast<std::size_t>(m)] = m == c.mission ? 1 : 2;
        GV::settings[4] = c.slot == 4 ? 0 : 1;
        winMission(*g.h, c.mission, 30);
        g.settle();
        ASSERT_FALSE(g.client->saved.empty());
        EXPECT_EQ(payloadOf(g.client->saved.back())["settings"][c.slot], 0);
        g.h->stepSeconds(1.1);
        pressAndSettle(*g.h, "Complete.board");
        g.settle();
        EXPECT_EQ(GV::settings[c.slot], 1);
        EXPECT_EQ(payloadOf(g.client->saved.back())["settings"][c.slot], 1);
        EXPECT_EQ(payloadOf(g.client->saved.back())["levels"][c.mission], 2);
    }
}

// Signed out, a win sends nothing and leaves the achievement open; once signed in, the next win
// that meets the threshold unlocks it. The total is raised locally all the same.
TEST(ServicesOnTheWonScreen, SignedOutTheAchievementWaitsForTheNextWin) {
    ServicesGame g([](ScriptedServices& c) { c.signInAnswer = Answer::Error; });
    for (int m = 1; m <= 4; ++m) GV::levels[static_cast<std::size_t>(m)] = 2;
    winMission(*g.h, 0, 40);
    g.settle();
    EXPECT_TRUE(g.client->unlocked.empty());
    EXPECT_TRUE(g.client->scores.empty());
    EXPECT_EQ(g.client->loads, 0);
    EXPECT_EQ(GV::achArr[1], 0);
    EXPECT_EQ(GV::scr, 200);
    EXPECT_TRUE(g.logged("You are not logged in"));

    g.client->signedIn = true;
    GV::SM->free_screen();
    winMission(*g.h, 5, 40);
    g.settle();
    EXPECT_EQ(g.client->unlocked, idsOf({1}));
    EXPECT_EQ(GV::achArr[1], 1);
    ASSERT_EQ(g.client->scores.size(), 1u);
    EXPECT_EQ(g.client->scores[0].second, 400);
    EXPECT_EQ(g.client->saved.size(), 1u);
}

// The map's two service buttons ask the client to show its screens, only for a signed-in player.
TEST(ServicesOnTheMap, TheAchievementsAndLeaderboardButtonsShowTheServiceScreens) {
    for (bool signInFails : {false, true}) {
        SCOPED_TRACE(signInFails ? "sign-in failed" : "signed in");
        ServicesGame g([signInFails](ScriptedServices& c) {
            if (signInFails) c.signInAnswer = Answer::Error;
        });
        ASSERT_TRUE(g.h->main()._isGameInit);
        ASSERT_NE(openMissions(*g.h), nullptr);
        pressAndSettle(*g.h, "Map.achievements");
        pressAndSettle(*g.h, "Map.leaderboard");
        pressAndSettle(*g.h, "Map.leaderboard");
        EXPECT_EQ(g.client->achievementsShown, signInFails ? 0 : 1);
        EXPECT_EQ(g.client->leaderboardsShown, signInFails ? 0 : 2);
        EXPECT_EQ(GV::SM->screenName(), "Map");
    }
}

// On the desktop the local client draws those screens itself over the map; a tap anywhere closes
// them and reaches nothing beneath.
TEST(ServicesOnTheMap, TheLocalClientsPanelsOpenFromTheMapAndCloseOnATap) {
    eng::LogCapture log;
    const fs::path cloud = fs::temp_directory_path() / ("sc-map-cloud-" + std::to_string(::getpid()));
    fs::remove_all(cloud);
    Harness* harness = nullptr;
    eng::LocalServices::Options lo = localPanels(cloud, harness);
    for (int n = 0; n < 5; ++n)
        lo.achievements.push_back({DeploySettings::current().achievementIds[n],
                                   "Achievement " + std::to_string(n + 1)});
    auto client = std::make_shared<eng::LocalServices>(lo);
    client->submitScore(DeploySettings::current().leaderboardId, 1);  // not signed in yet: lost
    {
        Harness::Options o;
        o.services = client;
        Harness h(o);
        harness = &h;
        ASSERT_TRUE(GV::main->_services->isSignedIn());
        GV::main->_services->submitScore(730);
        GV::main->_services->unlockAchievement(1);
        ScrMap* map = openMissions(h);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->_state, "missions");
        auto& stage = h.display().stage();
        const int below = stage.numChildren();

        struct Case {
            const char* button;
            const char* panel;
        };
        for (const Case& c : {Case{"Map.achievements", "achievements"},
                              Case{"Map.leaderboard", "leaderboard"}}) {
            SCOPED_TRACE(c.button);
            ASSERT_TRUE(h.press(c.button));
            h.stepSeconds(0.3);
            EXPECT_EQ(client->panelShown(), c.panel);
            EXPECT_EQ(stage.numChildren(), below + 1);
            // A tap on the map's back button, under the panel, only closes the panel.
            ASSERT_TRUE(h.press("Map.back"));
            h.stepSeconds(0.3);
            EXPECT_EQ(client->panelShown(), "");
            EXPECT_EQ(stage.numChildren(), below);
            EXPECT_EQ(map->_state, "missions");
            EXPECT_EQ(GV::SM->screenName(), "Map");
            EXPECT_FALSE(GV::SM->transitionRunning());
        }
        // The map still answers once the panel is gone: back from the missions to the episodes.
        pressAndSettle(h, "Map.back");
        h.stepSeconds(0.5);
        EXPECT_EQ(map->_state, "episodes");
        harness = nullptr;
    }
    EXPECT_EQ(client->bestScore(DeploySettings::current().leaderboardId), 730);
    EXPECT_EQ(client->unlockedAchievements(), idsOf({1}));
    client.reset();
    fs::remove_all(cloud);
}

// Every text on the panel shown last (the top child of the stage), in drawing order.
std::vector<std::string> panelTexts(Harness& h) {
    std::vector<std::string> out;
    auto& stage = h.display().stage();
    if (stage.numChildren() == 0) return out;
    auto* panel = stage.getChildAt(stage.numChildren() - 1)->asContainer();
    if (!panel) return out;
    for (auto& c : panel->children()) {
        auto* t = dynamic_cast<eng::TextField*>(c.get());
        if (!t) continue;
        out.push_back(t->text());
        // Every word fits its box: the longer Russian ones as well.
        EXPECT_LE(t->textBounds().width, t->boxWidth()) << t->text();
    }
    // The two columns of a row never meet.
    for (std::size_t i = 0; i + 1 < panel->children().size(); ++i) {
        auto* l = dynamic_cast<eng::TextField*>(panel->children()[i].get());
        auto* r = dynamic_cast<eng::TextField*>(panel->children()[i + 1].get());
        if (l && r && l->y == r->y && l->hAlign() == eng::HAlign::Left)
            EXPECT_LT(l->x + l->textBounds().x + l->textBounds().width, r->x + r->textBounds().x)
                << l->text() << " / " << r->text();
    }
    return out;
}

// The local client's panels speak the language of the settings, as it is when the panel opens:
// switched on the settings overlay over the map, the next panel follows it.
TEST(ServicesOnTheMap, TheLocalPanelsSpeakTheLanguageChosenInTheSettings) {
    const fs::path cloud =
        fs::temp_directory_path() / ("sc-panels-cloud-" + std::to_string(::getpid()));
    fs::remove_all(cloud);
    Harness* harness = nullptr;
    eng::LocalServices::Options lo = localPanels(cloud, harness);
    for (const auto& id : DeploySettings::current().achievementIds) lo.achievements.push_back({id, ""});
    lo.texts = [] { return ServicePanels::current(); };
    auto client = std::make_shared<eng::LocalServices>(lo);
    {
        Harness::Options o;
        o.services = client;
        Harness h(o);
        harness = &h;
        GV::main->_services->unlockAchievement(2);
        GV::main->_services->submitScore(1250);
        ScrMap* map = openMissions(h);
        ASSERT_NE(map, nullptr);
        struct Case {
            const char* language;  // the settings button pressed first
            std::vector<std::string> achievements, leaderboard;
        };
        const Case cases[] = {
            {"Settings.language2",
             {"Достижения", "5 миссий завершено", "Заблокировано", "10 миссий завершено",
              "Получено", "15 миссий завершено", "Заблокировано", "Все 20 миссий завершены",
              "Заблокировано", "Общий счет 4000", "Заблокировано", "нажми, чтобы закрыть"},
             {"Таблица рекордов", "Общий счет", "1.  Вы", "1250", "нажми, чтобы закрыть"}},
            {"Settings.language1",
             {"Achievements", "5 missions complete", "Locked", "10 missions complete", "Unlocked",
              "15 missions complete", "Locked", "All 20 missions complete", "Locked",
              "Total score of 4000", "Locked", "tap to close"},
             {"Leaderboard", "Total score", "1.  You", "1250", "tap to close"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            pressAndSettle(h, "Map.settings");
            h.stepSeconds(0.3);
            pressAndSettle(h, c.language);
            pressAndSettle(h, "Settings.back");
            ASSERT_EQ(GV::SM->screen2, nullptr);
            for (auto [button, kind, texts] :
                 {std::tuple{"Map.achievements", "achievements", &c.achievements},
                  std::tuple{"Map.leaderboard", "leaderboard", &c.leaderboard}}) {
                ASSERT_TRUE(h.press(button));
                h.stepSeconds(0.3);
                ASSERT_EQ(client->panelShown(), kind);
                EXPECT_EQ(panelTexts(h), *texts);
                ASSERT_TRUE(h.press("Map.back"));  // any tap closes it
                h.stepSeconds(0.3);
                ASSERT_EQ(client->panelShown(), "");
            }
        }
        harness = nullptr;
    }
    client.reset();
    fs::remove_all(cloud);
}

// A language the game does not know gives the English words, never empty ones.
TEST(ServicePanels, AnUnknownLanguageReadsAsEnglish) {
    for (int lang : {0, 1, 3, -1}) {
        SCOPED_TRACE(lang);
        const auto t = ServicePanels::texts(lang);
        EXPECT_EQ(t.achievements, "Achievements");
        EXPECT_EQ(t.locked, "Locked");
        EXPECT_EQ(t.close, "tap to close");
        EXPECT_EQ(t.achievementTitles.size(), 5u);
    }
}

// The whole way a player restores: the title's Restore button, "Restore progress", close, Play;
// the map shows the two missions the cloud copy holds as complete and the third as open.
TEST(ServicesOnTheMap, ARestoreFromTheTitleIsWhatTheMapShows) {
    std::vector<int> levels = GV::initialLevels();
    levels[0] = levels[1] = 2;
    levels[2] = 1;
    std::vector<int> scores(40, 0);
    scores[0] = 120;
    scores[1] = 95;
    const json cloudRecord = {{"settings", {8, 6, 1, 1, 0, 0, 0}},
                              {"levels", levels},
                              {"scr_arr", scores},
                              {"scr", 215},
                              {"achArr", {0, 0, 0, 0, 0, 0, 0}},
                              {"infoArr", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}}};
    ServicesGame g([&](ScriptedServices& c) { c.addCloudGame("PLXSave", cloudRecord.dump()); });
    ASSERT_EQ(GV::SM->screenName(), "Title");
    pressAndSettle(*g.h, "Title.restore");
    g.h->stepSeconds(0.25);  // the board slides in
    ASSERT_EQ(GV::SM->overlayName(), "Restore");
    ASSERT_TRUE(g.h->press("Restore.restore"));
    g.settle();
    auto* restore = dynamic_cast<ScrRestore*>(GV::SM->screen2.get());
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->_descriptionTxt->text(), "Progress restored");
    EXPECT_TRUE(g.logged("GAME: [PLXSave] PLXSave :: " + cloudRecord.dump()));
    EXPECT_EQ(g.storedRecord(), cloudRecord);
    pressAndSettle(*g.h, "Restore.close");
    ASSERT_EQ(GV::SM->overlayName(), "");

    ScrMap* map = openMissions(*g.h);
    ASSERT_NE(map, nullptr);
    const auto& btn = map->_screen_missions->_btn;
    EXPECT_EQ(btn[0]->_texName, "btn_mission0002");
    EXPECT_EQ(btn[1]->_texName, "btn_mission0002");
    EXPECT_EQ(btn[2]->_texName, "btn_mission0001");
    for (std::size_t i = 3; i < btn.size(); ++i) EXPECT_EQ(btn[i]->_texName, "btn_mission0000") << i;
    EXPECT_EQ(GV::scr, 215);
    EXPECT_EQ(GV::levels, levels);
}
