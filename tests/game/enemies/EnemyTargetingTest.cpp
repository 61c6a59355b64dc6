/*
 * Checks how enemies choose a target, fire their bursts, react to smoke and pay out when they die.
 * The tests place enemies by level code, mostly facing heroes that log their hits, advance game
 * time, then read the logs and the enemies' own state. Where a target is wanted from the start,
 * the hero is made before the enemy and no frame runs in between, so the enemy's first look
 * already finds it. Smoke, money and the enemy lists are shared state in GV.
 */
#include "EnemyWorld.h"
#include "enemies/E_1.h"
#include "enemies/E_8.h"
#include "hud/TopMenu.h"

namespace {

struct LineCase {
    int cellX;  // the rifleman stands at cellX + 18
    bool engages;
};

class TargetLine : public EnemyWorld, public ::testing::WithParamInterface<LineCase> {};

// The cases sit right on the boundary: cell 741 puts the rifleman at 759, which still engages,
// while 742 puts him at exactly 760, which does not.
TEST_P(TargetLine, OnlyEnemiesLeftOfTheLineEngage) {
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    auto e = place(1, GetParam().cellX, cellY(7));
    ASSERT_TRUE(e);
    stepMs(3000);
    EXPECT_EQ(hero->gunHits() > 0, GetParam().engages);
}

// The line is the visible left edge (0 here) + 760.
INSTANTIATE_TEST_SUITE_P(Enemies, TargetLine,
                         ::testing::Values(LineCase{741, true}, LineCase{742, false},
                                           LineCase{1000, false}));

struct PriorityCase {
    const char* name;
    int code;
    std::vector<std::pair<int, double>> heroes;  // class, x, in registration order
    int expected;                                // index of the hero that becomes the target
};

class TargetPriority : public EnemyWorld, public ::testing::WithParamInterface<PriorityCase> {};

// Class order depends on the enemy. For code 1, heroes {1, 100} and {2, 150} give index 1, because
// class 2 is preferred to class 1 although it registered later; class 3 likewise beats class 0.
// Code 9 prefers class 6 to class 0, and code 4 prefers class 5.
TEST_P(TargetPriority, EarliestHeroOfTheFirstClassWithAny) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<TestHero>> heroes;
    // Creation order is registration order, so the indices of this vector match those of the case
    // and `expected` can pick the hero directly.
    for (auto [cls, hx] : c.heroes) heroes.push_back(TestHero::make(cls, hx, GV::grY - 23));
    auto e = place(c.code, 400, cellY(7));
    ASSERT_TRUE(e);
    ASSERT_TRUE(stepUntil([&] { return e->_isAttack; }, 3000));
    EXPECT_EQ(e->liveTarget(), heroes[c.expected]);
}

INSTANTIATE_TEST_SUITE_P(Enemies, TargetPriority,
                         ::testing::Values(
                             // The earliest registered of the class, not the nearest.
                             PriorityCase{"earliest_of_class", 1, {{0, 50}, {0, 240}, {1, 245}}, 0},
                             PriorityCase{"earliest_even_when_farther", 1, {{0, 240}, {0, 50}}, 0},
                             PriorityCase{
                                 "class_order_beats_registration", 1, {{1, 100}, {2, 150}}, 1},
                             PriorityCase{"vehicles_first", 1, {{0, 100}, {3, 50}}, 1},
                             PriorityCase{"bunker_prefers_tanks", 9, {{0, 100}, {6, 150}}, 1},
                             PriorityCase{"car_prefers_helicopters", 4, {{0, 100}, {5, 150}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWorld, NoEngagementDuringSmoke) {
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    auto e = place(1, 400, cellY(7));
    // Raised before the first frame, so no aim can have started yet.
    GV::_isFog = true;
    stepMs(3000);
    EXPECT_FALSE(e->_isAttack);
    EXPECT_EQ(hero->gunHits(), 0);
    GV::_isFog = false;
    EXPECT_TRUE(stepUntil([&] { return hero->gunHits() > 0; }, 1000));
}

// What the smoke button does to the enemies.
void smokeStarts() {
    GV::_isFog = true;
    // The flag is already up here, so a stopped enemy meets the smoke on its next look instead of
    // engaging again.
    for (auto& o : GV::game->enemies.objects) std::dynamic_pointer_cast<EnBase>(o)->stop_attack();
}

TEST_F(EnemyWorld, SmokeCutsABurstAndTheRestFollowsAFreshAim) {
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    auto e = place(1, 400, cellY(7));
    ASSERT_TRUE(stepUntil([&] { return hero->gunHits() == 1; }));
    smokeStarts();
    EXPECT_FALSE(e->_isAttack);
    // A full burst is three shots, so one fired leaves two.
    EXPECT_EQ(e->_numShot, 2);  // kept, no reload started

    stepMs(2000);
    EXPECT_EQ(hero->gunHits(), 1);
    GV::_isFog = false;
    const int smokeEnd = GV::real_time;

    ASSERT_TRUE(stepUntil([&] { return e->_isAttack; }, 500));
    EXPECT_EQ(e->_state, "aim");
    // One hit before the smoke plus the two kept shots makes three; hits[1] is therefore the first
    // shot after it cleared.
    ASSERT_TRUE(stepUntil([&] { return hero->gunHits() == 3; }, 2000));
    EXPECT_GE(hero->hits[1].time - smokeEnd, 300);  // the fresh aim
    EXPECT_GE(hero->hits[2].time - hero->hits[1].time, 300);
    ASSERT_TRUE(stepUntil([&] { return !e->_isAttack; }, 1000));
    EXPECT_EQ(e->_numShot, 3);
    EXPECT_GT(e->_aTime - GV::real_time, 1000);  // the 1600-ms reload
    // Over 1000 ms of reload remain, so no fourth shot may fall in this wait.
    stepMs(1000);
    EXPECT_EQ(hero->gunHits(), 3);
}

TEST_F(EnemyWorld, TargetFreedDuringTheAimEndsWithoutShotOrReload) {
    auto first = TestHero::make(0, 100, GV::grY - 23);
    auto e = std::dynamic_pointer_cast<E_8>(place(7, 400, cellY(7)));
    ASSERT_TRUE(stepUntil([&] { return e->_isAttack; }));
    first->free();
    step();
    EXPECT_FALSE(e->_isAttack);
    // The burst is still full and the next wait short: an abandoned aim costs neither ammunition
    // nor a reload.
    EXPECT_EQ(e->_numShot, 5);
    EXPECT_LT(e->_aTime - GV::real_time, 400);

    // The next hero gets the whole burst.
    auto second = TestHero::make(0, 120, GV::grY - 23);
    ASSERT_TRUE(stepUntil([&] { return second->gunHits() == 5; }, 4000));
    EXPECT_EQ(first->gunHits(), 0);
}

TEST_F(EnemyWorld, TargetKilledByTheBurstIsLetGo) {
    // 7 per shot: the third shot kills a hero of 20 life.
    auto weak = TestHero::make(0, 100, GV::grY - 23, 20);
    auto e = place(1, 400, cellY(7));
    ASSERT_TRUE(stepUntil([&] { return weak->_isFree; }, 4000));
    // Gives the enemy frames in which to drop the dead target; a further shot would also show up
    // in the hit count.
    step(2);
    EXPECT_FALSE(e->_isAttack);
    EXPECT_FALSE(e->liveTarget());
    EXPECT_EQ(weak->gunHits(), 3);
}

struct KillCase {
    int code;
    int cls;
    int reward;
};

class KillReward : public EnemyWorld, public ::testing::WithParamInterface<KillCase> {};

// Two deadly hits in one frame: one death, one reward, out of every list.
TEST_P(KillReward, PaidOnceWhenKilledTwice) {
    auto e = place(GetParam().code, 400, cellY(7));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->_index, GetParam().cls);
    // One entry now means that the empty list checked below proves removal.
    ASSERT_EQ(GV::en_arr[GetParam().cls].size(), 1u);
    const int before = GV::mon;
    // No frame runs between these hits. `e` keeps the object alive once the first hit has taken it
    // out of the lists, so the other two reach an enemy that is already dead and must change
    // nothing.
    e->machinegun(100000);
    e->explosion(100000);
    e->machinegun(1);
    EXPECT_TRUE(e->_isFree);
    EXPECT_EQ(GV::mon - before, GetParam().reward);
    EXPECT_TRUE(GV::en_arr[GetParam().cls].empty());
    EXPECT_EQ(GV::game->enemies.length(), 0);
    EXPECT_EQ(e->parent(), nullptr);
    step(5);  // the wreckage plays out
    EXPECT_EQ(GV::mon - before, GetParam().reward);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, KillReward,
    ::testing::Values(KillCase{1, 0, 25}, KillCase{2, 1, 30}, KillCase{3, 2, 50},
                      KillCase{4, 3, 50}, KillCase{5, 3, 10}, KillCase{6, 2, 10},
                      KillCase{7, 0, 50}, KillCase{8, 4, 70}, KillCase{9, 2, 60},
                      KillCase{10, 5, 50}, KillCase{11, 4, 70}, KillCase{12, 3, 80},
                      KillCase{13, 3, 80}, KillCase{14, 2, 30}, KillCase{15, 6, 40}));

TEST_F(EnemyWorld, EnemiesFreedAtTheMissionEndPayNothing) {
    for (int code : {1, 4, 6, 8, 15}) place(code, 300 + 60 * code, cellY(7));
    const int before = GV::mon;
    // Enemies leave here without a killing hit, so the lists must empty while the money stays put.
    GV::game->free_level();
    EXPECT_EQ(GV::mon, before);
    for (auto& list : GV::en_arr) EXPECT_TRUE(list.empty());
    EXPECT_EQ(GV::game->enemies.length(), 0);
}

}  // namespace
