/*
 * Places enemies from level codes or directly and checks where they stand, when they engage, what
 * they fire and what they spawn. Tables hold the expected figures per code or hero class; the
 * tests advance the clock through the EnemyWorld fixture until a shot, hit or trooper appears, and
 * compare GV::real_time stamps with a little slack for the step length. Enemies, projectiles and
 * effects are read from the lists in GV::game. The last suite replays the random generator from a
 * fixed seed instead.
 */
#include "EnemyWorld.h"
#include "core/Amath.h"
#include "effects/GravityObj.h"
#include "enemies/ERocket.h"
#include "enemies/ERocketJeep.h"
#include "enemies/ETankBullet.h"
#include "enemies/E_12.h"
#include "enemies/E_13.h"
#include "enemies/E_6.h"
#include "enemies/E_7.h"
#include "enemies/GrMine.h"
#include "enemies/Mine.h"
#include "enemies/SystMine.h"
#include "engine/assets/AssetManager.h"

namespace {

// Adds up the shots in flight over four weapon types. Ground mines are left out: they are laid by
// a level code, not fired.
int projectiles() {
    const auto& objs = GV::game->objs;
    return EnemyWorld::count<ERocket>(objs) + EnemyWorld::count<ERocketJeep>(objs) +
           EnemyWorld::count<ETankBullet>(objs) + EnemyWorld::count<Mine>(objs);
}

int half(const char* picture) {
    // Half is cut to a whole pixel, so a picture 45 high gives 22, and the heights expected below
    // are whole numbers too.
    return static_cast<int>(GV::assets->getTextures(picture).front()->height / 2);
}

enum class Stand { Cell, Fort, Ground, Building, Air };

// A level code is not the number in the type's name: code 6 makes an E_7 and code 15 an E_16. dx
// is measured from the cell's corner.
struct PlaceCase {
    int code;
    const char* kind;
    int dx;
    Stand stand;
    const char* picture;  // whose half height sets the height
};

class Placement : public EnemyWorld, public ::testing::WithParamInterface<PlaceCase> {};

// Soldiers and fortifications keep their cell's row; vehicles and buildings stand on the ground
// line from any row.
TEST_P(Placement, FromTheCellCorner) {
    const auto& c = GetParam();
    // Two rows tell apart the kinds that follow their cell from those tied to the ground line;
    // with one row a wrong rule could match by coincidence.
    for (int row : {7, 3}) {
        const int cx = 210, cy = cellY(row);
        auto e = place(c.code, cx, cy);
        ASSERT_TRUE(e) << "row " << row;
        int y = 0;
        switch (c.stand) {
            case Stand::Cell:
                y = cy + 5;
                break;
            case Stand::Fort:
                // y plus half the picture comes to cy + 36 whatever the picture's height: for a
                // height of 40, y is cy + 16.
                y = cy + 36 - half(c.picture);
                break;
            case Stand::Ground:
                // Here y plus half the picture comes to grY + 2, and the row plays no part.
                // Buildings go one pixel lower.
                y = GV::grY - half(c.picture) + 2;
                break;
            case Stand::Building:
                y = GV::grY - half(c.picture) + 3;
                break;
            case Stand::Air:
                y = cy;
                break;
        }
        EXPECT_STREQ(e->kindName(), c.kind);
        EXPECT_EQ(e->x, cx + c.dx) << "row " << row;
        EXPECT_EQ(e->y, y) << "row " << row;
        e->free();
    }
}

// Code 16 is absent because it lays a mine and yields no enemy; E_6 is absent because troopers
// come out of buildings.
INSTANTIATE_TEST_SUITE_P(Enemies, Placement,
                         ::testing::Values(PlaceCase{1, "E_1", 18, Stand::Cell, ""},
                                           PlaceCase{2, "E_2", 18, Stand::Cell, ""},
                                           PlaceCase{3, "E_3", 36, Stand::Fort, "dz1"},
                                           PlaceCase{4, "E_4", 50, Stand::Ground, "en_4_body"},
                                           PlaceCase{5, "E_5", 50, Stand::Ground, "en_5_body"},
                                           PlaceCase{6, "E_7", 55, Stand::Building, "hm1"},
                                           PlaceCase{7, "E_8", 18, Stand::Cell, ""},
                                           PlaceCase{8, "E_9", 0, Stand::Air, ""},
                                           PlaceCase{9, "E_10", 36, Stand::Fort, "dz3"},
                                           PlaceCase{10, "E_11", 18, Stand::Cell, ""},
                                           PlaceCase{11, "E_12", 0, Stand::Air, ""},
                                           PlaceCase{12, "E_13", 50, Stand::Ground, "en_13_body"},
                                           PlaceCase{13, "E_14", 50, Stand::Ground, "en_14_body"},
                                           PlaceCase{14, "E_15", 55, Stand::Building, "hm2"},
                                           PlaceCase{15, "E_16", 50, Stand::Ground, "en_16_body"}));

TEST_F(EnemyWorld, CodesOutsideTheTableCreateNothing) {
    // 0 and 17 are the neighbours of the valid range 1 to 16. Both lists are checked below, since
    // a code can create either an enemy or a mine.
    for (int code : {0, -1, 17, 99}) {
        EXPECT_FALSE(createFromLevelCode(code, 100, cellY(7))) << code;
    }
    EXPECT_EQ(GV::game->enemies.length(), 0);
    EXPECT_EQ(count<GrMine>(GV::game->objs), 0);
}

TEST_F(EnemyWorld, MineCodeLaysAGroundMineWhateverTheRow) {
    const int height = static_cast<int>(GV::assets->getTextures("g_mina").front()->height);
    for (int row : {7, 2}) {
        EXPECT_TRUE(createFromLevelCode(16, 140, cellY(row)));
        // A mine does not enter the enemies list, so the new one is picked up as the last object
        // added to objs.
        auto mine = std::dynamic_pointer_cast<GrMine>(GV::game->objs.objects.back());
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->x, 140);
        // The full height is subtracted, unlike the half height used for enemies: a picture 20
        // high gives grY - 18.
        EXPECT_EQ(mine->y, GV::grY - height + 2);
        mine->free();
    }
    EXPECT_EQ(GV::game->enemies.length(), 0);  // mines are not enemies
}

struct CarCase {
    int heroClass;
    int perShot;
};

class CarDamage : public EnemyWorld, public ::testing::WithParamInterface<CarCase> {};

TEST_P(CarDamage, FollowsTheTargetsEntry) {
    auto hero = TestHero::make(GetParam().heroClass, 100, GV::grY - 23);
    place(4, 400, cellY(7));
    ASSERT_TRUE(stepUntil([&] { return hero->gunHits() == 5; }, 4000));
    for (auto& hit : hero->hits) EXPECT_EQ(hit.n, GetParam().perShot);
}

INSTANTIATE_TEST_SUITE_P(Enemies, CarDamage,
                         ::testing::Values(CarCase{0, 15}, CarCase{1, 15}, CarCase{2, 15},
                                           CarCase{3, 7}, CarCase{4, 7}, CarCase{5, 7},
                                           CarCase{6, 7}));

TEST_F(EnemyWorld, RiflemanFiresBurstsOfThreeThenReloads) {
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    place(1, 400, cellY(7));
    ASSERT_TRUE(stepUntil([&] { return hero->gunHits() == 6; }, 8000));
    const auto& t = hero->hits;
    // Hits 0 to 2 form the first burst and 3 to 5 the second, so index 3 is skipped: its gap spans
    // the reload and is checked below, from 1900 to under 2000 ms.
    for (int i : {1, 2, 4, 5}) {
        EXPECT_GE(t[i].time - t[i - 1].time, 300) << i;
        EXPECT_LT(t[i].time - t[i - 1].time, 350) << i;
    }
    // The empty burst reloads at the next step, then a fresh search and aim.
    EXPECT_GE(t[3].time - t[2].time, 1600 + 300);
    EXPECT_LT(t[3].time - t[2].time, 1600 + 300 + 100);
}

TEST_F(EnemyWorld, TrooperFirstEngagementOnlyAims) {
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    auto trooper = std::make_shared<E_6>();
    trooper->init(300, 0);
    EXPECT_EQ(trooper->y, GV::grY - 23);
    ASSERT_TRUE(stepUntil([&] { return trooper->_isAttack; }, 3000));
    EXPECT_FALSE(trooper->_isMove);
    // The engagement starts and ends with no hit and _numShot still at 3, so the burst is kept for
    // a later engagement, which delivers the three hits.
    ASSERT_TRUE(stepUntil([&] { return !trooper->_isAttack; }, 1000));
    EXPECT_EQ(hero->gunHits(), 0);
    EXPECT_EQ(trooper->_numShot, 3);
    ASSERT_TRUE(stepUntil([&] { return hero->gunHits() == 3; }, 3000));
}

TEST_F(EnemyWorld, TrooperWalksUpToItsDistanceFromTheHeroFront) {
    GV::_isFog = true;  // walks, does not engage
    auto hero = TestHero::make(0, 100, GV::grY - 23);
    auto trooper = std::make_shared<E_6>();
    trooper->init(600, 0);
    step(30);
    EXPECT_LT(trooper->x, 600);
    EXPECT_TRUE(trooper->_isMove);
    ASSERT_TRUE(stepUntil([&] { return !trooper->_isMove; }, 5000));
    // The trooper halts once x - _dist is no longer beyond hX, so it overshoots by less than one
    // step. With _dist 400, _speedX 2 and hX 100 it would stop above 498 and at 500 at the latest;
    // 1e-9 absorbs rounding.
    EXPECT_LE(trooper->x - trooper->_dist, GV::hX);
    EXPECT_GT(trooper->x - trooper->_dist, GV::hX - trooper->_speedX - 1e-9);
    EXPECT_FALSE(trooper->_isAttack);
}

// troopers is how many the building can pay for with its life, reward the money for destroying it,
// and interval the milliseconds between two troopers.
struct SpawnCase {
    int code;
    int troopers;
    int reward;
    int interval;
};

class Spawner : public EnemyWorld, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(Spawner, SpendsItsLifeOnTroopersThenFallsToAnyHit) {
    const auto& c = GetParam();
    // The building stands at 655: it spawns while the hero front is beyond 105.
    auto hero = TestHero::make(3, 106, GV::grY - 23);
    const int placed = GV::real_time;
    auto b = place(c.code, 600, cellY(7));
    ASSERT_TRUE(stepUntil([&] { return count<E_6>(GV::game->enemies) == 1; }));
    EXPECT_GE(GV::real_time - placed, 1000);
    // Runs longer than the remaining troopers need, so that one too many would show up: for code
    // 14 six more take 15000 ms and this runs 18500.
    stepMs(c.troopers * c.interval + 1000);
    EXPECT_EQ(count<E_6>(GV::game->enemies), c.troopers);
    EXPECT_EQ(b->_life, 0);
    EXPECT_FALSE(b->_isFree);  // spawning never kills it

    const int before = GV::mon;
    // Life is already 0, so even a blow of 0 damage brings the building down and pays the reward.
    b->explosion(0);
    EXPECT_TRUE(b->_isFree);
    EXPECT_EQ(GV::mon - before, c.reward);
}

INSTANTIATE_TEST_SUITE_P(Enemies, Spawner,
                         ::testing::Values(SpawnCase{6, 6, 10, 1000}, SpawnCase{14, 7, 30, 2500}));

TEST_F(EnemyWorld, SpawnerWaitsForTheHeroFront) {
    auto hero = TestHero::make(3, 100, GV::grY - 23);
    place(6, 600, cellY(7));  // at 655: 655 - 550 is not below 100
    stepMs(4000);
    EXPECT_EQ(count<E_6>(GV::game->enemies), 0);
    hero->x = 106;
    ASSERT_TRUE(stepUntil([&] { return count<E_6>(GV::game->enemies) == 1; }, 200));
    // One interval of 1000 ms plus some slack, which leaves room for exactly one more trooper.
    stepMs(1050);
    EXPECT_EQ(count<E_6>(GV::game->enemies), 2);
}

TEST_F(EnemyWorld, SpawnerKeepsSendingTroopersThroughSmoke) {
    auto hero = TestHero::make(0, 106, GV::grY - 23);
    GV::_isFog = true;
    place(6, 600, cellY(7));
    stepMs(3500);
    EXPECT_GE(count<E_6>(GV::game->enemies), 2);
    for (auto& o : GV::game->enemies.objects) {
        EXPECT_FALSE(std::dynamic_pointer_cast<EnBase>(o)->_isAttack);
    }
    EXPECT_EQ(hero->gunHits(), 0);
}

struct PassCase {
    int code;
    bool secondPass;
};

class LaunchFrame : public EnemyWorld, public ::testing::WithParamInterface<PassCase> {};

// With the second pass a launcher fires in the frame it engages, so it is never seen engaged
// between frames; without it, it is engaged for one frame first.
TEST_P(LaunchFrame, SecondPassFiresInTheFrameOfEngagement) {
    auto hero = TestHero::make(3, 100, GV::grY - 23);
    auto e = place(GetParam().code, 400, cellY(5));
    bool seenEngaged = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Sampled before the shot is looked for and kept with |=, so the state in the firing
            // frame counts too. A launcher with the second pass has already dropped _isAttack by
            // then.
            seenEngaged |= e->_isAttack;
            return projectiles() > 0;
        },
        3000));
    EXPECT_EQ(seenEngaged, !GetParam().secondPass);
    EXPECT_FALSE(e->_isAttack);
    EXPECT_GT(e->_aTime - GV::real_time, 3000);  // the reload
}

INSTANTIATE_TEST_SUITE_P(Enemies, LaunchFrame,
                         ::testing::Values(PassCase{2, false}, PassCase{15, false},
                                           PassCase{13, false}, PassCase{10, true},
                                           PassCase{11, true}, PassCase{12, true}));

class IgnoresHelicopters : public EnemyWorld, public ::testing::WithParamInterface<int> {};

TEST_P(IgnoresHelicopters, NoEngagementWithOnlyAHelicopter) {
    auto heli = TestHero::make(5, 150, 120);
    auto e = place(GetParam(), 400, cellY(7));
    stepMs(3000);
    EXPECT_FALSE(e->_isAttack);
    // _isAttack is false again after a shot, so the projectile count is what would reveal that one
    // had been fired.
    EXPECT_EQ(projectiles(), 0);
    EXPECT_TRUE(heli->hits.empty());
}

// The mine thrower, the mine-launcher vehicle and the enemy tank.
INSTANTIATE_TEST_SUITE_P(Enemies, IgnoresHelicopters, ::testing::Values(2, 13, 15));

TEST_F(EnemyWorld, RocketHelicopterHitsTheTankAndNotTheSoldierBesideIt) {
    auto tank = TestHero::make(6, 150, GV::grY - 40);
    auto soldier = TestHero::make(0, 150, GV::grY - 23);
    place(11, 500, cellY(1));
    ASSERT_TRUE(stepUntil([&] { return !tank->hits.empty(); }, 4000));
    // Both heroes share x 150 and stand 17 pixels apart in height, so the soldier is spared
    // because the rocket hurts the class it was aimed at, not because he is far away.
    EXPECT_EQ(tank->blastDamages(), std::vector<int>{100});
    step(10);
    EXPECT_TRUE(soldier->hits.empty());
}

TEST_F(EnemyWorld, EmptyRocketPodShowsAgainAfterTwoSeconds) {
    auto hero = TestHero::make(3, 100, GV::grY - 23);
    auto jeep = std::dynamic_pointer_cast<E_13>(place(12, 400, cellY(7)));
    ASSERT_TRUE(stepUntil([&] { return jeep->_isEmpty; }, 3000));
    const int fired = GV::real_time;
    EXPECT_FALSE(jeep->_gun->visible);
    ASSERT_TRUE(stepUntil([&] { return jeep->_gun->visible; }, 3000));
    EXPECT_GE(GV::real_time - fired, 2000);
    EXPECT_LT(GV::real_time - fired, 2100);
}

TEST_F(EnemyWorld, HelicoptersBobBetween100And200AndFreezeWithThePause) {
    auto heli = place(8, 300, cellY(2));
    const double x = heli->x;
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 600; ++i) {
        step();
        // The first 2100 ms are left out, because the helicopter starts at the height of its cell,
        // which need not lie in the band.
        if (GV::real_time > 2100) {
            low = std::min<double>(low, heli->y);
            high = std::max<double>(high, heli->y);
        }
    }
    EXPECT_EQ(heli->x, x);
    EXPECT_GE(low, 100);
    EXPECT_LE(high, 200);
    EXPECT_GT(high - low, 1);

    GV::tweens->pauseAll();
    const double y = heli->y;
    step(60);
    EXPECT_EQ(heli->y, y);
    GV::tweens->resumeAll();
}

}  // namespace

// A blown-up soldier's piece P3 takes its three random numbers in the order of its arguments:
// speed x, then speed y, then spin. Drawn inside one argument list, the order would be the
// compiler's, and a seeded battle would differ between g++ and clang.
class ThrownPiece : public EnemyWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThrownPiece, DrawsSpeedXThenSpeedYThenSpin) {
    const std::uint64_t seed = 424242;
    // The three reference draws come first after seeding, so P3 has to take the first three
    // numbers of the blast. Draws of 8, 10 and 3 would mean a speed of 8 sideways, -10 (upwards)
    // and a spin of 0.3.
    Amath::seed(seed);
    const int spX = Amath::random(6, 9);
    const int spY = -Amath::random(7, 17);
    const double spin = Amath::random(2, 4) / 10.0;
    std::shared_ptr<EnBase> e;
    if (std::string(GetParam()) == "E_1") {
        e = place(1, 210, cellY(7));
    } else {
        auto trooper = std::make_shared<E_6>();
        trooper->init(300, 0);
        e = trooper;
    }
    ASSERT_TRUE(e);
    const int before = count<GravityObj>(GV::game->effects);
    // Seeded again once the enemy exists, so that random numbers used while creating it cannot
    // shift the sequence.
    Amath::seed(seed);
    e->explosion(100000);
    std::shared_ptr<GravityObj> p3;
    // P3 is recognised by _numR being 3. The blast adds two GravityObj pieces, so their count
    // alone would not tell which one to compare.
    for (auto& o : GV::game->effects.members())
        if (auto g = std::dynamic_pointer_cast<GravityObj>(o); g && g->_numR == 3) p3 = g;
    ASSERT_TRUE(p3);
    EXPECT_EQ(count<GravityObj>(GV::game->effects), before + 2);
    EXPECT_DOUBLE_EQ(p3->_speedX, spX);
    EXPECT_DOUBLE_EQ(p3->_speedY, spY);
    EXPECT_DOUBLE_EQ(p3->_r, spin);
}

INSTANTIATE_TEST_SUITE_P(RiflemanAndTrooper, ThrownPiece, ::testing::Values("E_1", "E_6"));
