#include <gtest/gtest.h>

#include "MissionRun.h"

// Every mission played to its end by the bot, one fixed seed each: standing by loses it, a
// sensible player wins it with time left on the clock.
class Campaign : public ::testing::TestWithParam<int> {
protected:
    static MissionResult play(BotStrategy s) {
        MissionRun::Setup setup;
        setup.mission = GetParam();
        setup.strategy = s;
        setup.seed = 1;
        setup.assetsDir = std::string(SC_SOURCE_DIR) + "/assets";
        return MissionRun::play(setup);
    }
};

TEST_P(Campaign, StandingByLosesAndASensiblePlayerWins) {
    const MissionResult idle = play(BotStrategy::Idle);
    EXPECT_EQ(idle.outcome, MissionResult::Outcome::Lost) << idle.line();
    EXPECT_EQ(idle.unitsBought, 1) << idle.line();

    const MissionResult ref = play(BotStrategy::Reference);
    EXPECT_EQ(ref.outcome, MissionResult::Outcome::Won) << ref.line();
    EXPECT_GT(ref.secondsLeft, 0) << ref.line();
    EXPECT_EQ(ref.score, 5 * ref.secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(AllMissions, Campaign, ::testing::Range(0, 20),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });
