#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "MissionRun.h"

namespace {

// Seeds every mission is played with; each is a different battle.
constexpr std::uint64_t kSeeds[] = {1, 2};
// Buying the cheapest unit again and again is the lesson of the first missions only.
constexpr int kLastMissionForTheCheapestUnit = 1;

MissionResult play(int mission, BotStrategy s, std::uint64_t seed, const std::string& withheld = {},
                   int screenW = 760, int screenH = 500) {
    MissionRun::Setup setup;
    setup.mission = mission;
    setup.strategy = s;
    setup.seed = seed;
    setup.withheld = withheld;
    setup.screenW = screenW;
    setup.screenH = screenH;
    setup.assetsDir = std::string(SC_SOURCE_DIR) + "/assets";
    return MissionRun::play(setup);
}

}  // namespace

// Every mission played to its end by the bot: standing by loses it, buying the cheapest unit
// whenever the money allows wins the first two missions and no later one, and a sensible player
// wins every one with time left on the clock.
class Campaign : public ::testing::TestWithParam<int> {};

TEST_P(Campaign, StandingByLosesTheCheapestUnitWinsOnlyAtFirstASensiblePlayerWins) {
    const int mission = GetParam();
    for (const std::uint64_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MissionResult idle = play(mission, BotStrategy::Idle, seed);
        EXPECT_EQ(idle.outcome, MissionResult::Outcome::Lost) << idle.line();
        EXPECT_EQ(idle.unitsBought, 1) << idle.line();

        const MissionResult spam = play(mission, BotStrategy::Spam, seed);
        EXPECT_EQ(spam.outcome, mission <= kLastMissionForTheCheapestUnit
                                    ? MissionResult::Outcome::Won
                                    : MissionResult::Outcome::Lost)
            << spam.line();
        // Only the cheapest unit on the bar, the Assault, ever.
        EXPECT_EQ(spam.bought[0], spam.unitsBought) << spam.line();
        EXPECT_GT(spam.unitsBought, 1) << spam.line();

        const MissionResult ref = play(mission, BotStrategy::Reference, seed);
        EXPECT_EQ(ref.outcome, MissionResult::Outcome::Won) << ref.line();
        EXPECT_GT(ref.secondsLeft, 0) << ref.line();
        EXPECT_EQ(ref.score, 5 * ref.secondsLeft);
    }
}

// A 19.5:9 phone sees more of the field than the design area: the mission is still lost by
// standing by and won by playing, to its last enemy.
TEST_P(Campaign, OnAWidePhoneStandingByLosesAndASensiblePlayerWins) {
    const int mission = GetParam();
    const MissionResult idle = play(mission, BotStrategy::Idle, 1, {}, 2340, 1080);
    EXPECT_EQ(idle.outcome, MissionResult::Outcome::Lost) << idle.line();
    const MissionResult ref = play(mission, BotStrategy::Reference, 1, {}, 2340, 1080);
    EXPECT_EQ(ref.outcome, MissionResult::Outcome::Won) << ref.line();
    EXPECT_GT(ref.secondsLeft, 0) << ref.line();
}

INSTANTIATE_TEST_SUITE_P(AllMissions, Campaign, ::testing::Range(0, 20),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

// Missions 2 to 5 each ask for what their unit card opens. The sensible player reaches for it,
// and where the mission is built around it, the same player without it (the button never
// pressed) does worse: loses, or at least wins with less time left.
struct Lesson {
    int mission;
    const char* button;  // the top-bar button the unit card opens
    bool unit;           // a unit button (else a support strike)
    int index;           // unit class or support number
    enum { Loses, LosesOrSlower, Helps } without;
};

const Lesson kLessons[] = {
    {2, "unit2", true, 2, Lesson::Loses},              // grenadiers against fortifications
    {3, "support0", false, 0, Lesson::LosesOrSlower},  // smoke against a massed push
    {4, "unit3", true, 3, Lesson::Loses},              // the armoured vehicle against armour
    {5, "support1", false, 1, Lesson::Helps},          // adrenaline in a long fight
};

void PrintTo(const Lesson& l, std::ostream* os) { *os << "mission " << l.mission << ", " << l.button; }

class CampaignLesson : public ::testing::TestWithParam<Lesson> {};

TEST_P(CampaignLesson, TheSensiblePlayerUsesTheNewToolAndNeedsIt) {
    const Lesson& l = GetParam();
    auto used = [&](const MissionResult& r) {
        return l.unit ? r.bought[std::size_t(l.index)] : r.struck[std::size_t(l.index)];
    };
    for (const std::uint64_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MissionResult with = play(l.mission, BotStrategy::Reference, seed);
        ASSERT_EQ(with.outcome, MissionResult::Outcome::Won) << with.line();
        EXPECT_GT(used(with), 0) << with.line();

        const MissionResult without = play(l.mission, BotStrategy::Reference, seed, l.button);
        ASSERT_NE(without.outcome, MissionResult::Outcome::Error) << without.error;
        EXPECT_EQ(used(without), 0) << "a withheld button was pressed: " << without.line();
        if (l.without == Lesson::Loses) {
            EXPECT_EQ(without.outcome, MissionResult::Outcome::Lost) << without.line();
        } else if (l.without == Lesson::LosesOrSlower) {
            EXPECT_TRUE(without.outcome == MissionResult::Outcome::Lost ||
                        without.secondsLeft < with.secondsLeft)
                << "with: " << with.line() << "\nwithout: " << without.line();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MissionsTwoToFive, CampaignLesson, ::testing::ValuesIn(kLessons),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });
