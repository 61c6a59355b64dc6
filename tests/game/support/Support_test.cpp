// The three support strikes: smoke, adrenaline and artillery, on the game clock.
#include <set>

#include "heroes/HeroBase.h"
#include "support/ArtRocket.h"
#include "support/Artillery.h"
#include "support/Fog.h"
#include "support/Rush.h"
#include "tests/game/heroes/Battle.h"

class Support : public Battle {
  protected:
    // Steps one frame; true when the hero started a reload in it (its stamp jumped well ahead).
    bool stepSeesReload(const std::shared_ptr<HeroBase>& hero, int* reloadMs) {
        const int before = GV::real_time;
        const int stamp = hero->_aTime;
        h.step();
        if (hero->_aTime != stamp && !hero->_isAttack && hero->_aTime - before > 1000) {
            *reloadMs = hero->_aTime - before;
            return true;
        }
        return false;
    }
    int nextReload(const std::shared_ptr<HeroBase>& hero, int maxFrames = 60 * 15) {
        int ms = -1;
        for (int f = 0; f < maxFrames; ++f)
            if (stepSeesReload(hero, &ms)) return ms;
        return -1;
    }
};

// Smoke lasts 11 s: the flag stays up until then and the strike leaves the object list after.
// Its puffs, five a second, lie in the left half of the view between y = 200 and the ground.
TEST_F(Support, SmokeLastsElevenSecondsWithPuffsInTheLeftHalf) {
    h.step();
    GV::posX = -500;  // the view stands scrolled
    GV::game->_stage->x = -500;
    GV::_isFog = true;  // as the smoke button sets it
    auto fog = std::make_shared<Fog>();
    fog->init();
    const int started = GV::real_time;
    std::set<std::shared_ptr<Effect>> puffs;  // held, so no address is reused
    std::vector<eng::Point> at;
    for (int f = 0; f < 60; ++f) {
        h.step();
        for (const auto& e : all<Effect>(GV::game->effects))
            if (puffs.insert(e).second) at.push_back({e->_sprite->x, e->_sprite->y});
    }
    EXPECT_EQ(puffs.size(), 5u);
    const double left = -GV::game->_stage->x;
    for (const auto& p : at) {
        EXPECT_GE(p.x, left + 50);
        EXPECT_LE(p.x, left + GV::cent_X);
        EXPECT_GE(p.y, 200);
        EXPECT_LE(p.y, GV::grY);
    }
    stepUntil([&] { return GV::real_time > started + 10990; }, 700);
    EXPECT_TRUE(GV::_isFog);
    EXPECT_EQ(countIn<Fog>(GV::game->objs), 1);
    h.step(3);
    EXPECT_FALSE(GV::_isFog);
    EXPECT_EQ(countIn<Fog>(GV::game->objs), 0);
    EXPECT_TRUE(fog->_isFree);
}

// Adrenaline beats every 400 ms of game time, the first at once, and puts the divisor back to 1
// after 10 s.
TEST_F(Support, AdrenalineBeatsAndEnds) {
    h.step();
    GV::_isRush = 2;
    auto rush = std::make_shared<Rush>();
    rush->init();
    const int started = GV::real_time;
    stepUntil([&] { return GV::real_time > started + 9990; }, 700);
    EXPECT_EQ(GV::_isRush, 2);
    h.step(3);
    EXPECT_EQ(GV::_isRush, 1);
    EXPECT_TRUE(rush->_isFree);
    EXPECT_EQ(countIn<Rush>(GV::game->objs), 0);
    EXPECT_EQ(played("heart"), 25);  // 416.7 ms apart at 60 frames a second
}

struct RushCase {
    const char* name;
    int useAt;   // game ms when the adrenaline button is pressed
    int button;  // the hero waiting out its reload
    int enemyClass;
    int reload;  // its normal reload
    bool endsAtOnce;
};

void PrintTo(const RushCase& c, std::ostream* os) {
    *os << c.name;
}

class AdrenalineOnReload : public Support, public ::testing::WithParamInterface<RushCase> {};

// The stamp itself is halved: late in a mission that puts it in the past, so the wait ends at
// the next update; early on it only shortens. Reloads started during the rush are halved.
TEST_P(AdrenalineOnReload, HalvesTheStamp) {
    const auto& c = GetParam();
    stepToTime(c.useAt - 3000);
    TargetDummy::make(c.enemyClass, 500, TargetDummy::groundY());
    auto hero = createHero(c.button);
    ASSERT_EQ(nextReload(hero), c.reload);
    h.step();
    const int stamp = hero->_aTime;
    ASSERT_GT(stamp, GV::real_time);
    ASSERT_TRUE(h.press("support1"));
    EXPECT_EQ(GV::_isRush, 2);
    EXPECT_EQ(hero->_aTime, stamp / 2);
    h.step();
    if (c.endsAtOnce) {
        EXPECT_TRUE(hero->_isAttack) << "searched and engaged at once";
    } else {
        EXPECT_FALSE(hero->_isAttack);
        EXPECT_GT(hero->_aTime, GV::real_time);
    }
    EXPECT_EQ(nextReload(hero), c.reload / 2);
}

INSTANTIATE_TEST_SUITE_P(Table, AdrenalineOnReload,
                         ::testing::Values(RushCase{"SniperAt40s", 40000, 1, 0, 10000, true},
                                           RushCase{"TankAt60s", 60000, 6, 6, 5000, true},
                                           RushCase{"SniperEarly", 4000, 1, 0, 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hero bought during the rush gets the short reloads without a halved stamp, and the normal
// ones once the rush has ended.
TEST_F(Support, HeroBoughtDuringRush) {
    h.step();
    ASSERT_TRUE(h.press("support1"));
    h.stepSeconds(3);
    TargetDummy::make(6, 500, TargetDummy::groundY());
    auto tank = createHero(6);
    EXPECT_EQ(nextReload(tank), 2500);
    stepUntil([] { return GV::_isRush == 1; }, 60 * 10);
    EXPECT_EQ(nextReload(tank), 5000);
    EXPECT_FALSE(h.press("support1")) << "once per mission";
}

// Leaving a mission during the rush leaves the divisor at 2; the next mission puts it back.
TEST_F(Support, NextMissionStartsWithoutRush) {
    h.step();
    ASSERT_TRUE(h.press("support1"));
    h.stepSeconds(2);
    GV::game->free_level();
    EXPECT_EQ(GV::_isRush, 2);
    GV::assets->addJson("level_19", kQuietLevel);
    h.startMission(19);
    EXPECT_EQ(GV::_isRush, 1);
}

// Five rockets 300 ms apart from 150 to 300 px right of the view's centre; each lands in 1 s.
// With no enemy nobody is hurt, heroes included.
TEST_F(Support, ArtilleryWithNoEnemies) {
    h.step();
    auto hero = createHero(6);
    const int life = hero->_life;
    auto art = std::make_shared<Artillery>();
    art->init();
    std::vector<int> launches;
    std::set<std::shared_ptr<ArtRocket>> seen;
    for (int f = 0; f < 60 * 3; ++f) {
        const int t = GV::real_time;
        h.step();
        for (const auto& r : all<ArtRocket>(GV::game->objs)) {
            if (!seen.insert(r).second) continue;
            launches.push_back(t);
            const double left = -GV::game->_stage->x;
            EXPECT_GE(r->x, left + GV::cent_X + 150 - 1);
            EXPECT_LE(r->x, left + GV::cent_X + 300 + 3);
            EXPECT_LT(r->y, 0);
        }
    }
    ASSERT_EQ(launches.size(), 5u);
    for (int i = 1; i < 5; ++i) {
        EXPECT_GT(launches[i] - launches[i - 1], 300);
        EXPECT_LE(launches[i] - launches[i - 1], 317);
    }
    EXPECT_TRUE(art->_isFree);
    EXPECT_TRUE(all<Projectile>(GV::game->objs).empty());
    EXPECT_EQ(hero->_life, life);
    EXPECT_EQ(explosionSounds(), 5);
}

// The only enemy left stands far beyond the view: every rocket hits it for 500.
TEST_F(Support, ArtilleryHitsFarEnemy) {
    h.step();
    auto far = TargetDummy::make(6, 5000, TargetDummy::groundY());
    auto art = std::make_shared<Artillery>();
    art->init();
    h.stepSeconds(3);
    ASSERT_EQ(far->hits.size(), 5u);
    for (const auto& hit : far->hits) {
        EXPECT_FALSE(hit.gun);
        EXPECT_EQ(hit.n, 500);
    }
}

// Each rocket hits one live enemy; killed ones leave the draw.
TEST_F(Support, ArtilleryDrawsAmongLiveEnemies) {
    h.step();
    std::vector<std::shared_ptr<TargetDummy>> enemies;
    for (int i = 0; i < 3; ++i)
        enemies.push_back(TargetDummy::make(0, 2000 + 100 * i, TargetDummy::groundY(), 500));
    auto art = std::make_shared<Artillery>();
    art->init();
    h.stepSeconds(3);
    int hits = 0;
    for (const auto& e : enemies) {
        hits += static_cast<int>(e->hits.size());
        EXPECT_FALSE(e->hitAfterFree);
        EXPECT_TRUE(e->_isFree);
    }
    EXPECT_EQ(hits, 3);  // three kills; the last two rockets find nobody
    EXPECT_EQ(GV::game->enemies.length(), 0);
}
