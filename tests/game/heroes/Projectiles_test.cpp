// Hero projectiles: where they fly, whom their blasts reach and for how much, and how they end.
#include <cmath>
#include <set>

#include "heroes/Grenade.h"
#include "heroes/ManRocket.h"
#include "heroes/Rocket2.h"
#include "heroes/TankBullet.h"
#include "tests/game/heroes/Battle.h"

namespace {

enum class Kind { Grenade, TankBullet, Rocket2 };

struct BlastCase {
    Kind kind;
    int cls;
    int expected;  // -1: the enemy is not touched at all
};

std::string kindLabel(Kind k) {
    switch (k) {
        case Kind::Grenade:
            return "Grenade";
        case Kind::TankBullet:
            return "TankBullet";
        case Kind::Rocket2:
            return "Rocket2";
    }
    return "";
}

void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << kindLabel(c.kind) << " on class " << c.cls;
}

// Fires the projectile so that it comes down on (x, y).
void fireAt(Kind k, int x, int y) {
    switch (k) {
        case Kind::Grenade:
            Grenade::make(x - 200, y - 100, x, 0);
            break;
        case Kind::TankBullet:
            TankBullet::make(x - 200, y - 20, x, y, 0);
            break;
        case Kind::Rocket2:
            Rocket2::make(x - 200, y - 150, x, y);
            break;
    }
}

std::vector<BlastCase> blastTable() {
    const int grenade[7] = {50, 50, 100, 100, 0, 100, 100};
    const int shell[7] = {200, 200, 400, 400, 0, 400, 400};
    const int rocket[7] = {-1, -1, 200, 400, 200, -1, 300};
    std::vector<BlastCase> rows;
    for (int c = 0; c < 7; ++c) {
        rows.push_back({Kind::Grenade, c, grenade[c]});
        rows.push_back({Kind::TankBullet, c, shell[c]});
        rows.push_back({Kind::Rocket2, c, rocket[c]});
    }
    return rows;
}

}  // namespace

class Blast : public Battle, public ::testing::WithParamInterface<BlastCase> {};

// An overlapping enemy takes the entry of its class (0 still calls); a class the projectile
// does not touch gets no call; an enemy whose box does not reach the blast is not hit.
TEST_P(Blast, DamageByClass) {
    const auto& c = GetParam();
    const int y = c.kind == Kind::Grenade ? GV::grY : static_cast<int>(TargetDummy::groundY());
    auto hit = TargetDummy::make(c.cls, 400, TargetDummy::groundY());
    auto clear = TargetDummy::make(c.cls, 560, TargetDummy::groundY());
    fireAt(c.kind, 400, y);
    ASSERT_TRUE(stepUntil([] { return countIn<Projectile>(GV::game->objs) == 0; }, 120));
    EXPECT_TRUE(GV::game->isShaking());
    if (c.expected < 0) {
        EXPECT_TRUE(hit->hits.empty());
    } else {
        ASSERT_EQ(hit->hits.size(), 1u);
        EXPECT_FALSE(hit->hits[0].gun);
        EXPECT_EQ(hit->hits[0].n, c.expected);
    }
    EXPECT_TRUE(clear->hits.empty());
    EXPECT_EQ(explosionSounds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Blast, ::testing::ValuesIn(blastTable()), [](const auto& info) {
    return kindLabel(info.param.kind) + "_class" + std::to_string(info.param.cls);
});

// A grenade landing between a helicopter and a soldier whose boxes both overlap calls the
// helicopter with 0 and the soldier with 50.
TEST_F(Battle, GrenadeBetweenHelicopterAndSoldier) {
    auto heli = TargetDummy::make(4, 390, GV::grY - 30);
    auto soldier = TargetDummy::make(0, 420, TargetDummy::groundY());
    Grenade::make(200, 250, 400, 0);
    h.stepSeconds(1.7);
    ASSERT_EQ(heli->hits.size(), 1u);
    EXPECT_EQ(heli->hits[0].n, 0);
    ASSERT_EQ(soldier->hits.size(), 1u);
    EXPECT_EQ(soldier->hits[0].n, 50);
}

// The lob: y = 150 at 0.7 s, the ground line and the landing x at 1.6 s; a pause of any length
// in between changes neither.
TEST_F(Battle, GrenadeFlightSurvivesAPause) {
    auto g = Grenade::make(100, 280, 300, 0);
    h.stepSeconds(0.7);
    EXPECT_NEAR(g->y, 150, 3);
    EXPECT_NEAR(g->x, 100 + 200 * 0.7 / 1.6, 4);
    const double px = g->x, py = g->y;
    const int pausedAt = GV::real_time;
    GV::isPlay = false;
    GV::tweens->pauseAll();
    h.stepSeconds(10);
    EXPECT_EQ(g->x, px);
    EXPECT_EQ(g->y, py);
    EXPECT_EQ(GV::real_time, pausedAt);
    GV::tweens->resumeAll();
    GV::isPlay = true;
    ASSERT_TRUE(stepUntil([&] { return g->_isFree; }, 120));
    EXPECT_NEAR(GV::real_time - pausedAt, 900, 40);
    EXPECT_NEAR(g->x, 300, 0.5);  // where it exploded
    EXPECT_NEAR(g->y, GV::grY, 0.5);
}

// Two enemies killed by one blast are both hit; the walk is not upset by their leaving.
TEST_F(Battle, OneBlastKillsTwo) {
    auto a = TargetDummy::make(3, 390, TargetDummy::groundY(), 400);
    auto b = TargetDummy::make(3, 410, TargetDummy::groundY(), 400);
    auto c = TargetDummy::make(6, 400, TargetDummy::groundY(), 401);
    TankBullet::make(200, 200, 400, static_cast<int>(TargetDummy::groundY()), 0);
    h.stepSeconds(0.5);
    EXPECT_TRUE(a->_isFree);
    EXPECT_TRUE(b->_isFree);
    EXPECT_FALSE(c->_isFree);
    EXPECT_EQ(c->_life, 1);
    EXPECT_TRUE(GV::en_arr[3].empty());
    EXPECT_EQ(GV::game->enemies.length(), 1);
}

// A homing rocket whose target is freed in flight turns toward 1.5 rad, explodes once below the
// ground line and hurts nobody.
TEST_F(Battle, ManRocketLosesTargetAndFalls) {
    auto heli = TargetDummy::make(4, 700, 120);
    auto bystander = TargetDummy::make(0, 250, TargetDummy::groundY());
    auto r = ManRocket::make(100, 250, heli);
    h.step(5);
    heli->free();
    double yBefore = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (r->_isFree) return true;
            yBefore = r->y;
            return false;
        },
        600));
    EXPECT_TRUE(r->_isEnd);
    EXPECT_NEAR(std::fmod(r->rotation + 6.28 * 4, 6.28), 1.5, 0.11);
    EXPECT_GT(r->y, GV::grY);
    EXPECT_LE(yBefore, GV::grY);
    EXPECT_TRUE(heli->hits.empty());
    EXPECT_TRUE(bystander->hits.empty());
    EXPECT_EQ(explosionSounds(), 1);
}

// A target within 50 px after the rocket's first 7-px step is hit on the first update.
TEST_F(Battle, ManRocketHitsOnFirstUpdate) {
    h.step();  // the game clock must have started
    auto heli = TargetDummy::make(4, 140, 190);
    auto r = ManRocket::make(100, 200, heli);
    h.step();
    EXPECT_TRUE(r->_isFree);
    ASSERT_EQ(heli->hits.size(), 1u);
    EXPECT_EQ(heli->hits[0].n, 300);
}

// A trail makes at most one puff per 100 ms of game time.
TEST_F(Battle, RocketTrailEvery100ms) {
    h.step();
    Rocket2::make(100, 100, 700, 100);
    std::set<std::shared_ptr<Effect>> puffs;  // held, so no address is reused
    for (int f = 0; f < 30; ++f) {
        h.step();
        for (const auto& e : all<Effect>(GV::game->effects)) puffs.insert(e);
    }
    EXPECT_EQ(puffs.size(), 5u);  // frames of 16.7 ms: a puff every 7th frame, the first at once
}

// Leaving a mission while projectiles fly frees them with no explosion, sound or damage.
TEST_F(Battle, LeavingMissionFreesProjectilesQuietly) {
    h.step();
    auto target = TargetDummy::make(4, 300, 200);
    auto ground = TargetDummy::make(3, 400, TargetDummy::groundY());
    auto g = Grenade::make(200, 250, 400, 0);
    auto b = TankBullet::make(200, 250, 400, 300, 0);
    auto r2 = Rocket2::make(100, 100, 400, 300);
    auto mr = ManRocket::make(100, 250, target);
    h.step(3);
    const int soundsBefore = explosionSounds();
    GV::game->free_level();
    h.step(120);
    for (Projectile* p : std::initializer_list<Projectile*>{g.get(), b.get(), r2.get(), mr.get()})
        EXPECT_TRUE(p->_isFree);
    EXPECT_TRUE(GV::game->objs.objects.empty());
    EXPECT_FALSE(GV::tweens->containsTweens(g.get()));
    EXPECT_EQ(explosionSounds(), soundsBefore);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_TRUE(ground->hits.empty());
    g->free();  // a second free does nothing
    EXPECT_TRUE(g->_isFree);
}
