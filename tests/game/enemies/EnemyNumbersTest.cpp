// The enemy roster's numbers, one row per kind: statistics, priorities and damage per entry,
// what each intake leaves behind at death, the guns' bursts, spacing and exact reloads, and
// where the launchers' projectiles start.
#include <algorithm>
#include <cmath>
#include <map>

#include "EnemyWorld.h"
#include "audio/MySound.h"
#include "core/Amath.h"
#include "effects/Effect.h"
#include "effects/GravityObj.h"
#include "enemies/E_6.h"
#include "enemies/ERocket.h"
#include "enemies/ERocketJeep.h"
#include "enemies/ETankBullet.h"
#include "enemies/Mine.h"
#include "enemies/SystMine.h"

namespace {

// How far a gun turned, on the game's circle of 6.28 rad (a turn may wrap the angle).
double turned(double from, double to) {
    const double d = std::fmod(std::fabs(to - from), 6.28);
    return std::min(d, 6.28 - d);
}

// ---- the roster ----

struct Kind {
    const char* name;
    int code;  // level code; 0 for the trooper, which only buildings make
    int cls, life, reward, reload;
    std::vector<int> targets, damages;
    int burst;  // 0: no gun
};

const Kind kKinds[] = {
    {"E_1", 1, 0, 100, 25, 1600, {3, 0, 2, 4, 5, 6, 1}, {7, 7, 7, 7, 7, 7, 7}, 3},
    {"E_2", 2, 1, 50, 30, 4000, {3, 6, 0, 4, 2, 1}, {0, 0, 0, 0, 0, 0}, 0},
    {"E_3", 3, 2, 400, 50, 3000, {3, 0, 2, 4, 5, 6, 1}, {15, 15, 15, 15, 15, 15, 15}, 4},
    {"E_4", 4, 3, 400, 50, 3000, {3, 5, 4, 2, 0, 6, 1}, {7, 7, 7, 15, 15, 7, 15}, 5},
    {"E_5", 5, 3, 600, 10, 5000, {3, 5, 4, 0, 2, 6, 1}, {20, 20, 20, 20, 20, 20, 20}, 5},
    {"E_6", 0, 0, 200, 15, 1000, {3, 0, 2, 4, 5, 6, 1}, {7, 7, 7, 7, 7, 7, 7}, 3},
    {"E_7", 6, 2, 1200, 10, 1000, {}, {}, 0},
    {"E_8", 7, 0, 250, 50, 2000, {3, 0, 2, 4, 5, 6, 1}, {10, 10, 10, 10, 10, 10, 10}, 5},
    {"E_9", 8, 4, 400, 70, 2000, {3, 0, 2, 4, 5, 6, 1}, {10, 10, 10, 10, 10, 10, 10}, 5},
    {"E_10", 9, 2, 600, 60, 2000, {3, 6, 0, 2, 4, 5, 1}, {20, 20, 20, 20, 20, 20, 20}, 5},
    {"E_11", 10, 5, 200, 50, 6000, {5, 3, 6, 4, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 0}, 0},
    {"E_12", 11, 4, 600, 70, 5000, {6, 3, 5, 4, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 0}, 0},
    {"E_13", 12, 3, 800, 80, 5000, {3, 5, 6, 4, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 0}, 0},
    {"E_14", 13, 3, 900, 80, 5000, {3, 6, 4, 0, 2, 1}, {0, 0, 0, 0, 0, 0}, 0},
    {"E_15", 14, 2, 2800, 30, 2500, {}, {}, 0},
    {"E_16", 15, 6, 1500, 40, 5000, {6, 3, 4, 0, 2, 1}, {0, 0, 0, 0, 0, 0}, 0},
};

const Kind& kind(const std::string& name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return k;
    throw std::runtime_error("no kind " + name);
}

class EnemyNumbers : public EnemyWorld {
  protected:
    // The kind at the cell (400, ground row), or the trooper beside x 400.
    std::shared_ptr<EnBase> make(const Kind& k, int cellX = 400, int row = 7) {
        if (k.code == 0) {
            auto t = std::make_shared<E_6>();
            t->init(cellX - 20, 0);
            return t;
        }
        return place(k.code, cellX, cellY(row));
    }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& r : h->audio().records())
            if (r.kind == eng::RecordingAudio::Kind::Sound && r.name.rfind(name, 0) == 0) ++n;
        return n;
    }
};

TEST_F(EnemyNumbers, EveryKindHasItsStatistics) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto e = make(k);
        ASSERT_TRUE(e);
        EXPECT_STREQ(e->kindName(), k.name);
        EXPECT_EQ(e->_index, k.cls);
        EXPECT_EQ(e->_life, k.life);
        EXPECT_EQ(e->_cn, k.reward);
        EXPECT_EQ(e->_aDelay, k.reload);
        EXPECT_EQ(e->_targets, k.targets);
        EXPECT_EQ(e->_damages, k.damages);
        EXPECT_EQ(e->_burst, k.burst);
        e->free();
    }
}

// Only the trooper walks: speed 3.0 to 3.5 px per frame, engagement distance 100 to 150, drawn
// per unit; every other kind stands.
TEST_F(EnemyNumbers, OnlyTheTrooperWalksWithItsDrawnRanges) {
    double speedMin = 1e9, speedMax = -1e9;
    int distMin = 1 << 30, distMax = -(1 << 30);
    for (int i = 0; i < 80; ++i) {
        auto t = make(kind("E_6"));
        speedMin = std::min(speedMin, t->_speedX);
        speedMax = std::max(speedMax, t->_speedX);
        distMin = std::min(distMin, t->_dist);
        distMax = std::max(distMax, t->_dist);
        t->free();
    }
    EXPECT_GE(speedMin, 3.0 - 1e-9);
    EXPECT_LE(speedMax, 3.5 + 1e-9);
    EXPECT_LE(speedMin, 3.1 + 1e-9);
    EXPECT_GE(speedMax, 3.4 - 1e-9);
    EXPECT_GE(distMin, 100);
    EXPECT_LE(distMax, 150);
    EXPECT_LE(distMin, 112);
    EXPECT_GE(distMax, 138);
    for (const Kind& k : kKinds) {
        if (k.code == 0) continue;
        SCOPED_TRACE(k.name);
        auto e = make(k);
        EXPECT_EQ(e->_speedX, 0);
        e->free();
    }
}

// Life is exact on both intakes, and the reward is paid once, at the killing hit.
TEST_F(EnemyNumbers, LifeAndRewardAreExactOnBothIntakes) {
    for (const Kind& k : kKinds) {
        for (bool gun : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (gun ? " by gun" : " by blast"));
            auto e = make(k);
            ASSERT_TRUE(e);
            auto hit = [&](int n) { gun ? e->machinegun(n) : e->explosion(n); };
            const int money = GV::mon;
            hit(k.life - 1);
            EXPECT_FALSE(e->_isFree) << "one point short of its life";
            EXPECT_EQ(GV::mon, money);
            hit(1);
            EXPECT_TRUE(e->_isFree);
            EXPECT_EQ(GV::mon, money + k.reward);
            hit(1);
            EXPECT_EQ(GV::mon, money + k.reward) << "paid once";
            GV::game->effects.clear();
        }
    }
}

// Each kind engages its classes in the order of its list and deals that entry's damage; classes
// off the list are never engaged.
TEST_F(EnemyNumbers, PriorityListsAndDamagePerEntry) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // One hero of every class, registered in reverse class order.
        std::map<int, std::shared_ptr<TestHero>> heroes;
        for (int cls = 6; cls >= 0; --cls) heroes[cls] = TestHero::make(cls, 100, GV::grY - 23);
        auto e = make(k);
        ASSERT_TRUE(e);
        for (std::size_t i = 0; i < k.targets.size(); ++i) {
            e->find_enemy();
            ASSERT_TRUE(e->_isAttack) << "entry " << i;
            auto t = e->liveTarget();
            ASSERT_TRUE(t);
            EXPECT_EQ(t->_index, k.targets[i]) << "entry " << i;
            EXPECT_EQ(e->_power, k.damages[i]) << "entry " << i;
            e->stop_attack();
            heroes[t->_index]->free();
        }
        e->find_enemy();
        EXPECT_FALSE(e->_isAttack) << "a class off the list was engaged";
        e->free();
        for (auto& [cls, hero] : heroes) hero->free();
    }
}

// ---- deaths ----

// One debris piece as it leaves the unit: offset, picture and its flight.
struct Piece {
    int dx, dy;
    std::string picture;
    bool right;
    double spX, grX, spY, grY, jY, spin, ang;
    int turns;
};

Piece P1() { return {0, 0, "en_1_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1}; }
Piece P2() { return {0, 0, "en_1_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1}; }
// P3 flies off at random speeds and spin: spX 6..9, spY -17..-7, spin 0.2..0.4.
Piece P3() { return {0, 0, "en_1_20000", true, NAN, 0.3, NAN, 0.8, -4, NAN, -1.5, 3}; }
Piece Q2() { return {0, 0, "en_2_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 0}; }
Piece D1() { return {0, 0, "dz1_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0}; }
Piece D2(int dy = 0) { return {0, dy, "dz1_p0000", false, -5, 0.3, -10, 0.8, -4, 0.4, 0, 2}; }
Piece D3(int dy = 0) { return {0, dy, "dz1_p0000", true, 6, 0.3, -8, 0.8, -4, 0.4, 0, 2}; }
Piece B1(const std::string& wreck) { return {0, 0, wreck, false, 0, 0, -5, 0.8, -4, 0, 0, 0}; }
Piece W1(const std::string& w) { return {25, 10, w, true, 6, 0.1, -6, 0.8, -6, 0.4, 0, 3}; }
Piece W2(const std::string& w) { return {-25, 10, w, false, -3, 0.1, -8, 0.8, -6, 0.4, 0, 3}; }
Piece H1() { return {0, 0, "hm1_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0}; }
Piece H2() { return {0, 0, "hm2_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0}; }
Piece G1() { return {0, 0, "en_8_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1}; }
Piece G2() { return {0, 0, "en_8_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1}; }
Piece F1(const std::string& wreck) { return {0, 0, wreck, true, 0, 0, 0, 0.8, -4, 0.4, 0, 0}; }
Piece Z1() { return {0, 0, "dz3_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0}; }
Piece R1() { return {0, 0, "en_11_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1}; }
Piece R2() { return {0, 0, "en_11_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1}; }

std::vector<Piece> vehicle(const std::string& wreck, const std::string& wheel) {
    return {B1(wreck), W1(wheel), W2(wheel)};
}

enum class Bang { None, AtUnit, OnGround };  // an "Expl_3_" at (x, y) or at (x, grY - 40)

struct Death {
    const char* kind;
    bool byGun;
    std::vector<Piece> pieces;
    Bang bang;
    const char* sound;  // "dieh1", "h_destroy", "exp" (the blast sound) or "" for none
};

std::vector<Death> deaths() {
    std::vector<Death> d = {
        {"E_1", true, {P1(), P2()}, Bang::None, "dieh1"},
        {"E_1", false, {P3(), P2()}, Bang::None, ""},
        {"E_2", true, {P1(), Q2()}, Bang::None, "dieh1"},
        {"E_2", false, {P1(), Q2()}, Bang::None, ""},
        {"E_3", true, {D1(), D2(), D3()}, Bang::AtUnit, "h_destroy"},
        {"E_3", false, {D1(), D2(), D3()}, Bang::None, ""},
        {"E_6", true, {P1(), P2()}, Bang::None, ""},
        {"E_6", false, {P3(), P2()}, Bang::None, ""},
        {"E_7", true, {H1(), D2(-30), D3(-30)}, Bang::AtUnit, "h_destroy"},
        {"E_7", false, {H1(), D2(-30), D3(-30)}, Bang::None, ""},
        {"E_8", true, {G1(), G2()}, Bang::None, "dieh1"},
        {"E_8", false, {G1(), G2()}, Bang::None, ""},
    };
    // The kinds whose two intakes are one.
    auto both = [&](const char* k, std::vector<Piece> p, Bang b, const char* s) {
        d.push_back({k, true, p, b, s});
        d.push_back({k, false, p, b, s});
    };
    both("E_4", vehicle("en_4_body_d0000", "e4weel0000"), Bang::OnGround, "exp");
    both("E_5", vehicle("en_5_body_d0000", "h5weel0000"), Bang::OnGround, "exp");
    both("E_9", {F1("en_9_body_d0000")}, Bang::None, "");
    both("E_10", {Z1()}, Bang::None, "");
    both("E_11", {R1(), R2()}, Bang::None, "");
    both("E_12", {F1("en_12_body_d0000")}, Bang::None, "");
    both("E_13", vehicle("en_13_body_d0000", "h5weel0000"), Bang::OnGround, "exp");
    both("E_14", vehicle("en_14_body_d0000", "h5weel0000"), Bang::OnGround, "exp");
    both("E_15", {H2()}, Bang::None, "");
    both("E_16", {B1("en_16_body_d0000")}, Bang::OnGround, "exp");
    return d;
}

void expectPiece(const GravityObj& g, const Piece& p, double ux, double uy) {
    SCOPED_TRACE(p.picture);
    ASSERT_TRUE(g._sprite);
    EXPECT_EQ(g._sprite->x, static_cast<int>(ux) + p.dx);
    EXPECT_EQ(g._sprite->y, static_cast<int>(uy) + p.dy);
    EXPECT_EQ(g._isRight, p.right);
    EXPECT_DOUBLE_EQ(g._gravX, p.grX);
    EXPECT_DOUBLE_EQ(g._gravY, p.grY);
    EXPECT_DOUBLE_EQ(g._jumpY, p.jY);
    EXPECT_DOUBLE_EQ(g._sprite->rotation, p.ang);
    EXPECT_EQ(g._numR, p.turns);
    if (std::isnan(p.spX)) {  // P3
        EXPECT_GE(g._speedX, 6);
        EXPECT_LE(g._speedX, 9);
        EXPECT_GE(g._speedY, -17);
        EXPECT_LE(g._speedY, -7);
        EXPECT_GE(g._r, 0.2 - 1e-9);
        EXPECT_LE(g._r, 0.4 + 1e-9);
    } else {
        EXPECT_DOUBLE_EQ(g._speedX, p.spX);
        EXPECT_DOUBLE_EQ(g._speedY, p.spY);
        EXPECT_DOUBLE_EQ(g._r, p.spin);
    }
}

TEST_F(EnemyNumbers, EachIntakeLeavesItsDebrisEffectAndSound) {
    for (const Death& d : deaths()) {
        SCOPED_TRACE(std::string(d.kind) + (d.byGun ? " by gun" : " by blast"));
        GV::game->effects.clear();
        if (GV::sound) GV::sound->free_time();  // no sound held back by an earlier death
        h->audio().clearRecords();
        auto e = make(kind(d.kind));
        ASSERT_TRUE(e);
        const double ux = e->x, uy = e->y;
        d.byGun ? e->machinegun(e->_life) : e->explosion(e->_life);
        ASSERT_TRUE(e->_isFree);

        std::vector<std::shared_ptr<GravityObj>> pieces;
        std::vector<std::shared_ptr<Effect>> bangs;
        for (const auto& o : GV::game->effects.members()) {
            if (auto g = std::dynamic_pointer_cast<GravityObj>(o)) pieces.push_back(g);
            if (auto b = std::dynamic_pointer_cast<Effect>(o)) bangs.push_back(b);
        }
        ASSERT_EQ(pieces.size(), d.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_TRUE(pieces[i]->_sprite->texture());
            EXPECT_EQ(pieces[i]->_sprite->texture()->name, d.pieces[i].picture) << "piece " << i;
            expectPiece(*pieces[i], d.pieces[i], ux, uy);
        }
        ASSERT_EQ(bangs.size(), d.bang == Bang::None ? 0u : 1u);
        if (d.bang != Bang::None) {
            EXPECT_EQ(bangs[0]->_sprite->x, static_cast<int>(ux));
            EXPECT_EQ(bangs[0]->_sprite->y, d.bang == Bang::AtUnit ? static_cast<int>(uy) : GV::grY - 40);
        }
        const std::string want = d.sound;
        for (const char* s : {"dieh1", "h_destroy", "exp"})
            EXPECT_EQ(sounds(s), want == s ? 1 : 0) << s;
    }
}

// ---- guns ----

struct Gun {
    const char* kind;
    const char* sound;
    bool startsFull;
    int firstShotFrames;  // frames from the engagement to the first hit (full bursts)
};

// Burst guns aim 300 ms first; the second pass fires in the frame the aim ends, one frame
// earlier than the others. Fixed guns wait only for the 100-ms search stamp.
const Gun kGuns[] = {
    {"E_1", "mgun2", true, 20}, {"E_3", "mgun2", true, 7},  {"E_4", "mgun3", true, 20},
    {"E_5", "mgun3", true, 19}, {"E_6", "mgun2", false, 20}, {"E_8", "mgun2", true, 20},
    {"E_9", "mgun2", true, 19}, {"E_10", "mgun2", true, 7},
};

TEST_F(EnemyNumbers, GunsFireTheirBurstsAndReloadExactly) {
    for (const Gun& g : kGuns) {
        SCOPED_TRACE(g.kind);
        const Kind& k = kind(g.kind);
        h->audio().clearRecords();
        auto hero = TestHero::make(k.targets[0], 100, GV::grY - 23);
        auto e = make(k, 300);
        ASSERT_TRUE(e);
        int engagedAt = -1, bursts = 0;
        std::vector<int> frameOfHit;
        int frame = 0;
        std::size_t seen = 0;
        bool wasAttack = false;
        while (bursts < 2 && frame < 60 * 20) {
            const int frameTime = GV::real_time;  // the clock the units read in this frame
            step();
            ++frame;
            if (e->_isAttack && !wasAttack) engagedAt = frame;
            for (; seen < hero->hits.size(); ++seen) frameOfHit.push_back(frame - engagedAt);
            if (!e->_isAttack && wasAttack) {
                // The burst is spent: it refills and the reload runs from now, exactly.
                EXPECT_EQ(e->_numShot, k.burst);
                EXPECT_EQ(e->_aTime - frameTime, k.reload) << "reload";
                ++bursts;
            }
            wasAttack = e->_isAttack;
        }
        const std::size_t full = static_cast<std::size_t>(k.burst);
        const std::size_t expected = g.startsFull ? 2 * full : full;
        ASSERT_EQ(hero->hits.size(), expected) << "shots in two engagements";
        for (std::size_t i = 0; i < hero->hits.size(); ++i) {
            EXPECT_TRUE(hero->hits[i].byGun);
            EXPECT_EQ(hero->hits[i].n, k.damages[0]);
        }
        // Shots 300 ms apart: the stamp is strict, so the next frame after 300 ms.
        for (std::size_t i = 1; i < full; ++i) {
            const int gap = hero->hits[i].time - hero->hits[i - 1].time;
            EXPECT_GT(gap, 300) << "shot " << i;
            EXPECT_LE(gap, 317) << "shot " << i;
        }
        const std::size_t lastFull = expected - full;  // the first hit of the last full burst
        EXPECT_EQ(frameOfHit[lastFull], g.firstShotFrames);
        EXPECT_EQ(sounds(g.sound), static_cast<int>(expected));
        e->free();
        hero->free();
    }
}

// Burst guns aim from the unit's origin at the target, turned half a circle, and turn their gun
// 0.05 rad per attack step: 0.1 rad per frame for the kinds with the second pass.
TEST_F(EnemyNumbers, BurstGunsAimFromTheirOriginAndTurnAtTheirRate) {
    struct Turn {
        const char* kind;
        double perFrame;
    };
    const Turn turns[] = {{"E_1", 0.05}, {"E_4", 0.05}, {"E_5", 0.1},
                          {"E_6", 0.05}, {"E_8", 0.05}, {"E_9", 0.1}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.kind);
        const Kind& k = kind(t.kind);
        auto hero = TestHero::make(k.targets[0], 100, GV::grY - 200);
        auto e = make(k, 500);
        ASSERT_TRUE(e);
        e->find_enemy();
        ASSERT_TRUE(e->_isAttack);
        EXPECT_NEAR(e->_ang, Amath::getAngle(e->x, e->y, hero->x, hero->y) + 3.14, 1e-9);
        ASSERT_TRUE(e->_body);
        const double before = e->_body->rotation;
        step();
        EXPECT_NEAR(turned(before, e->_body->rotation), t.perFrame, 1e-9);
        e->free();
        hero->free();
    }
}

// ---- launchers ----

struct Launch {
    const char* kind;
    int dx, dy;     // where the projectile starts, from the unit's origin
    int made;       // projectiles made per launch
    bool sound;     // "missle" once
};

const Launch kLaunches[] = {
    {"E_2", 5, -7, 1, false},    {"E_11", -30, -32, 1, true}, {"E_12", 0, 15, 1, true},
    {"E_13", 35, -42, 1, true},  {"E_14", 5, -30, 3, true},  {"E_16", -40, -10, 1, false},
};

// Start of a projectile: the position it was made at.
template <class T>
std::vector<std::pair<double, double>> startsOf(int before) {
    std::vector<std::pair<double, double>> out;
    int i = 0;
    for (const auto& o : GV::game->objs.objects) {
        if (auto p = std::dynamic_pointer_cast<T>(o); p && i++ >= before)
            out.emplace_back(p->x, p->y);
    }
    return out;
}

TEST_F(EnemyNumbers, LaunchersStartTheirProjectilesAtTheirPointsAndReload) {
    for (const Launch& l : kLaunches) {
        SCOPED_TRACE(l.kind);
        const Kind& k = kind(l.kind);
        GV::game->objs.clear();
        h->audio().clearRecords();
        if (GV::sound) GV::sound->free_time();
        auto hero = TestHero::make(k.targets[0], 100, GV::grY - 23);
        auto e = make(k, 500, 5);
        ASSERT_TRUE(e);
        const int before = GV::game->objs.length();
        double lx = 0, ly = 0;
        int frameTime = 0;
        ASSERT_TRUE(stepUntil([&] {
            // Helicopters bob (their tween runs before the units in a frame): the position
            // at the end of the frame that launched.
            const bool launched = GV::game->objs.length() > before;
            lx = e->x;
            ly = e->y;
            if (!launched) frameTime = GV::real_time;
            return launched;
        }, 5000));
        EXPECT_EQ(e->_aTime - frameTime, k.reload) << "reload";
        std::vector<std::pair<double, double>> starts;
        if (std::string(l.kind) == "E_2") starts = startsOf<Mine>(0);
        if (std::string(l.kind) == "E_11" || std::string(l.kind) == "E_12") starts = startsOf<ERocket>(0);
        if (std::string(l.kind) == "E_13") starts = startsOf<ERocketJeep>(0);
        if (std::string(l.kind) == "E_14") starts = startsOf<SystMine>(0);
        if (std::string(l.kind) == "E_16") starts = startsOf<ETankBullet>(0);
        ASSERT_EQ(static_cast<int>(starts.size()), l.made);
        for (auto [px, py] : starts) {
            EXPECT_NEAR(px, static_cast<int>(lx) + l.dx, 1e-9);
            EXPECT_NEAR(py, static_cast<int>(ly) + l.dy, 1e-9);
        }
        EXPECT_EQ(sounds("missle"), l.sound ? 1 : 0);
        e->free();
        hero->free();
        GV::game->objs.clear();
    }
}

// Spawner buildings: each trooper costs its life points, and the next waits its interval.
TEST_F(EnemyNumbers, SpawnersPayLifeForEachTrooperAndWaitTheirInterval) {
    struct Spawn {
        const char* kind;
        int cost;
    };
    for (const Spawn& s : {Spawn{"E_7", 200}, Spawn{"E_15", 400}}) {
        SCOPED_TRACE(s.kind);
        const Kind& k = kind(s.kind);
        auto hero = TestHero::make(0, 100, GV::grY - 23);
        GV::hX = 100;
        auto e = make(k, 300);
        ASSERT_TRUE(e);
        const int troopers = count<E_6>(GV::game->enemies);
        int frameTime = 0;
        ASSERT_TRUE(stepUntil([&] {
            if (count<E_6>(GV::game->enemies) > troopers) return true;
            frameTime = GV::real_time;
            return false;
        }, 3000));
        EXPECT_EQ(e->_life, k.life - s.cost);
        EXPECT_EQ(e->_aTime - frameTime, k.reload);
        auto t = first<E_6>(GV::game->enemies);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, e->x + 20);
        GV::game->enemies.clear();
        hero->free();
    }
}

}  // namespace
