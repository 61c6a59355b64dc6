/*
 * Checks how frame times become whole fixed steps and how steps become milliseconds. A GameLoop
 * carries its remainder between stepsFor calls, so a case's frames are fed in order to one fresh
 * loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime/Clock.h"
#include "engine/runtime/GameLoop.h"

using namespace eng;

namespace {

TEST(GameLoop, StepsFollowRealTime) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // seconds per display frame
        int steps;                   // total steps they give
    };
    const double s = GameLoop::kStepSeconds;
    // Two frames of 0.6 step make 1.2, so one step is given. The negative and NaN readings must
    // add nothing: the full step after each still gives exactly one.
    const Case cases[] = {
        {"60 Hz display", std::vector<double>(600, 1.0 / 60), 600},
        {"144 Hz display", std::vector<double>(1440, 1.0 / 144), 600},
        {"30 Hz display", std::vector<double>(300, 1.0 / 30), 600},
        {"just short of a step", {s * 0.999}, 0},
        {"remainders add up", {s * 0.6, s * 0.6}, 1},
        {"clock went back", {-1.0, s}, 1},
        {"bad reading", {std::numeric_limits<double>::quiet_NaN(), s}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameLoop loop;
        int total = 0;
        for (double f : k.frames) total += loop.stepsFor(f);
        EXPECT_EQ(total, k.steps);
    }
}

TEST(GameLoop, ExactDisplayRateIsOneStepEveryFrame) {
    GameLoop loop;
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(loop.stepsFor(1.0 / 60), 1) << "frame " << i;
}

TEST(GameLoop, StallIsClampedAndNotReplayed) {
    GameLoop loop(4);
    // Ten seconds hold 600 steps; four are given and the rest dropped.
    EXPECT_EQ(loop.stepsFor(10.0), 4);
    EXPECT_LT(loop.accumulator(), GameLoop::kStepSeconds);
    EXPECT_EQ(loop.stepsFor(1.0 / 60), 1) << "no burst after the stall";
    EXPECT_EQ(loop.stepsFor(4 * GameLoop::kStepSeconds), 4) << "exactly the limit is kept";
}

TEST(StepClock, SixtyStepsAreOneSecond) {
    StepClock c;
    std::int64_t last = 0;
    for (int i = 1; i <= 120; ++i) {
        c.step();
        // A step is 16.67 ms, so whole milliseconds alternate between 16 and 17 without drifting
        // from 2000.
        EXPECT_GE(c.now() - last, 16);
        EXPECT_LE(c.now() - last, 17);
        last = c.now();
    }
    EXPECT_EQ(c.now(), 2000);
}

}  // namespace
