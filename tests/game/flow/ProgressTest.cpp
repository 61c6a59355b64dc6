// What a won or lost mission records, and where the result screen leads.
#include <fstream>
#include <iterator>

#include "FlowFixture.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrMap.h"

namespace {
// Reads the whole file byte for byte; one that can't be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ProgressTest : FlowTest {
    // A level slot holds 2 for a complete mission and 1 for an open one not yet won.
    void completeMissions(std::initializer_list<int> ms) {
        for (int m : ms) GV::levels[static_cast<std::size_t>(m)] = 2;
    }
    void completeAllBut(int left) {
        for (int m = 0; m < 20; ++m) GV::levels[static_cast<std::size_t>(m)] = m == left ? 1 : 2;
    }
    // Mission m won with seconds left, then the board tapped; returns where that leads.
    std::string winAndLeave(int m, int secondsLeft) {
        h->startMission(m);
        win(secondsLeft);
        leaveResult();
        return shown();
    }
    // Picks the ids out of the recorded calls in the order they were made. The prefix with its
    // space is 18 characters, so "unlockAchievement 3" gives 3.
    std::vector<int> achievements() const {
        std::vector<int> out;
        for (const auto& c : calls)
            if (c.rfind("unlockAchievement ", 0) == 0) out.push_back(std::stoi(c.substr(18)));
        return out;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};
}  // namespace

TEST_F(ProgressTest, ALostMissionChangesNoProgressAndSavesNothing) {
    completeMissions({0, 1});
    GV::levels[2] = 1;
    GV::scr_arr[0] = 150;
    GV::save->local_save();
    // Copies, not references: a change made by the loss would otherwise change the expected values
    // with it.
    const auto levels = GV::levels, best = GV::scr_arr, settings = GV::settings;
    const std::string file = store + "/MySaveWEN03.json";
    const std::string before = fileText(file);

    h->startMission(2);
    lose();
    ASSERT_EQ(shown(), "Fail");
    h->stepSeconds(4.5);
    EXPECT_EQ(GV::levels, levels);
    EXPECT_EQ(GV::scr_arr, best);
    EXPECT_EQ(GV::settings, settings);
    EXPECT_EQ(fileText(file), before);
    EXPECT_TRUE(calls.empty());
    press("Fail.board");
    EXPECT_EQ(shown(), "Map");
    EXPECT_EQ(GV::levels, levels);
    EXPECT_EQ(fileText(file), before);
}

TEST_F(ProgressTest, TheFailBoardAnswersOnlyOnceItHasArrived) {
    h->startMission(0);
    lose();
    // The taps bracket the board's arrival: one just after 0.3 s is ignored, one about 0.6 s after
    // the loss leads to the map.
    h->stepSeconds(0.3);
    h->press("Fail.board");
    h->step(2);
    EXPECT_EQ(shown(), "Fail");
    h->stepSeconds(0.3);
    press("Fail.board");
    EXPECT_EQ(shown(), "Map");
}

TEST_F(ProgressTest, ABestScoreOnlyRises) {
    struct Case {
        int before, secondsLeft, best;
        bool cloudSave;
    };
    // Each second left is worth 5 points, so 40 seconds give 200 and 31 give 155. A score is kept
    // and sent to the cloud when it beats the stored best; an equal one is not.
    const Case cases[] = {
        {0, 40, 200, true},     // a first win
        {200, 30, 200, false},  // slower: kept
        {200, 40, 200, false},  // the same: no new record
        {150, 31, 155, true},   // faster by one second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        calls.clear();
        GV::levels[0] = c.before ? 2 : 1;
        GV::scr_arr[0] = c.before;
        h->startMission(0);
        win(c.secondsLeft);
        auto* done = dynamic_cast<ScrComplete*>(GV::SM->screen2.get());
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(GV::scr_arr[0], c.best);
        EXPECT_EQ(GV::levels[0], 2);
        EXPECT_EQ(count("trySaveGame"), c.cloudSave ? 1 : 0);
        // The wait covers 1 s before the count-up, 3 frames of 1/60 s for each second left and 0.2
        // s to spare: 40 seconds left make 1 + 2 + 0.2 = 3.2 s.
        h->stepSeconds(1.0 + c.secondsLeft * 3 / 60.0 + 0.2);
        EXPECT_EQ(done->_scrTxt->text(), std::to_string(5 * c.secondsLeft));
        EXPECT_EQ(done->_bestTxt->text(), std::to_string(c.best));
        GV::SM->free_screen();
    }
}

TEST_F(ProgressTest, TappingDuringTheCountUpStopsItWithTheScoreAlreadyKept) {
    h->startMission(0);
    win(50);
    // At 1.1 s the count-up to 250 has hardly begun; by the sum used for the best-score cases it
    // would need about 3.5 s.
    h->stepSeconds(1.1);
    press("Complete.board");
    EXPECT_EQ(shown(), "Map");
    EXPECT_EQ(GV::scr_arr[0], 250);
}

TEST_F(ProgressTest, AchievementsAtFiveTenFifteenAndTwentyMissionsAndAtATotalOf4000) {
    struct Case {
        int completeBefore;  // missions already complete (not the one won)
        int totalBefore;     // best scores of the other missions
        std::vector<int> reported;
    };
    // The mission won here is added to completeBefore, so 4 makes five complete and reports id 1.
    // A win reports each threshold reached so far, not just the new one: 9 gives ids 1 and 2. With
    // 20 seconds left the win adds 100 points, which takes 3900 to the 4000 of id 5.
    const Case cases[] = {
        {3, 0, {}},
        {4, 0, {1}},
        {9, 0, {1, 2}},
        {14, 0, {1, 2, 3}},
        {19, 0, {1, 2, 3, 4}},
        {0, 3899, {}},   // 3999 after a win of 100
        {0, 3900, {5}},  // exactly 4000
        {19, 5000, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.completeBefore) + " complete, " +
                     std::to_string(c.totalBefore) + " points");
        calls.clear();
        GV::levels = GV::initialLevels();
        GV::scr_arr.assign(40, 0);
        for (int m = 1; m <= c.completeBefore; ++m) GV::levels[static_cast<std::size_t>(m)] = 2;
        GV::scr_arr[25] = c.totalBefore;  // a slot of no episode still counts in the total
        h->startMission(0);
        win(20);
        EXPECT_EQ(achievements(), c.reported);
        GV::SM->free_screen();
    }
}

TEST_F(ProgressTest, TheTotalGoesToTheLeaderboardWhenItRisesButNotFromADevelopmentBuild) {
    h->startMission(0);
    win(40);
    EXPECT_EQ(GV::scr, 200);
    EXPECT_EQ(count("submitScore 200"), 1);
    GV::SM->free_screen();
    calls.clear();
    h->startMission(0);
    win(30);  // no new best: the total stays
    EXPECT_EQ(count("submitScore"), 0);
    GV::SM->free_screen();

    // In a development build the mission's own best is still stored, but the total stays at 200
    // instead of rising to 400, and nothing is submitted.
    GV::isDEV = true;
    GV::levels[1] = 1;
    h->startMission(1);
    win(40);
    EXPECT_EQ(GV::scr_arr[1], 200);
    EXPECT_EQ(GV::scr, 200);
    EXPECT_EQ(count("submitScore"), 0);
}

TEST_F(ProgressTest, TheFirstWinOfMissionNineOpensTheCityThroughTheSecondIntro) {
    for (int m = 0; m < 9; ++m) GV::levels[static_cast<std::size_t>(m)] = 2;
    GV::levels[9] = 1;
    EXPECT_EQ(winAndLeave(9, 30), "Intro2");
    // Slot 4 records that the city is open; a map built with it set shows the second episode's box
    // without its lock.
    EXPECT_EQ(GV::settings[4], 1);
    EXPECT_EQ(GV::episode, 1);
    EXPECT_EQ(GV::levels[10], 1);  // already open from the start
    press("Intro2.skip");
    ASSERT_EQ(shown(), "Map");
    auto* map = dynamic_cast<ScrMap*>(GV::SM->screen.get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->_state, "missions");
    EXPECT_EQ(map->_screen_missions->_num, 1);
    EXPECT_EQ(map->_btnEp_2->_lock, nullptr);
    for (const auto& b : map->_screen_missions->_btn) EXPECT_EQ(b->_texName, "btn_mission0001");

    // Won again later: straight to the map.
    EXPECT_EQ(winAndLeave(9, 35), "Map");
}

TEST_F(ProgressTest, TheEndingIsShownOnceWhicheverMissionCompletesTheCampaign) {
    // 19 is the last mission and 5 lies in the middle: what counts is that all twenty are
    // complete, not which one was won last.
    for (int last : {19, 5}) {
        SCOPED_TRACE(last);
        // The ending of the previous pass has set slot 5, which must be cleared for the ending to
        // come up again.
        GV::settings[5] = 0;
        GV::settings[4] = 1;
        completeAllBut(last);
        EXPECT_EQ(winAndLeave(last, 20), "End");
        EXPECT_EQ(GV::settings[5], 1);
        press("End.skip");
        EXPECT_EQ(shown(), "Map");
        EXPECT_EQ(winAndLeave(last, 25), "Map");
    }
    EXPECT_EQ(GV::levels[20], 1);  // mission 19's win opens a slot no episode shows
}

TEST_F(ProgressTest, AMissionNumberOutsideTheArraysNeverIndexesPastThem) {
    struct Case {
        int mission;
        std::size_t levels, scores;
    };
    // 39 is the last slot, so the one after it doesn't exist; 45 and -3 lie outside both arrays; 9
    // meets arrays of 5; 4 has a level slot but no score slot.
    const Case cases[] = {{39, 40, 40}, {45, 40, 40}, {-3, 40, 40}, {9, 5, 5}, {4, 40, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        GV::levels = GV::initialLevels();
        GV::levels.resize(c.levels);
        GV::scr_arr.assign(c.scores, 0);
        GV::settings[4] = 1;
        GV::settings[5] = 1;
        h->startMission(0);
        // Changed only after a real mission has started, so the odd number meets the handling of
        // the win and not the start of a mission.
        GV::mission = c.mission;
        win(10);
        h->stepSeconds(1.5);
        leaveResult();
        EXPECT_EQ(shown(), "Map");
        EXPECT_EQ(GV::levels.size(), c.levels);
        EXPECT_EQ(GV::scr_arr.size(), c.scores);
        // The sign is tested first because -3 cast to size_t becomes a huge number. Of these
        // cases, 39 and 4 have a level slot to check.
        if (c.mission >= 0 && static_cast<std::size_t>(c.mission) < c.levels)
            EXPECT_EQ(GV::levels[static_cast<std::size_t>(c.mission)], 2);
    }
}
