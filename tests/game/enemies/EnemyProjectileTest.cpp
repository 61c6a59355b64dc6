/*
 * Flies enemy rockets, shells and mines against test heroes and checks where they go off, whom
 * they hurt and by how much. A test makes its heroes and a weapon, advances the game clock through
 * the EnemyWorld fixture until the weapon sets _isFree, then reads the hits recorded on the
 * heroes. Hero class and creation order matter as well as position, since they can decide who is
 * chosen or hurt.
 */
#include "EnemyWorld.h"
#include "enemies/ERocket.h"
#include "enemies/ERocketJeep.h"
#include "enemies/ETankBullet.h"
#include "enemies/GrMine.h"
#include "enemies/Mine.h"
#include "enemies/SystMine.h"

namespace {

// One hero of every class 0..6 standing on the same spot.
std::vector<std::shared_ptr<TestHero>> squad(double x, double y) {
    std::vector<std::shared_ptr<TestHero>> all;
    // The index doubles as the class, so heroes[cls] and the per-class damage lists line up with
    // this vector without a lookup.
    for (int cls = 0; cls < 7; ++cls) all.push_back(TestHero::make(cls, x, y));
    return all;
}

// Keeps one inner list per hero: {} means not hit, {0} means hit for nothing, and {30, 30} would
// mean hit twice.
std::vector<std::vector<int>> damages(const std::vector<std::shared_ptr<TestHero>>& heroes) {
    std::vector<std::vector<int>> d;
    for (auto& h : heroes) d.push_back(h->blastDamages());
    return d;
}

TEST_F(EnemyWorld, RocketHurtsOnlyTheClassItWasAimedAt) {
    for (int aimed : {0, 6}) {
        // Seven heroes on one spot rule out position as the reason for a hit and leave the class
        // to decide.
        auto heroes = squad(200, GV::grY - 30);
        auto rocket = ERocket::make(500, 150, 200, GV::grY - 30, aimed);
        stepMs(900);
        EXPECT_FALSE(rocket->_isFree);  // a second of flight
        ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 300));
        EXPECT_NEAR(rocket->x, 200, 1e-6);
        for (int cls = 0; cls < 7; ++cls) {
            EXPECT_EQ(heroes[cls]->blastDamages(),
                      cls == aimed ? std::vector<int>{100} : std::vector<int>{})
                << "aimed " << aimed << " class " << cls;
        }
        // Without this the first squad would still stand on the spot when the second rocket
        // arrives.
        for (auto& h : heroes) h->free();
    }
}

TEST_F(EnemyWorld, RocketAimedAwayFromEveryoneHurtsNobody) {
    auto heroes = squad(200, GV::grY - 30);
    // The rocket bursts at x 400, 200 pixels to the right of the squad, so even the class 0 hero
    // it is aimed at is out of reach.
    auto rocket = ERocket::make(500, 150, 400, GV::grY - 30, 0);
    ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 1200));
    for (auto& h : heroes) EXPECT_TRUE(h->hits.empty());
}

struct MineCase {
    bool salvo;
    std::vector<int> byClass;  // damage to a hero of class 0..6
};

class MineBlast : public EnemyWorld, public ::testing::WithParamInterface<MineCase> {};

// Each hero whose box overlaps the landed mine gets the damage of its class; 0 is still a hit.
TEST_P(MineBlast, DamageByTheClassOfEachHeroHit) {
    auto heroes = squad(300, GV::grY - 23);
    auto far = TestHero::make(0, 80, GV::grY - 23);
    std::shared_ptr<Mine> mine = GetParam().salvo ? SystMine::make(450, GV::grY - 60, 300)
                                                  : Mine::make(450, GV::grY - 60, 300, 3);
    // Thirty steps put the mine in mid-flight; if it had already landed, the check that it holds
    // its position would prove nothing.
    step(30);
    GV::tweens->pauseAll();  // the flight freezes with the pause
    const double x = mine->x, y = mine->y;
    step(60);
    EXPECT_EQ(mine->x, x);
    EXPECT_EQ(mine->y, y);
    GV::tweens->resumeAll();

    ASSERT_TRUE(stepUntil([&] { return mine->_isFree; }, 2000));
    EXPECT_NEAR(mine->x, 300, 1e-6);
    EXPECT_NEAR(mine->y, GV::grY, 1e-6);
    std::vector<std::vector<int>> expected;
    // Wraps the damage in a list of its own, so class 5 in the salvo row expects {0}: one recorded
    // hit worth nothing, not a miss.
    for (int d : GetParam().byClass) expected.push_back({d});
    EXPECT_EQ(damages(heroes), expected);
    EXPECT_TRUE(far->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Enemies, MineBlast,
                         ::testing::Values(MineCase{false, {30, 30, 30, 30, 30, 30, 30}},
                                           MineCase{true, {30, 30, 30, 50, 50, 0, 200}}));

TEST_F(EnemyWorld, MineFlightRisesToTheApexFirst) {
    auto mine = Mine::make(450, GV::grY - 60, 300, 0);
    // y grows downwards, so the highest point of the flight is the smallest y; the huge start
    // value lets the first sample replace it.
    double top = 1e9;
    while (!mine->_isFree && GV::real_time < 3000) {
        step();
        top = std::min<double>(top, mine->y);
    }
    // The height is sampled once per step, so a peak between two steps is not seen exactly; hence
    // the tolerance of 2.
    EXPECT_NEAR(top, 100, 2);
}

// expected is an index into heroes, not a class. For class_before_position it is 2: class 0 is
// searched ahead of class 1, so the hero at 200 is passed over, and among class 0 the one at 120
// beats 80 and 90.
struct JeepCase {
    const char* name;
    std::vector<std::pair<int, double>> heroes;  // class, x
    int expected;                                // -1: none
};

class JeepSearch : public EnemyWorld, public ::testing::WithParamInterface<JeepCase> {};

TEST_P(JeepSearch, RightmostOfTheFirstClassWithAny) {
    std::vector<std::shared_ptr<TestHero>> heroes;
    for (auto [cls, hx] : GetParam().heroes)
        heroes.push_back(TestHero::make(cls, hx, GV::grY - 23));
    auto rocket = ERocketJeep::make(600, 200, -1.8);
    rocket->find_target();
    if (GetParam().expected < 0) {
        EXPECT_FALSE(rocket->hasTarget());
        EXPECT_FALSE(rocket->_isEnd);
    } else {
        EXPECT_EQ(rocket->_en.lock(), heroes[GetParam().expected]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, JeepSearch,
    ::testing::Values(
        // The running best is a whole pixel: 100.3 beats the best of 100 that 100.7 left.
        JeepCase{"same_pixel_later_wins", {{3, 100.7}, {3, 100.3}}, 1},
        JeepCase{"larger_later_wins", {{3, 100.3}, {3, 100.7}}, 1},
        JeepCase{"smaller_later_loses", {{3, 101.2}, {3, 100.9}}, 0},
        JeepCase{"class_before_position", {{0, 80}, {1, 200}, {0, 120}, {0, 90}}, 2},
        JeepCase{"helicopter_before_tank", {{6, 200}, {5, 40}}, 1}, JeepCase{"nobody", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct HomingCase {
    int cls;
    int damage;
};

class JeepHoming : public EnemyWorld, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(JeepHoming, ReachesItsTargetAndHurtsOnlyIt) {
    auto target = TestHero::make(GetParam().cls, 200, GV::grY - 23);
    auto beside = TestHero::make(0, 215, GV::grY - 23);  // last in the search order
    auto rocket = ERocketJeep::make(450, GV::grY - 70, -1.8);
    ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 5000));
    EXPECT_EQ(target->blastDamages(), std::vector<int>{GetParam().damage});
    // This hero stands 15 pixels from the target and is still unhurt: the damage goes to the
    // chased hero, not to an area.
    EXPECT_TRUE(beside->hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Enemies, JeepHoming,
                         ::testing::Values(HomingCase{3, 100}, HomingCase{5, 100},
                                           HomingCase{6, 200}));

TEST_F(EnemyWorld, JeepRocketFallsWhenItsTargetIsGone) {
    auto target = TestHero::make(3, 150, GV::grY - 23);
    auto other = TestHero::make(0, 160, GV::grY - 23);
    auto rocket = ERocketJeep::make(600, 100, -1.8);
    step(3);
    ASSERT_EQ(rocket->_en.lock(), target);
    // The test's own shared pointer keeps the hero object alive, so _en can still be locked; the
    // rocket has to react to the hero being freed, not to an expired pointer.
    target->free();
    ASSERT_TRUE(stepUntil([&] { return rocket->_isEnd; }, 200));
    ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 3000));
    EXPECT_GT(rocket->y, GV::grY);
    EXPECT_GT(rocket->x, 300);  // it fell, it did not go on to the other hero
    EXPECT_TRUE(other->hits.empty());
}

// With no hero to home on it would steer into the ground for ever; it goes off there instead.
TEST_F(EnemyWorld, JeepRocketWithNobodyToChaseGoesOffInTheGround) {
    auto rocket = ERocketJeep::make(600, GV::grY - 60, -1.8);
    ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 3000));
    EXPECT_GT(rocket->y, GV::grY);
    EXPECT_LT(rocket->y, GV::grY + 10);
    EXPECT_TRUE(GV::game->isShaking());
}

TEST_F(EnemyWorld, TankShellHitsEveryHeroNearItOnce) {
    auto a = TestHero::make(0, 270, GV::grY - 23);
    auto b = TestHero::make(6, 290, GV::grY + 10);
    auto behind = TestHero::make(1, 150, GV::grY - 23);
    auto shell = ETankBullet::make(300, GV::grY - 23, a);
    step();
    EXPECT_TRUE(shell->_isFree);
    // One hero is 30 pixels from the shell's start and the other 10, and they differ in class, yet
    // both take the full 200.
    EXPECT_EQ(a->blastDamages(), std::vector<int>{200});
    EXPECT_EQ(b->blastDamages(), std::vector<int>{200});
    step(20);
    EXPECT_TRUE(behind->hits.empty());
}

TEST_F(EnemyWorld, TankShellFliesOnPastAFreedTarget) {
    auto target = TestHero::make(3, 300, GV::grY - 23);
    auto next = TestHero::make(0, 100, GV::grY - 23);
    auto shell = ETankBullet::make(600, GV::grY - 23, target);
    // Freed before the first step, so the shell passes x 300 without a hit and bursts at the hero
    // at 100.
    target->free();
    ASSERT_TRUE(stepUntil([&] { return shell->_isFree; }, 2000));
    EXPECT_EQ(next->blastDamages(), std::vector<int>{200});
}

TEST_F(EnemyWorld, GroundMineHurtsOnlyTheFirstHeroOnIt) {
    auto mine = GrMine::make(300);
    auto first = TestHero::make(3, 295, GV::grY - 23);
    auto second = TestHero::make(0, 300, GV::grY - 23);
    step();
    EXPECT_TRUE(mine->_isFree);
    // The first hero is 5 pixels off while the second stands exactly on the mine, so nearness does
    // not choose the victim.
    EXPECT_EQ(first->blastDamages(), std::vector<int>{500});
    EXPECT_TRUE(second->hits.empty());
    EXPECT_TRUE(GV::game->isShaking());
}

TEST_F(EnemyWorld, GroundMineLiesStillWhileNobodyTouchesIt) {
    auto mine = GrMine::make(300);
    auto hero = TestHero::make(0, 200, GV::grY - 23);
    stepMs(1000);
    EXPECT_FALSE(mine->_isFree);
    EXPECT_TRUE(hero->hits.empty());
}

// The mine lies at 100 on the stage and so at 100 + stageX in the view: -150 gives -50 and it
// stays, -150.5 gives -50.5 and it is freed. The limit itself still counts as inside.
struct ScrollCase {
    double stageX;
    bool freed;
};

class GroundMineScroll : public EnemyWorld, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(GroundMineScroll, FreedWithoutBlastOnceFarLeftOfTheView) {
    auto mine = GrMine::make(100);
    GV::game->_stage->x = GetParam().stageX;
    mine->update();
    EXPECT_EQ(mine->_isFree, GetParam().freed);
    EXPECT_FALSE(GV::game->isShaking());
}

INSTANTIATE_TEST_SUITE_P(Enemies, GroundMineScroll,
                         ::testing::Values(ScrollCase{0, false}, ScrollCase{-150, false},
                                           ScrollCase{-150.5, true}, ScrollCase{-400, true}));

TEST_F(EnemyWorld, WeaponsFreeOnceAndLeaveTheirLists) {
    auto rocket = ERocket::make(500, 150, 200, 200, 0);
    auto jeep = ERocketJeep::make(500, 150, -1.8);
    auto shell = ETankBullet::make(500, 150, nullptr);
    auto mine = Mine::make(500, 150, 300, 0);
    auto ground = GrMine::make(300);
    // Taken once the five weapons are registered. Ten free() calls must lower it by five, because
    // a second call on the same weapon must remove nothing more.
    const int before = GV::game->objs.length();
    for (int twice = 0; twice < 2; ++twice) {
        rocket->free();
        jeep->free();
        shell->free();
        mine->free();
        ground->free();
    }
    EXPECT_EQ(GV::game->objs.length(), before - 5);
    EXPECT_EQ(rocket->parent(), nullptr);
    EXPECT_EQ(ground->parent(), nullptr);
    stepMs(2000);  // no tween completion reaches a freed weapon
}

}  // namespace
