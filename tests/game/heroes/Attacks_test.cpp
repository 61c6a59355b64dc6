// The attack sequences: burst guns, the single aimed shot, the grenade throw, the launchers and
// the tank's gun, timed on the game clock.
#include <cmath>

#include "heroes/Grenade.h"
#include "heroes/H_6.h"
#include "heroes/H_7.h"
#include "heroes/ManRocket.h"
#include "heroes/Rocket2.h"
#include "heroes/TankBullet.h"
#include "tests/game/heroes/Battle.h"

namespace {

// One engagement of a hero: when it began and ended and how many hits it landed.
struct Engagement {
    int start = 0, end = 0, hits = 0;
};

}  // namespace

class Attacks : public Battle {
  protected:
    // Steps until `count` engagements of `hero` have ended, counting the hits on `enemies`.
    std::vector<Engagement> engagements(const std::shared_ptr<HeroBase>& hero,
                                        const std::vector<std::shared_ptr<TargetDummy>>& enemies,
                                        std::size_t count, int maxFrames = 60 * 20) {
        auto hits = [&] {
            int n = 0;
            for (const auto& e : enemies) n += static_cast<int>(e->hits.size());
            return n;
        };
        std::vector<Engagement> out;
        Engagement cur;
        bool was = false;
        for (int f = 0; f < maxFrames && out.size() < count && !hero->_isFree; ++f) {
            const int before = GV::real_time;
            h.step();
            if (hero->_isAttack && !was) {
                cur = {before, 0, hits()};
            } else if (!hero->_isAttack && was) {
                cur.end = before;
                cur.hits = hits() - cur.hits;
                out.push_back(cur);
            }
            was = hero->_isAttack;
        }
        return out;
    }
    static std::vector<int> hitCounts(const std::vector<Engagement>& es) {
        std::vector<int> n;
        for (const auto& e : es) n.push_back(e.hits);
        return n;
    }
};

// A new assault soldier carries an empty burst: the first engagement aims, fires nothing and
// reloads; every later one fires three shots of 7, 300 ms apart.
TEST_F(Attacks, AssaultFirstBurstEmptyThenThree) {
    auto enemy = TargetDummy::make(0, 400, TargetDummy::groundY());
    auto a = createHero(0);
    auto es = engagements(a, {enemy}, 3);
    EXPECT_EQ(hitCounts(es), (std::vector<int>{0, 3, 3}));
    ASSERT_EQ(es.size(), 3u);
    EXPECT_GE(es[1].start - es[0].end, 1500);  // reload after the empty burst
    EXPECT_GE(es[2].start - es[1].end, 1500);
    for (const auto& hit : enemy->hits) {
        EXPECT_TRUE(hit.gun);
        EXPECT_EQ(hit.n, 7);
    }
    ASSERT_GE(enemy->hits.size(), 3u);
    EXPECT_GE(enemy->hits[1].at - enemy->hits[0].at, 300);
    EXPECT_GE(enemy->hits[2].at - enemy->hits[1].at, 300);
    EXPECT_GT(played("mgun"), 0);
}

// A burst cut short by a dead target keeps its shots and starts no reload: the next target gets
// the one shot left after a fresh aim, and only then does the soldier reload.
TEST_F(Attacks, BurstCutShortKeepsItsShots) {
    auto first = TargetDummy::make(0, 400, TargetDummy::groundY(), 14);  // two shots
    auto second = TargetDummy::make(0, 450, TargetDummy::groundY());
    auto a = createHero(0);
    auto es = engagements(a, {first, second}, 4);
    EXPECT_EQ(hitCounts(es), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_TRUE(first->_isFree);
    EXPECT_FALSE(first->hitAfterFree);
    ASSERT_EQ(es.size(), 4u);
    EXPECT_LT(es[2].start - es[1].end, 400);   // no reload after the cut burst
    EXPECT_GE(es[3].start - es[2].end, 1500);  // the burst ran out: reload
    EXPECT_EQ(second->count(true), 4);
}

// The armoured vehicle enters with a full burst: five shots of 30 at once, then reloads 5 s.
TEST_F(Attacks, ArmouredVehicleFiresFullBurstFirst) {
    auto enemy = TargetDummy::make(3, 500, GV::grY - 30);
    auto v = createHero(3);
    EXPECT_EQ(v->_index, 3);
    auto es = engagements(v, {enemy}, 2);
    EXPECT_EQ(hitCounts(es), (std::vector<int>{5, 5}));
    ASSERT_EQ(es.size(), 2u);
    EXPECT_GE(es[1].start - es[0].end, 5000);
    EXPECT_EQ(enemy->total(), 300);
    EXPECT_GT(played("mgun3"), 0);
}

// One aimed shot of 100 kills a 100-life enemy at once, then a 10-s reload.
TEST_F(Attacks, SniperOneShotKills) {
    auto enemy = TargetDummy::make(0, 500, TargetDummy::groundY(), 100);
    auto s = createHero(1);
    ASSERT_TRUE(stepUntil([&] { return enemy->_isFree; }, 200));
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_TRUE(enemy->hits[0].gun);
    EXPECT_EQ(enemy->hits[0].n, 100);
    EXPECT_TRUE(GV::en_arr[0].empty());
    EXPECT_FALSE(s->_isAttack);
    EXPECT_NEAR(s->_aTime - GV::real_time, 10000, 20);
    EXPECT_EQ(played("SniperH"), 1);
}

// Aim 300 ms, throw, 500 ms "return", then a 5-s reload; the grenade lands within 20 px of the
// target's x at engagement and hurts it for 50.
TEST_F(Attacks, GrenadierThrowCycle) {
    auto enemy = TargetDummy::make(0, 400, TargetDummy::groundY());
    auto g = createHero(2);
    std::vector<int> throws;
    for (int f = 0; f < 60 * 10; ++f) {
        const int before = countIn<Grenade>(GV::game->objs);
        const int t = GV::real_time;
        h.step();
        if (countIn<Grenade>(GV::game->objs) > before) throws.push_back(t);
    }
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_GE(throws[1] - throws[0], 300 + 500 + 5000);
    EXPECT_LT(throws[1] - throws[0], 300 + 500 + 5000 + 200);
    ASSERT_EQ(enemy->hits.size(), 2u);
    EXPECT_FALSE(enemy->hits[0].gun);
    EXPECT_EQ(enemy->hits[0].n, 50);
}

// The anti-air soldier launches one homing rocket at a helicopter and reloads 9 s; the rocket
// hits for 300.
TEST_F(Attacks, AntiAirLaunchesHomingRocket) {
    auto heli = TargetDummy::make(4, 450, 150);
    auto aa = createHero(4);
    ASSERT_TRUE(stepUntil([&] { return countIn<ManRocket>(GV::game->objs) == 1; }, 200));
    auto rocket = all<ManRocket>(GV::game->objs).front();
    EXPECT_FALSE(aa->_isAttack);
    EXPECT_NEAR(aa->_aTime - GV::real_time, 9000, 20);
    EXPECT_EQ(rocket->_en.lock(), heli);
    ASSERT_TRUE(stepUntil([&] { return rocket->_isFree; }, 300));
    ASSERT_EQ(heli->hits.size(), 1u);
    EXPECT_FALSE(heli->hits[0].gun);
    EXPECT_EQ(heli->hits[0].n, 300);
    EXPECT_GT(played("missle"), 0);
}

// The tank turns its gun, fires one shell from the muzzle and reloads 5 s; the shell hits a
// tank for 400.
TEST_F(Attacks, TankShellHitsFromTheMuzzle) {
    auto enemy = TargetDummy::make(6, 560, GV::grY - 30);
    auto t = std::dynamic_pointer_cast<H_7>(createHero(6));
    ASSERT_TRUE(t);
    ASSERT_TRUE(stepUntil([&] { return countIn<TankBullet>(GV::game->objs) == 1; }, 200));
    EXPECT_NEAR(t->_aTime - GV::real_time, 5000, 20);
    EXPECT_NE(t->_body->rotation, 0);  // the gun turned toward the target
    ASSERT_TRUE(stepUntil([&] { return countIn<TankBullet>(GV::game->objs) == 0; }, 60));
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].n, 400);
    EXPECT_GT(played("tank"), 0);
}

// The muzzle is the gun picture's point (80, 20) taken through the gun's rotation into the
// battlefield, whatever the scroll.
TEST_F(Attacks, TankMuzzleFollowsGunRotation) {
    auto t = std::dynamic_pointer_cast<H_7>(createHero(6));
    GV::game->_stage->x = -120;
    t->x = 300;
    t->y = 250;
    for (double r : {0.0, -0.3, 0.4}) {
        t->_body->rotation = r;
        const double dx = 80 - t->_body->pivotX, dy = 20 - t->_body->pivotY;
        const eng::Point m = t->muzzlePoint();
        EXPECT_NEAR(m.x, 300 + H_7::gunX + std::cos(r) * dx - std::sin(r) * dy, 1e-6) << r;
        EXPECT_NEAR(m.y - GV::game->_stage->y,
                    250 + H_7::gunY + std::sin(r) * dx + std::cos(r) * dy, 1e-6)
            << r;
    }
}

// The helicopter patrols 200 to 300 px short of the enemy front at heights 100 to 200.
TEST_F(Attacks, HelicopterPatrolsShortOfTheFront) {
    TargetDummy::make(0, 700, TargetDummy::groundY());  // nothing it shoots at
    h.step();                                           // the front moves to the enemy
    auto heli = createHero(5);
    EXPECT_EQ(heli->y, 100);
    for (int leg = 1; leg <= 3; ++leg) {
        h.stepSeconds(2);
        EXPECT_GE(heli->x, 700 - 300 - 10) << "leg " << leg;
        EXPECT_LE(heli->x, 700 - 200 + 10) << "leg " << leg;
        EXPECT_GE(heli->y, 100 - 10);
        EXPECT_LE(heli->y, 200 + 10);
    }
}

// Under adrenaline the pod shows loaded 1000 ms after a launch and the next rocket follows
// 3500 ms after the first.
TEST_F(Attacks, HelicopterPodUnderAdrenaline) {
    auto tank = TargetDummy::make(6, 650, GV::grY - 30);
    auto heli = std::dynamic_pointer_cast<H_6>(createHero(5));
    GV::_isRush = 2;
    std::vector<int> launches;
    int emptyFor = -1;
    int emptySince = 0;
    for (int f = 0; f < 60 * 10 && launches.size() < 2; ++f) {
        const int before = countIn<Rocket2>(GV::game->objs);
        const int t = GV::real_time;
        const bool wasEmpty = heli->_isEmpty;
        h.step();
        if (countIn<Rocket2>(GV::game->objs) > before) {
            launches.push_back(t);
            EXPECT_TRUE(heli->_isEmpty);
            EXPECT_EQ(heli->_body->currentFrame(), 1);
            emptySince = t;
        }
        if (wasEmpty && !heli->_isEmpty && emptyFor < 0) {
            emptyFor = t - emptySince;
            EXPECT_EQ(heli->_body->currentFrame(), 0);
        }
    }
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_GE(launches[1] - launches[0], 3500);
    EXPECT_LT(launches[1] - launches[0], 3500 + 150);
    EXPECT_GE(emptyFor, 1000);
    EXPECT_LT(emptyFor, 1000 + 40);
}

// A target freed while a hero aims is let go at the next step: no shot, no reload.
TEST_F(Attacks, TargetFreedDuringAimIsDropped) {
    auto enemy = TargetDummy::make(0, 500, TargetDummy::groundY());
    auto s = createHero(1);
    ASSERT_TRUE(stepUntil([&] { return s->_isAttack; }, 200));
    enemy->free();
    h.step();
    EXPECT_FALSE(s->_isAttack);
    EXPECT_TRUE(s->_en.expired() || !s->liveTarget());
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_LT(s->_aTime - GV::real_time, 400);  // searches again once the aim stamp passed
}
