/*
 * Runs the game against a scripted game service and checks sign-in, scores, achievements and cloud
 * saves. A test builds a ServicesGame with a setup function for the scripted client, calls the
 * services object and lets time run so that delayed answers arrive. Results are read from the
 * client's record of requests, from the log and from the global progress in GV. Order matters
 * throughout: checks placed before settle show what a call does at once, those after it what the
 * answers lead to.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/DeploySettings.h"
#include "core/GV.h"
#include "core/Main.h"
#include "services/MyServices.h"
#include "support/ServicesFixture.h"

namespace {
using Answer = ScriptedServices::Answer;
using nlohmann::json;

// Follows GV::main afresh on each call, so a game must exist by then, and a loop that builds a new
// game per case reaches the current one's services.
MyServices& services() {
    return *GV::main->_services;
}

// How the start goes, and what it writes to the log, for every way the service answers.
TEST(MyServicesStart, EveryOutcomeStartsTheGameAndLogsItsLine) {
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> setup;
        std::vector<std::string> lines;
        // These are separate because a failed sign-in still leaves the services available: that
        // case expects true and false.
        bool available, signedIn;
    };
    const std::vector<Case> cases = {
        {"client unsupported",
         [](ScriptedServices& c) { c.supported = false; },
         {"Game Services are not supported"},
         false,
         false},
        {"service unsupported",
         [](ScriptedServices& c) { c.googlePlay = false; },
         {"No service supported"},
         false,
         false},
        {"start throws",
         [](ScriptedServices& c) { c.throwOnInitialise = true; },
         {"ERROR:Game Services:the platform layer is missing"},
         false,
         false},
        {"sign-in fails",
         [](ScriptedServices& c) { c.signInAnswer = Answer::Error; },
         {"servicess_initialised", "signInFailed"},
         true,
         false},
        {"sign-in succeeds",
         [](ScriptedServices&) {},
         {"servicess_initialised", "signInSuccess"},
         true,
         true},
        {"already signed in",
         [](ScriptedServices& c) { c.signedIn = true; },
         {"servicess_initialised"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With false as second argument the constructor returns before the start has finished, and
        // the test steps the time itself.
        ServicesGame g(c.setup, false);
        g.h->stepSeconds(1);
        EXPECT_TRUE(g.h->main()._isGameInit);
        // Each listed line must be present, but other lines may be there too, so this does not
        // prove that something was not logged.
        for (const auto& line : c.lines) EXPECT_TRUE(g.logged(line)) << line;
        EXPECT_EQ(services()._MyServicesAvaliable, c.available);
        EXPECT_EQ(services().isSignedIn(), c.signedIn);
    }
}

TEST(MyServicesStart, AnUnsupportedPlatformReportsInsideInit) {
    ServicesGame g([](ScriptedServices& c) { c.supported = false; }, false);
    g.h->step(3);  // the 50 ms timer: display, content, services
    EXPECT_TRUE(g.h->main()._isGameInit);
    // The client was never asked to initialise, so the start found out about the missing support
    // beforehand and had no answer to wait for.
    EXPECT_TRUE(g.client->initialised.empty());
}

TEST(MyServicesStart, TheServiceIsStartedWithTheDeploymentClientId) {
    ServicesGame g;
    // ASSERT ends the test here when the list is empty; the next line would otherwise read an
    // element that does not exist.
    ASSERT_EQ(g.client->initialised.size(), 1u);
    const auto& d = g.client->initialised[0];
    EXPECT_EQ(d.kind, eng::ServiceDescription::kGooglePlay);
    EXPECT_EQ(d.clientId, DeploySettings::current().googlePlayClientID);
    EXPECT_TRUE(d.option1 && d.option2 && d.savedGames);
    EXPECT_EQ(d.environment, "production");
    EXPECT_EQ(g.client->signIns, 1);
}

TEST(MyServicesStart, AnAlreadySignedInPlayerIsNotSignedInAgain) {
    ServicesGame g([](ScriptedServices& c) { c.signedIn = true; });
    EXPECT_EQ(g.client->signIns, 0);
    EXPECT_TRUE(g.h->main()._isGameInit);
}

// A service that never finishes its start holds the game back for ten seconds, not for ever.
TEST(MyServicesStart, AServiceThatNeverAnswersIsWaitedForTenSeconds) {
    for (auto setup : std::vector<std::function<void(ScriptedServices&)>>{
             [](ScriptedServices& c) { c.initialiseAnswers = false; },
             [](ScriptedServices& c) { c.signInAnswer = Answer::Never; }}) {
        // The two setups hang at different stages, one at the initialise and one at the sign-in
        // after it. Both must fall under the same limit: still waiting at 9.9 s, started by 10.2
        // s.
        ServicesGame g(setup, false);
        g.h->stepSeconds(9.9);
        EXPECT_FALSE(g.h->main()._isGameInit);
        g.h->stepSeconds(0.3);
        EXPECT_TRUE(g.h->main()._isGameInit);
    }
}

TEST(MyServicesStart, ALaterSignInReportStartsNothingTwice) {
    ServicesGame g;
    // Kept for comparison after the second report: a start that ran again and built this object
    // anew would show as a changed pointer.
    auto* bar = GV::TM;
    // Goes straight to the client, past the services object, which learns of the result only
    // through the client's report.
    g.client->signIn();
    g.settle();
    // One line comes from the start and one from the extra sign-in, so the second report is heard
    // even though it starts nothing.
    EXPECT_EQ(g.count("signInSuccess"), 2);
    EXPECT_EQ(GV::TM, bar);
}

// Where the platform signs in on its own at start (Play games services), a player it could not
// sign in is not prompted at every start; the map's two buttons sign in first, then show.
TEST(MyServicesSignInOnTap, APlatformThatSignsInAtStartIsNotAskedAgainAtStart) {
    ServicesGame g([](ScriptedServices& c) { c.signsInOnItsOwn = true; }, false);
    g.h->stepSeconds(1);
    EXPECT_TRUE(g.h->main()._isGameInit);  // the start does not wait for a prompt
    EXPECT_EQ(g.client->signIns, 0);
    // The line is logged although signIn was not called once, so here it does not stem from a
    // refused prompt.
    EXPECT_TRUE(g.logged("signInFailed"));
    EXPECT_FALSE(services().isSignedIn());
}

TEST(MyServicesSignInOnTap, TheMapButtonsSignInFirstThenShowTheirScreen) {
    struct Case {
        const char* name;
        std::function<void()> tap;
        int leaderboards, achievements;
    };
    // The taps are lambdas that look up services() only when run, because this table is built
    // before any game exists.
    const std::vector<Case> cases = {
        {"leaderboard", [] { services().displayLeaderboard(); }, 1, 0},
        {"achievements", [] { services().displayAchievementsUI(); }, 0, 1},
    };
    for (const Case& c : cases)
        for (const Answer answer : {Answer::Success, Answer::Error}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Success ? " ok" : " refused"));
            ServicesGame g([](ScriptedServices& s) { s.signsInOnItsOwn = true; });
            // Set once the start is over, so it decides the sign-in made by the tap. On this
            // platform the start asks for none, which is why the first tap brings the count to
            // exactly 1.
            g.client->signInAnswer = answer;
            c.tap();
            EXPECT_EQ(g.client->signIns, 1);
            // Nothing is shown before the sign-in has answered.
            EXPECT_EQ(g.client->leaderboardsShown + g.client->achievementsShown, 0);
            g.settle();
            const bool ok = answer == Answer::Success;
            EXPECT_EQ(services().isSignedIn(), ok);
            EXPECT_EQ(g.client->leaderboardsShown, ok ? c.leaderboards : 0);
            EXPECT_EQ(g.client->achievementsShown, ok ? c.achievements : 0);
            // Signed in now (or refused): the next tap shows at once, or asks once more.
            c.tap();
            // Checked before settle, so after a success the second tap must show its screen inside
            // the call: the leaderboard count goes from 1 to 2 while signIns stays at 1. After a
            // refusal signIns goes to 2 and both screens stay at 0.
            EXPECT_EQ(g.client->signIns, ok ? 1 : 2);
            EXPECT_EQ(g.client->leaderboardsShown, ok ? 2 * c.leaderboards : 0);
            EXPECT_EQ(g.client->achievementsShown, ok ? 2 * c.achievements : 0);
            // Lets the second sign-in of the refused case get its answer while this game still
            // exists.
            g.settle();
        }
}

// A sign-in that fails after a tap does not show the screen at a later sign-in of another kind.
TEST(MyServicesSignInOnTap, ARefusedSignInForgetsTheScreenItWasFor) {
    ServicesGame g([](ScriptedServices& s) {
        s.signsInOnItsOwn = true;
        s.signInAnswer = Answer::Error;
    });
    // This tap leaves the leaderboard waiting for the sign-in, and the refusal delivered by settle
    // has to clear it.
    services().displayLeaderboard();
    g.settle();
    g.client->signInAnswer = Answer::Success;
    g.client->signIn();  // signed in some other way
    g.settle();
    EXPECT_TRUE(services().isSignedIn());
    // Had the waiting screen outlived the refusal, the successful sign-in above would have shown
    // it and the count would be 1.
    EXPECT_EQ(g.client->leaderboardsShown, 0);
}

TEST(MyServicesSignInOnTap, WithoutServicesTheButtonsAskForNothing) {
    ServicesGame g([](ScriptedServices& c) { c.supported = false; });
    services().displayLeaderboard();
    services().displayAchievementsUI();
    g.settle();
    EXPECT_EQ(g.client->signIns, 0);
}

// The five achievements, the leaderboard and the identifiers they go to.
struct DeployIds : ::testing::Test {
    // Read when the fixture object is made, which gtest does for each test before SetUp, so it
    // holds the settings from before the change.
    DeploySettings before = DeploySettings::current();
    void SetUp() override {
        // Starts from a copy, so settings other than the two identifiers keep their values.
        DeploySettings d = before;
        d.leaderboardId = "board-x";
        d.achievementIds = {"a-one", "a-two", "a-three", "a-four", "a-five"};
        DeploySettings::use(d);
    }
    // gtest runs this even after a failed ASSERT in the test body, so the test identifiers do not
    // leak into later tests.
    void TearDown() override { DeploySettings::use(before); }
};

TEST_F(DeployIds, ScoresAndAchievementsGoToTheDeploymentIdentifiers) {
    ServicesGame g;
    // Achievement numbers count from 1 and the identifier list from 0: number 1 goes to "a-one"
    // and number 5 to "a-five". The check below compares the order as well.
    for (int n = 1; n <= 5; ++n) services().unlockAchievement(n);
    services().submitScore(1234);
    services().displayLeaderboard();
    services().displayAchievementsUI();
    EXPECT_EQ(g.client->unlocked,
              (std::vector<std::string>{"a-one", "a-two", "a-three", "a-four", "a-five"}));
    ASSERT_EQ(g.client->scores.size(), 1u);
    EXPECT_EQ(g.client->scores[0], (std::pair<std::string, std::int64_t>{"board-x", 1234}));
    EXPECT_EQ(g.client->leaderboardsShown, 1);
    EXPECT_EQ(g.client->achievementsShown, 1);
    // The array has seven slots and is indexed by the achievement number itself, so slots 0 and 6
    // belong to no achievement and stay 0.
    EXPECT_EQ(GV::achArr, (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
}

TEST(MyServicesAchievements, UnlockedTwiceIsUnlockedAndSavedOnce) {
    ServicesGame g;
    services().unlockAchievement(1);
    // Read without settling first, so the unlock must have written the local record before it
    // returned.
    EXPECT_EQ(g.storedRecord()["achArr"][1], 1);
    // Serves as a marker: any further save would carry this 2 into the stored record, where the
    // last check still expects 0.
    GV::levels[5] = 2;  // not saved yet
    services().unlockAchievement(1);
    EXPECT_EQ(g.client->unlocked.size(), 1u);
    EXPECT_EQ(g.storedRecord()["levels"][5], 0);  // no second save
}

TEST(MyServicesAchievements, NumbersOutsideOneToFiveAreRefused) {
    ServicesGame g;
    // 0 and 6 are valid indexes of the seven-slot array, so a check against its size alone would
    // let them through; the range has to be 1 to 5.
    for (int n : {0, 6, -1, 99}) services().unlockAchievement(n);
    EXPECT_TRUE(g.client->unlocked.empty());
    EXPECT_EQ(GV::achArr, std::vector<int>(7, 0));
}

// Without a signed-in player nothing reaches the service, and an achievement is tried again at
// the next report.
TEST(MyServicesSignedOut, NothingIsSentAndTheSlotStaysOpen) {
    ServicesGame g([](ScriptedServices& c) { c.signInAnswer = Answer::Error; });
    services().displayLeaderboard();
    services().displayAchievementsUI();
    services().submitScore(500);
    services().unlockAchievement(2);
    services().trySaveGame();
    g.settle();
    EXPECT_EQ(g.client->leaderboardsShown + g.client->achievementsShown, 0);
    EXPECT_TRUE(g.client->scores.empty());
    EXPECT_TRUE(g.client->unlocked.empty());
    // The slot is marked only when the unlock goes out. Marked here, it would make the retry below
    // look like a repeat and the achievement would be lost.
    EXPECT_EQ(GV::achArr[2], 0);
    EXPECT_EQ(g.client->loads, 0);
    EXPECT_TRUE(g.logged("You are not logged in"));
    // Sets the client's flag directly, with no sign-in report and no time passing, so the unlock
    // must ask for the current state and not rely on the failed answer from the start.
    g.client->signedIn = true;  // signed in later: the next report unlocks it
    services().unlockAchievement(2);
    EXPECT_EQ(g.client->unlocked.size(), 1u);
}

TEST(MyServicesSignedOut, WithoutServicesNothingHappens) {
    for (auto setup : std::vector<std::function<void(ScriptedServices&)>>{
             [](ScriptedServices& c) { c.supported = false; },
             [](ScriptedServices& c) { c.savedGames = false; }}) {
        ServicesGame g(setup);
        // Drops what the start logged, so that the check below can be met only by the calls that
        // follow.
        g.log.clear();
        services().submitScore(10);
        services().unlockAchievement(1);
        services().trySaveGame();
        g.settle();
        EXPECT_TRUE(g.logged("Game Services are not supported!"));
        EXPECT_EQ(g.client->loads, 0);
    }
}

// The cloud saved game.
std::string payloadText(int complete, int scr) {
    std::vector<int> levels = GV::initialLevels();
    for (int i = 0; i < complete; ++i) levels[i] = 2;
    std::vector<int> best(40, 0);
    best[0] = scr;
    return json{{"settings", {8, 6, 1, 0, 0, 0, 0}},  {"levels", levels},
                {"scr_arr", best}, {"scr", scr},
                {"achArr", std::vector<int>(7, 0)},   {"infoArr", std::vector<int>(10, 0)}}
        .dump();
}

json payloadOf(const eng::SavedGame& s) {
    // The false turns parse exceptions off: text that is not JSON gives a discarded value and no
    // throw from the parse.
    return json::parse(s.text(), nullptr, false);
}

TEST(MyServicesCloudSave, TheFirstSaveCreatesPLXSaveAndLaterOnesReuseIt) {
    ServicesGame g;
    GV::levels[0] = 2;
    GV::scr_arr[0] = 120;
    GV::scr = 120;
    services().trySaveGame();
    EXPECT_TRUE(g.client->created.empty());  // nothing answered inside the call
    g.settle();
    // The cloud list was empty, so the save had to create its game before it could write.
    EXPECT_EQ(g.client->created, std::vector<std::string>{"PLXSave"});
    ASSERT_EQ(g.client->saved.size(), 1u);
    EXPECT_EQ(g.client->saved[0].uniqueName, "PLXSave");
    EXPECT_EQ(g.client->saved[0].description, "PLXSave");
    EXPECT_EQ(g.client->saved[0].position, 0u);
    EXPECT_TRUE(g.logged("SAVE SUCCESS"));

    // The created game is now in the service's list, so the second save finds it there: created
    // stays at 1 while saved, which records every write, grows to 2.
    GV::scr = 300;
    services().trySaveGame();
    g.settle();
    EXPECT_EQ(g.client->created.size(), 1u);
    ASSERT_EQ(g.client->saved.size(), 2u);
    EXPECT_EQ(g.client->saved[1].uniqueName, "PLXSave");
    EXPECT_EQ(payloadOf(g.client->saved[1])["scr"], 300);
    EXPECT_EQ(g.count("SAVE SUCCESS"), 2);
}

TEST(MyServicesCloudSave, TheFirstListedSavedGameIsTheOneWritten) {
    ServicesGame g;
    // Added first and so listed first. The save takes entry 0 and does not search for its own
    // name, although PLXSave is there too.
    g.client->addCloudGame("other-device", "{}");
    g.client->addCloudGame("PLXSave", "{}");
    services().trySaveGame();
    g.settle();
    EXPECT_TRUE(g.client->created.empty());
    ASSERT_EQ(g.client->saved.size(), 1u);
    EXPECT_EQ(g.client->saved[0].uniqueName, "other-device");
    // The name comes from the listed game, but the description is written anew by the save.
    EXPECT_EQ(g.client->saved[0].description, "PLXSave");
}

TEST(MyServicesCloudSave, ThePayloadHoldsExactlyTheSixKeysOfTheProgress) {
    ServicesGame g;
    // The progress is changed after the game has started, so matching values show that the payload
    // is taken from GV at the time of the save.
    GV::settings = {3, 2, 2, 1, 1, 0, 0};
    GV::levels[7] = 2;
    GV::scr_arr[7] = 45;
    GV::scr = 45;
    GV::achArr[5] = 1;
    GV::infoArr[4] = 1;
    services().trySaveGame();
    g.settle();
    ASSERT_EQ(g.client->saved.size(), 1u);
    const json p = payloadOf(g.client->saved[0]);
    // Comparing the keys as a set fails on an extra key as well as on a missing one, which the
    // value checks below would not do.
    std::set<std::string> keys;
    for (auto it = p.begin(); it != p.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys,
              (std::set<std::string>{"settings", "levels", "scr_arr", "scr", "achArr", "infoArr"}));
    EXPECT_EQ(p["settings"].get<std::vector<int>>(), GV::settings);
    EXPECT_EQ(p["levels"].get<std::vector<int>>(), GV::levels);
    EXPECT_EQ(p["scr_arr"].get<std::vector<int>>(), GV::scr_arr);
    EXPECT_EQ(p["scr"], 45);
    EXPECT_EQ(p["achArr"].get<std::vector<int>>(), GV::achArr);
    EXPECT_EQ(p["infoArr"].get<std::vector<int>>(), GV::infoArr);
}

TEST(MyServicesCloudSave, EachFailureLogsItsLineAndLeavesTheNextSaveFree) {
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> fail;
        std::string line;
        bool saidOnItsOwnLine;  // what the service said follows on a line of its own
    };
    const std::vector<Case> cases = {
        {"load", [](ScriptedServices& c) { c.loadAnswer = Answer::Error; },
         "SAVED GAMES LOAD ERROR", true},
        {"create", [](ScriptedServices& c) { c.createAnswer = Answer::Error; },
         "Error creating saved game: no list", false},
        {"save", [](ScriptedServices& c) { c.saveAnswer = Answer::Error; }, "SAVE ERROR: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesGame g;
        // Counted before the save, so that the same count afterwards shows that a failed save
        // removes the listeners it added.
        const auto listeners = g.client->listenerCount();
        g.client->errorData = "no list";
        c.fail(*g.client);
        services().trySaveGame();
        g.settle();
        EXPECT_TRUE(g.logged(c.line));
        EXPECT_TRUE(g.log.contains("no list"));  // what the service said is kept
        // logged looks for a line of its own, while contains also finds text within a line. For
        // the create failure "no list" ends the error line, so contains finds it and logged does
        // not.
        EXPECT_EQ(g.logged("no list"), c.saidOnItsOwnLine);
        EXPECT_FALSE(g.logged("SAVE SUCCESS"));
        EXPECT_EQ(g.client->listenerCount(), listeners);
        // A flag left set would make the next trySaveGame count as asked for during a running
        // save, and it would wait for an end that never comes.
        EXPECT_FALSE(services().saving());
        // The local progress is untouched, and the next save goes through.
        EXPECT_EQ(GV::levels, GV::initialLevels());
        // Each case spoiled just one of the three answers; resetting them all lets the same game
        // save again whichever it was.
        g.client->loadAnswer = g.client->createAnswer = g.client->saveAnswer = Answer::Success;
        services().trySaveGame();
        g.settle();
        EXPECT_TRUE(g.logged("SAVE SUCCESS"));
    }
}

TEST(MyServicesCloudSave, ASaveAskedForDuringOneIsMadeAfterItWithTheLatestProgress) {
    ServicesGame g;
    // Three requests lead to two saves: the first runs at once, and the other two, made while it
    // is under way, are merged into a single one after it.
    services().trySaveGame();
    GV::scr = 55;
    services().trySaveGame();
    services().trySaveGame();
    // Only the first request has reached the service so far; the later ones must not start a load
    // of their own.
    EXPECT_EQ(g.client->loads, 1);
    g.settle();
    ASSERT_EQ(g.client->saved.size(), 2u);
    EXPECT_EQ(payloadOf(g.client->saved.back())["scr"], 55);
}

TEST(MyServicesCloudSave, ALateServiceAnswersWhenItAnswers) {
    ServicesGame g;
    g.client->delayMs = 3000;
    services().trySaveGame();
    g.h->stepSeconds(2.9);
    EXPECT_TRUE(g.client->created.empty());
    // The load, the create and the save each take 3 s and follow one another, about 9 s in all, so
    // settle is given a figure of its own here.
    g.settle(20);
    EXPECT_TRUE(g.logged("SAVE SUCCESS"));
}

// A conflict is settled with the copy that holds more progress, wherever it is listed.
TEST(MyServicesCloudSave, AConflictKeepsTheCopyWithMoreProgress) {
    struct Case {
        const char* name;
        int cloudComplete, cloudScore, localComplete, localScore;
        // cloudFirst sets the order in which the conflict lists the two copies, which must not
        // affect the outcome.
        bool cloudFirst, cloudWins;
    };
    // The number of finished missions decides first and the total score only breaks a tie. With 4
    // missions against 2 the cloud wins although 800 is less than 900; with 2 against 2 its 700
    // beats 600.
    const std::vector<Case> cases = {
        {"cloud further, listed first", 4, 800, 2, 900, true, true},
        {"cloud further, listed second", 4, 800, 2, 900, false, true},
        {"local further", 1, 100, 3, 50, true, false},
        {"same missions, higher cloud total", 2, 700, 2, 600, false, true},
        {"same missions, higher local total", 2, 600, 2, 700, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesGame g;
        // With a game already in the cloud no create is needed, and the save goes on to the write
        // that is answered with the conflict.
        g.client->addCloudGame("PLXSave", payloadText(c.cloudComplete, c.cloudScore));
        g.client->saveAnswer = Answer::Conflict;
        g.client->conflictCloudFirst = c.cloudFirst;
        for (int i = 0; i < c.localComplete; ++i) GV::levels[i] = 2;
        GV::scr_arr[0] = c.localScore;
        GV::scr = c.localScore;
        services().trySaveGame();
        g.settle();
        EXPECT_TRUE(g.logged("Conflict"));
        // A resolved conflict ends the save by its own path, without the success line, yet
        // saving() must still be cleared at the end.
        EXPECT_FALSE(g.logged("SAVE SUCCESS"));
        ASSERT_EQ(g.client->resolved.size(), 1u);
        EXPECT_EQ(g.client->resolved[0].first, "conflict-1");
        // The two scores differ in every case, so this one value tells which copy was sent back.
        EXPECT_EQ(payloadOf(g.client->resolved[0].second)["scr"],
                  c.cloudWins ? c.cloudScore : c.localScore);
        EXPECT_FALSE(services().saving());
    }
}
// A conflict ends only the wait for a save's answer: one that the service reports while the
// list of saved games or a new saved game is awaited leaves that request running, and the
// cloud save it belongs to is made.
TEST(MyServicesCloudSave, AConflictWhileTheListOrACreateIsAwaitedLosesNoSave) {
    struct Case {
        const char* name;
        bool cloudHasAGame;        // false: the save creates PLXSave first
        std::int64_t conflictAtMs;  // the load answers at 100 ms, the create at 200 ms
    };
    // With 100 ms per answer, 50 ms falls into the wait for the list and 150 ms into the wait for
    // the create, which runs from 100 to 200 ms.
    const std::vector<Case> cases = {
        {"during the list", true, 50},
        {"during the create", false, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesGame g;
        if (c.cloudHasAGame) g.client->addCloudGame("PLXSave", payloadText(1, 100));
        const auto listeners = g.client->listenerCount();
        // Puts the local progress ahead of the cloud copy in both measures, three missions to one
        // and 600 to 100.
        GV::levels[0] = GV::levels[1] = GV::levels[2] = 2;
        GV::scr_arr[0] = 600;
        GV::scr = 600;
        services().trySaveGame();
        // Called right after the save is asked for, so the conflict's delay and the service's
        // answers count from the same moment.
        g.client->reportConflict(c.conflictAtMs);
        g.settle();
        EXPECT_TRUE(g.logged("Conflict"));
        EXPECT_TRUE(g.logged("SAVE SUCCESS"));
        // Exactly one write: the early conflict neither cancels the save nor causes a second one.
        ASSERT_EQ(g.client->saved.size(), 1u);
        EXPECT_EQ(payloadOf(g.client->saved[0])["scr"], 600);
        EXPECT_FALSE(services().saving());
        EXPECT_EQ(g.client->listenerCount(), listeners);
        // Nothing is left waiting: the next save goes through on its own.
        GV::scr = 700;
        services().trySaveGame();
        g.settle();
        ASSERT_EQ(g.client->saved.size(), 2u);
        EXPECT_EQ(payloadOf(g.client->saved[1])["scr"], 700);
    }
}
}  // namespace
