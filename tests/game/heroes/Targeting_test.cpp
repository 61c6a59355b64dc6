// Who a hero picks: class priority first, then the earliest registered unit of that class, as
// soon as one unit of the class stands left of the target line (the view's left edge + 760).
#include "battlefield/LevelManager.h"
#include "heroes/H_3.h"
#include "heroes/ManRocket.h"
#include "tests/game/heroes/Battle.h"

namespace {

struct Placed {
    int cls;
    double x;
    double y = 0;  // 0: on the ground
};

struct TargetCase {
    const char* name;
    double stageX;
    std::vector<Placed> enemies;
    int expected;  // index into enemies, -1 for none
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::shared_ptr<TargetDummy>> place(const std::vector<Placed>& list) {
    std::vector<std::shared_ptr<TargetDummy>> out;
    for (const auto& p : list)
        out.push_back(TargetDummy::make(p.cls, p.x, p.y != 0 ? p.y : TargetDummy::groundY()));
    return out;
}

int indexOf(const std::vector<std::shared_ptr<TargetDummy>>& list, const std::shared_ptr<Unit>& u) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == u) return static_cast<int>(i);
    return -1;
}

}  // namespace

class AssaultTargeting : public Battle, public ::testing::WithParamInterface<TargetCase> {};

// The assault soldier's priority is 1, 0, 2, 5, 3, 4, 6.
TEST_P(AssaultTargeting, PicksByPriorityThenRegistration) {
    const auto& c = GetParam();
    GV::game->_stage->x = c.stageX;
    auto enemies = place(c.enemies);
    auto hero = createHero(0);
    ASSERT_TRUE(hero);
    hero->find_enemy();
    EXPECT_EQ(indexOf(enemies, hero->liveTarget()), c.expected);
    EXPECT_EQ(hero->_isAttack, c.expected >= 0);
    if (c.expected >= 0) {
        EXPECT_EQ(hero->_power, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssaultTargeting,
    ::testing::Values(TargetCase{"PriorityClassRightOfLineIgnored", 0, {{1, 800}, {0, 700}}, 1},
                      TargetCase{"PriorityBeatsNearness", 0, {{0, 300}, {1, 700}}, 1},
                      TargetCase{"EarliestOfClassEvenRightOfLine", 0, {{0, 900}, {0, 500}}, 0},
                      TargetCase{"OnTheLineIsNotLeftOfIt", 0, {{0, 760}, {2, 761}}, -1},
                      TargetCase{"LineMovesWithTheView", -300, {{0, 1059}}, 0},
                      TargetCase{"BeyondScrolledLine", -300, {{0, 1060}}, -1},
                      TargetCase{"LastPriorityClassStillCounts", 0, {{6, 100}}, 0},
                      TargetCase{"NoEnemies", 0, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class SniperTargeting : public Battle, public ::testing::WithParamInterface<int> {};

// Infantry, mine throwers and rocket infantry only: never buildings, vehicles, helicopters or
// tanks.
TEST_P(SniperTargeting, EngagesOnlySoftTargets) {
    const int cls = GetParam();
    TargetDummy::make(cls, 400, cls == 4 ? 150 : TargetDummy::groundY());
    auto sniper = createHero(1);
    sniper->find_enemy();
    const bool soft = cls == 0 || cls == 1 || cls == 5;
    EXPECT_EQ(sniper->_isAttack, soft) << "class " << cls;
    if (soft) {
        EXPECT_EQ(sniper->_power, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(AllClasses, SniperTargeting, ::testing::Range(0, 7));

struct GrenadierCase {
    const char* name;
    double heroX;
    std::vector<Placed> enemies;
    int expected;
};

void PrintTo(const GrenadierCase& c, std::ostream* os) {
    *os << c.name;
}

class GrenadierTargeting : public Battle, public ::testing::WithParamInterface<GrenadierCase> {};

// The nearest enemy ahead that stands on the ground (y below grY - 60) left of the target line,
// whatever its class, and less than 1000 px ahead.
TEST_P(GrenadierTargeting, PicksNearestOnTheGround) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<TargetDummy>> enemies;
    for (const auto& p : c.enemies)
        enemies.push_back(
            TargetDummy::make(p.cls, p.x, p.y != 0 ? GV::grY + p.y : TargetDummy::groundY()));
    auto g = std::dynamic_pointer_cast<H_3>(createHero(2));
    ASSERT_TRUE(g);
    g->x = c.heroX;
    g->find_enemy();
    EXPECT_EQ(indexOf(enemies, g->liveTarget()), c.expected);
    if (c.expected >= 0) {
        EXPECT_TRUE(g->_isAttack);
        EXPECT_EQ(g->_targX, static_cast<int>(c.enemies[c.expected].x));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrenadierTargeting,
    ::testing::Values(GrenadierCase{"NearestWhateverClass", 0, {{0, 400}, {6, 300}, {2, 500}}, 1},
                      GrenadierCase{"HelicopterIgnored", 0, {{4, 200, -200}, {0, 450}}, 1},
                      GrenadierCase{"RaisedCellIgnored", 0, {{0, 200, -60}, {0, 450}}, 1},
                      GrenadierCase{"JustBelowRaisedLineTaken", 0, {{0, 450}, {0, 200, -59}}, 1},
                      GrenadierCase{"EqualDistanceKeepsFirst", 0, {{0, 300}, {3, 300}}, 0},
                      GrenadierCase{"RightOfLineIgnored", 0, {{0, 760}}, -1},
                      GrenadierCase{"JustUnder1000Ahead", -299, {{0, 700}}, 0},
                      GrenadierCase{"ThousandAheadIgnored", -300, {{0, 700}}, -1},
                      GrenadierCase{"NothingOnTheGround", 0, {{4, 300, -200}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class WideScreenBattle : public Battle {
  protected:
    static Harness::Options wide() {
        Harness::Options o;
        o.desktop = false;  // a device screen of 2:1: the design area widens to 1000 x 500
        o.screenW = 1000;
        return o;
    }
    WideScreenBattle() : Battle(wide()) {}
};

// On a wide screen the enemies between the target line and the right edge are visible, yet
// nobody shoots at them.
TEST_F(WideScreenBattle, TargetLineIsDesignWidthNotScreenWidth) {
    ASSERT_GT(GV::scr_X, 900);
    TargetDummy::make(0, 850, TargetDummy::groundY());
    auto hero = createHero(0);
    hero->find_enemy();
    EXPECT_FALSE(hero->_isAttack);
    auto near = TargetDummy::make(0, 700, TargetDummy::groundY());
    hero->find_enemy();
    EXPECT_TRUE(hero->_isAttack);
}

// Once the level's end is on screen the camera stands: the line moves to the visible right edge,
// or the last enemies of a level on a wide screen could never be reached and the mission never
// won. On a 760-wide screen nothing changes.
struct EndCase {
    const char* name;
    bool wide;
    bool cameraStands;
    double enemyX;
    bool engages;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LevelEndLine : public Battle, public ::testing::WithParamInterface<EndCase> {
  protected:
    static Harness::Options screen(bool wide) {
        Harness::Options o;
        if (wide) {
            o.desktop = false;  // 2:1, the design area 1000 x 500
            o.screenW = 1000;
        }
        return o;
    }
    LevelEndLine() : Battle(screen(GetParam().wide)) {}
};

TEST_P(LevelEndLine, LineFollowsTheCameraStanding) {
    const EndCase& c = GetParam();
    ASSERT_EQ(GV::scr_X, c.wide ? 1000 : 760);
    GV::LM->_isMove = !c.cameraStands;
    TargetDummy::make(0, c.enemyX, TargetDummy::groundY());
    auto hero = createHero(0);
    hero->find_enemy();
    EXPECT_EQ(hero->_isAttack, c.engages);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, LevelEndLine,
    ::testing::Values(EndCase{"WideMovingIgnoresPast760", true, false, 850, false},
                      EndCase{"WideStandingReachesTheRightEdge", true, true, 850, true},
                      EndCase{"WideStandingNotPastTheRightEdge", true, true, 1001, false},
                      EndCase{"NarrowStandingKeeps760", false, true, 761, false},
                      EndCase{"NarrowStandingJustLeftOf760", false, true, 759, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A hero searches no earlier than one second after entry, then every 100 ms.
TEST_F(Battle, FirstSearchAfterOneSecond) {
    auto enemy = TargetDummy::make(0, 300, TargetDummy::groundY());
    const int bought = GV::real_time;
    auto hero = createHero(1);
    EXPECT_EQ(hero->x, -50);
    EXPECT_EQ(hero->y, GV::grY - 23);
    ASSERT_TRUE(stepUntil([&] { return hero->_isAttack; }, 200));
    EXPECT_GT(GV::real_time - bought, 1000);
    EXPECT_LT(GV::real_time - bought, 1000 + 40);
}

// With an enemy within its engagement distance of the entry point, a hero never walks; with
// no helicopter left of the line the anti-air soldier never engages.
TEST_F(Battle, AntiAirStandsIdleWithoutHelicopters) {
    TargetDummy::make(0, 200, TargetDummy::groundY());
    TargetDummy::make(4, 900, 150);  // right of the line
    h.step();                        // the front moves to the soldier
    auto aa = createHero(4);
    h.stepSeconds(5);
    EXPECT_EQ(aa->x, -50);
    EXPECT_FALSE(aa->_isMove);
    EXPECT_FALSE(aa->_isAttack);
    EXPECT_EQ(countIn<ManRocket>(GV::game->objs), 0);
}

// Walking halts within one step past the enemy front minus the engagement distance.
TEST_F(Battle, WalkerHaltsShortOfTheFront) {
    TargetDummy::make(4, 600, 150);
    auto aa = createHero(4);
    aa->_targets.clear();  // keep it from engaging: only the walk is looked at
    h.stepSeconds(4);
    EXPECT_GE(aa->x + aa->_dist, GV::enX);
    EXPECT_LT(aa->x + aa->_dist, GV::enX + aa->_speedX);
    EXPECT_FALSE(aa->_isMove);
}
