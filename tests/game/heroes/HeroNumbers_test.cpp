// The hero roster's numbers, one row per kind: statistics, the ranges of speed and engagement
// distance drawn at entry, priorities with the damage of each entry, exact reloads, the shots
// and sounds of an engagement, and where the projectiles start.
#include <algorithm>
#include <map>

#include "audio/MySound.h"
#include "core/Amath.h"
#include <cmath>
#include "heroes/Grenade.h"
#include "heroes/ManRocket.h"
#include "heroes/Rocket2.h"
#include "heroes/TankBullet.h"
#include "tests/game/heroes/Battle.h"

namespace {

// How far a gun turned, on the game's circle of 6.28 rad (a turn may wrap the angle).
double turned(double from, double to) {
    const double d = std::fmod(std::fabs(to - from), 6.28);
    return std::min(d, 6.28 - d);
}

struct HeroKind {
    const char* name;
    int cls, life;
    int speedLo, speedHi;  // tenths of a px per frame; 0, 0 for the helicopter
    int distLo, distHi;
    int reload;
    std::vector<int> targets, damages;
};

const HeroKind kHeroes[] = {
    {"H_1", 0, 150, 40, 45, 80, 150, 1500, {1, 0, 2, 5, 3, 4, 6}, {7, 7, 7, 7, 7, 7, 7}},
    {"H_2", 1, 100, 30, 35, 220, 350, 10000, {0, 1, 5}, {100, 100, 100}},
    {"H_3", 2, 100, 30, 35, 350, 400, 5000, {}, {}},
    {"H_4", 4, 200, 40, 45, 300, 330, 9000, {4}, {0}},
    {"H_5", 3, 500, 40, 45, 100, 250, 5000, {3, 4, 5, 2, 0, 6, 1}, {30, 30, 30, 30, 30, 30, 30}},
    {"H_6", 5, 600, 0, 0, 0, 0, 7000, {6, 3, 4, 2}, {0, 0, 0, 0}},
    {"H_7", 6, 1200, 30, 35, 200, 300, 5000, {6, 3, 2, 5, 1, 0}, {0, 0, 0, 0, 0, 0}},
};

const HeroKind& heroKind(int cls) {
    for (const HeroKind& k : kHeroes)
        if (k.cls == cls) return k;
    throw std::runtime_error("no hero class " + std::to_string(cls));
}

class HeroNumbers : public Battle {
  protected:
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& r : h.audio().records())
            if (r.kind == eng::RecordingAudio::Kind::Sound && r.name == name) ++n;
        return n;
    }
};

TEST_F(HeroNumbers, EveryKindHasItsStatisticsAndDrawsItsRanges) {
    for (const HeroKind& k : kHeroes) {
        SCOPED_TRACE(k.name);
        double speedMin = 1e9, speedMax = -1e9;
        int distMin = 1 << 30, distMax = -(1 << 30);
        for (int i = 0; i < 80; ++i) {
            auto hero = createHero(k.cls);
            ASSERT_TRUE(hero);
            if (i == 0) {
                EXPECT_STREQ(hero->kindName(), k.name);
                EXPECT_EQ(hero->_index, k.cls);
                EXPECT_EQ(hero->_life, k.life);
                EXPECT_EQ(hero->_aDelay, k.reload);
                if (k.cls != 2) {  // the grenadier searches on its own
                    EXPECT_EQ(hero->_targets, k.targets);
                    EXPECT_EQ(hero->_damages, k.damages);
                }
            }
            speedMin = std::min(speedMin, hero->_speedX);
            speedMax = std::max(speedMax, hero->_speedX);
            distMin = std::min(distMin, hero->_dist);
            distMax = std::max(distMax, hero->_dist);
            hero->free();
        }
        // Every draw inside the range, and the draws spread over it.
        EXPECT_GE(speedMin, k.speedLo / 10.0 - 1e-9);
        EXPECT_LE(speedMax, k.speedHi / 10.0 + 1e-9);
        EXPECT_LE(speedMin, k.speedLo / 10.0 + 0.1 + 1e-9);
        EXPECT_GE(speedMax, k.speedHi / 10.0 - 0.1 - 1e-9);
        EXPECT_GE(distMin, k.distLo);
        EXPECT_LE(distMax, k.distHi);
        const int quarter = (k.distHi - k.distLo) / 4;
        EXPECT_LE(distMin, k.distLo + quarter);
        EXPECT_GE(distMax, k.distHi - quarter);
    }
}

// Each kind engages its classes in the order of its list (any enemy left of the target line)
// and deals that entry's damage; classes off the list are never engaged.
TEST_F(HeroNumbers, PriorityListsAndDamagePerEntry) {
    for (const HeroKind& k : kHeroes) {
        if (k.cls == 2) continue;  // the grenadier's own search has its own tests
        SCOPED_TRACE(k.name);
        std::map<int, std::shared_ptr<TargetDummy>> enemies;
        for (int cls = 6; cls >= 0; --cls)
            enemies[cls] = TargetDummy::make(cls, 300, TargetDummy::groundY());
        auto hero = createHero(k.cls);
        ASSERT_TRUE(hero);
        for (std::size_t i = 0; i < k.targets.size(); ++i) {
            hero->find_enemy();
            ASSERT_TRUE(hero->_isAttack) << "entry " << i;
            auto t = hero->liveTarget();
            ASSERT_TRUE(t);
            EXPECT_EQ(t->_index, k.targets[i]) << "entry " << i;
            EXPECT_EQ(hero->_power, k.damages[i]) << "entry " << i;
            hero->stop_attack();
            enemies[t->_index]->free();
        }
        hero->find_enemy();
        EXPECT_FALSE(hero->_isAttack) << "a class off the list was engaged";
        hero->free();
        for (auto& [cls, e] : enemies) e->free();
    }
}

// One engagement against an enemy of the kind's first class: the hits, the sound, and the
// reload from the frame it ended, exactly.
struct Shot {
    int cls;
    int engagement;      // which engagement is measured (the assault's first fires nothing)
    int hits, perHit;    // gun hits on the target in it
    const char* sound;   // played once per hit, or once per engagement for the launchers
    int soundsPlayed;
};

const Shot kShots[] = {
    {0, 2, 3, 7, "mgun", 3},   {1, 1, 1, 100, "SniperH", 1}, {2, 1, 0, 0, "", 0},
    {4, 1, 0, 0, "missle", 1}, {3, 1, 5, 30, "mgun3", 5},    {5, 1, 0, 0, "missle", 1},
    {6, 1, 0, 0, "tank", 1},
};

TEST_F(HeroNumbers, EngagementsLandTheirHitsAndReloadExactly) {
    for (const Shot& s : kShots) {
        const HeroKind& k = heroKind(s.cls);
        SCOPED_TRACE(k.name);
        const int firstClass = k.targets.empty() ? 0 : k.targets[0];
        const double y = firstClass == 4 ? 150 : TargetDummy::groundY();
        auto enemy = TargetDummy::make(firstClass, 400, y);
        auto hero = createHero(s.cls);
        ASSERT_TRUE(hero);
        int engagements = 0, frameTime = 0;
        bool was = false, measured = false;
        std::size_t hitsBefore = 0;
        int soundsBefore = 0;
        for (int f = 0; f < 60 * 40 && !measured; ++f) {
            frameTime = GV::real_time;  // the clock the units read in the coming frame
            h.step();
            if (hero->_isAttack && !was && engagements + 1 == s.engagement) {
                hitsBefore = enemy->hits.size();
                soundsBefore = *s.sound ? sounds(s.sound) : 0;
            }
            // Launchers engage and disengage within one frame.
            const bool ended = (!hero->_isAttack && was) ||
                               (!hero->_isAttack && !was && hero->_aTime - frameTime == k.reload);
            if (ended) {
                ++engagements;
                if (engagements == s.engagement) {
                    measured = true;
                    EXPECT_EQ(hero->_aTime - frameTime, k.reload) << "reload";
                    int gunHits = 0;
                    for (std::size_t i = hitsBefore; i < enemy->hits.size(); ++i) {
                        if (!enemy->hits[i].gun) continue;
                        ++gunHits;
                        EXPECT_EQ(enemy->hits[i].n, s.perHit);
                    }
                    EXPECT_EQ(gunHits, s.hits);
                    if (*s.sound) EXPECT_EQ(sounds(s.sound) - soundsBefore, s.soundsPlayed);
                }
            }
            was = hero->_isAttack;
        }
        EXPECT_TRUE(measured) << "engagement " << s.engagement << " never ended";
        hero->free();
        enemy->free();
        GV::game->objs.clear();
        h.step();
    }
}

// The aimed kinds aim from their origin (soldiers) or from their gun (vehicle, tank), and turn
// at their rate per frame.
TEST_F(HeroNumbers, AimedKindsAimFromTheirOriginOrGunAndTurnAtTheirRate) {
    struct Aim {
        int cls;
        bool fromGun;
        double perFrame;
    };
    const Aim aims[] = {{0, false, 0.05}, {1, false, 0.04}, {3, true, 0.05}, {6, true, 0.05}};
    for (const Aim& a : aims) {
        const HeroKind& k = heroKind(a.cls);
        SCOPED_TRACE(k.name);
        auto enemy = TargetDummy::make(k.targets[0], 400, TargetDummy::groundY() - 150);
        auto hero = createHero(a.cls);
        ASSERT_TRUE(hero);
        ASSERT_TRUE(hero->_body);
        hero->find_enemy();
        ASSERT_TRUE(hero->_isAttack);
        const double fx = hero->x + (a.fromGun ? hero->_body->x : 0);
        const double fy = hero->y + (a.fromGun ? hero->_body->y : 0);
        EXPECT_NEAR(hero->_ang, Amath::getAngle(fx, fy, enemy->x, enemy->y), 1e-9);
        const double before = hero->_body->rotation;
        h.step();
        EXPECT_NEAR(turned(before, hero->_body->rotation), a.perFrame, 1e-9);
        hero->free();
        enemy->free();
    }
}

// Where each launcher's projectile starts, from the unit's origin at the frame of the launch.
TEST_F(HeroNumbers, ProjectilesStartAtTheirLaunchPoints) {
    struct Launch {
        int cls;
        int dx, dy;
    };
    const Launch launches[] = {{2, 10, -10}, {4, 30, -32}, {5, 0, 15}};
    for (const Launch& l : launches) {
        const HeroKind& k = heroKind(l.cls);
        SCOPED_TRACE(k.name);
        const int firstClass = k.targets.empty() ? 0 : k.targets[0];
        auto enemy = TargetDummy::make(firstClass, 400, firstClass == 4 ? 150 : TargetDummy::groundY());
        auto hero = createHero(l.cls);
        ASSERT_TRUE(hero);
        auto projectile = [] () -> eng::DisplayObject* {
            for (const auto& o : GV::game->objs.objects)
                if (auto* p = dynamic_cast<Grenade*>(o.get())) return p;
                else if (auto* r = dynamic_cast<ManRocket*>(o.get())) return r;
                else if (auto* q = dynamic_cast<Rocket2*>(o.get())) return q;
            return nullptr;
        };
        double hx = 0, hy = 0;
        ASSERT_TRUE(stepUntil([&] {
            hx = hero->x;
            hy = hero->y;
            return projectile() != nullptr;
        }, 60 * 20));
        auto* p = projectile();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->x, static_cast<int>(hx) + l.dx);
        EXPECT_EQ(p->y, static_cast<int>(hy) + l.dy);
        hero->free();
        enemy->free();
        GV::game->objs.clear();
    }
}

}  // namespace
