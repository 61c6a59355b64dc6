/*
 * Runs a game frame by frame through Harness and checks the order in which its lists update, when
 * the clock moves, what ending a level clears, how the layers stack and how the stage shakes. Each
 * test builds its own Harness, acts on the Game it holds, steps it, then reads the result from
 * Game and the shared GV state. Probe objects placed in the lists report back through a log owned
 * by the test, while shakeTrace gathers the stage's positions for the shake tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GV.h"
#include "core/Game.h"
#include "hud/TopMenu.h"
#include "support/Harness.h"

namespace {
// A list member that logs its updates and the game clock it saw.
struct Probe : IGameObject {
    Probe(ObjectController& l, std::string n, std::vector<std::string>& log)
        : list(l), name(std::move(n)), log(log) {}
    ObjectController& list;
    std::string name;
    // Held by reference so that probes in different lists write to one log, which then shows the
    // order between the lists.
    std::vector<std::string>& log;
    std::vector<int> seen;
    bool _isFree = false;
    void update() override {
        log.push_back(name);
        seen.push_back(GV::real_time);
    }
    void free() override {
        if (_isFree) return;
        // Set before leaving the list, so a repeated call returns at once. Removal comes last
        // because the list may hold the only share of the probe.
        _isFree = true;
        list.remove(this);
    }
};

TEST(GameLoop, ListsUpdateInOrderAndSeeTheLastFramesClock) {
    Harness h;
    h.startMission(0);
    Game& g = h.game();
    std::vector<std::string> log;
    auto e = std::make_shared<Probe>(g.effects, "effects", log);
    auto o = std::make_shared<Probe>(g.objs, "objs", log);
    auto n = std::make_shared<Probe>(g.enemies, "enemies", log);
    auto p = std::make_shared<Probe>(g.heroes, "heroes", log);
    g.effects.add(e);
    g.objs.add(o);
    g.enemies.add(n);
    g.heroes.add(p);
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"effects", "objs", "enemies", "heroes"}));
    const int after1 = GV::real_time;
    h.step(1);
    ASSERT_EQ(p->seen.size(), 2u);
    // The second update still reads the value the first step ended with, so the clock moves on
    // only after the lists have run.
    EXPECT_EQ(p->seen[1], after1);
    EXPECT_GT(GV::real_time, after1);
}

TEST(GameLoop, PausedTimeNeverCounts) {
    Harness h;
    h.startMission(0);
    h.step(60);
    const int before = GV::real_time;
    // Sixty steps make about one second, roughly 16.7 ms each, which is where the limit of 17
    // below comes from.
    EXPECT_NEAR(before, 1000, 20);
    const double animated = GV::animationClock->elapsedTime();
    GV::isPlay = false;
    h.stepSeconds(10);
    EXPECT_EQ(GV::real_time, before);
    EXPECT_DOUBLE_EQ(GV::animationClock->elapsedTime(), animated);
    GV::isPlay = true;
    h.step(1);
    EXPECT_GT(GV::real_time, before);
    // Ten paused seconds must not arrive as a backlog: the first step after resuming adds one
    // frame's time at most.
    EXPECT_LE(GV::real_time, before + 17);
}

TEST(GameLoop, FreeLevelHidesTheBattlefieldAndEmptiesTheLists) {
    Harness h;
    Game& g = h.game();
    g.free_level();  // no mission: harmless
    EXPECT_FALSE(GV::isPlay);
    h.startMission(0);
    EXPECT_TRUE(GV::isPlay);
    EXPECT_TRUE(g._stage->visible);
    EXPECT_TRUE(g._back->visible);
    EXPECT_TRUE(GV::TM->visible);
    std::vector<std::string> log;
    // The list gets the only share of each probe, and each leaves through its own free().
    for (int i = 0; i < 3; ++i) g.objs.add(std::make_shared<Probe>(g.objs, "o", log));
    // Moved off zero so that the reset checked below can be seen.
    g._stage->x = -420;
    g.free_level();
    EXPECT_FALSE(GV::isPlay);
    EXPECT_EQ(g.objs.length(), 0);
    EXPECT_EQ(g.heroes.length(), 0);
    EXPECT_EQ(g.enemies.length(), 0);
    EXPECT_EQ(g._stage->x, 0);
    EXPECT_FALSE(g._stage->visible);
    EXPECT_FALSE(g._back->visible);
    EXPECT_FALSE(GV::TM->visible);
    for (const auto& l : GV::her_arr) EXPECT_TRUE(l.empty());
    for (const auto& l : GV::en_arr) EXPECT_TRUE(l.empty());
}

TEST(GameLoop, LayersAreTheStagesChildrenBackToFront) {
    Harness h;
    Game& g = h.game();
    ASSERT_EQ(g._stage->numChildren(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g._stage->getChildAt(i), &g.layer(i));
    EXPECT_FALSE(g._stage->touchable);
    EXPECT_LT(g.getChildIndex(g._back.get()), g.getChildIndex(g._stage.get()));
    EXPECT_LT(g.getChildIndex(g._stage.get()), g.getChildIndex(GV::TM));
}

// The stage's y for each frame until the shake ends (or a limit).
std::vector<double> shakeTrace(Harness& h, std::function<void(int)> atFrame = nullptr) {
    std::vector<double> ys;
    // The limit makes a shake that never ends give 60 entries and fail the size checks instead of
    // hanging.
    for (int f = 0; f < 60; ++f) {
        // Runs before the step, so a request made at f == 1 comes after exactly one step.
        if (atFrame) atFrame(f);
        h.step(1);
        ys.push_back(h.game()._stage->y);
        if (!h.game().isShaking()) break;
    }
    return ys;
}

TEST(Shake, TwentyFiveStepsThenRest) {
    Harness h;
    h.game().shake();
    const auto ys = shakeTrace(h);
    ASSERT_EQ(ys.size(), 25u);
    EXPECT_DOUBLE_EQ(ys[0], 0);  // sin 0
    // The second step gives about 4.04, the sine of 1 scaled by 4.8.
    EXPECT_NEAR(ys[1], std::sin(1.0) * 4.8, 1e-9);
    EXPECT_EQ(ys.back(), 0);
    EXPECT_FALSE(h.game().isShaking());
}

TEST(Shake, ARequestDuringTheShakeIsIgnored) {
    Harness h;
    h.game().shake();
    const auto ys = shakeTrace(h, [&](int f) {
        if (f == 10) h.game().shake();
    });
    EXPECT_EQ(ys.size(), 25u);
    EXPECT_EQ(h.game()._stage->y, 0);
}

TEST(Shake, ARequestRightAfterTheFirstStepRestarts) {
    Harness h;
    h.game().shake();
    const auto ys = shakeTrace(h, [&](int f) {
        if (f == 1) h.game().shake();  // the first step left y at 0
    });
    // One step before the new request plus a full run of 25.
    EXPECT_EQ(ys.size(), 26u);
}

TEST(Shake, RunsWhileTheGameIsPaused) {
    Harness h;
    GV::isPlay = false;
    h.game().shake();
    EXPECT_EQ(shakeTrace(h).size(), 25u);
}
}  // namespace
