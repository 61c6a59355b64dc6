// Damage and death of every hero kind: what each intake leaves behind, and that a unit dies and
// leaves its lists exactly once.
#include "tests/game/heroes/Battle.h"

namespace {

// One row of the table behind the death tests: which unit to buy, which of the two damage intakes
// kills it, and what must be left afterwards. The kill is a single hit equal to the unit's full
// life, so a row describes the death itself and not damage built up before it.
struct DeathCase {
    const char* name;
    int button;  // unit button = unit class
    bool byGun;
    // Compared as a whole vector with the sorted result of debrisPictures(), so a piece thrown
    // twice is listed twice, as the vehicle's two wheels are.
    std::vector<std::string> debris;  // sorted
    // "dieh1" is matched by name, while "exp" stands for exactly one sound out of exp1 to exp5.
    const char* sound;                // nullptr: none
    int bangs;                        // "Expl_3_" effects
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// DeathCase; without it a failing row would be printed as raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class Deaths : public Battle, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Deaths, DebrisSoundAndEffect) {
    const auto& c = GetParam();
    h.step();
    auto hero = createHero(c.button);
    ASSERT_TRUE(hero);
    // Taken after the purchase, so that only effects added by the hit count towards bangs.
    const int effectsBefore = countIn<Effect>(GV::game->effects);
    const int life = hero->_life;
    if (c.byGun)
        hero->machinegun(life);
    else
        hero->explosion(life);
    EXPECT_TRUE(hero->_isFree);
    EXPECT_EQ(debrisPictures(), c.debris);
    EXPECT_EQ(countIn<Effect>(GV::game->effects) - effectsBefore, c.bangs);
    // These are totals since the recording began, not differences, so the test relies on nothing
    // else having died or exploded earlier.
    const int dieSounds = played("dieh1");
    const int bangSounds = explosionSounds();
    // A std::string must not be built from a null pointer, hence the test first; a row without a
    // sound expects zero of both kinds.
    const std::string want = c.sound ? c.sound : "";
    EXPECT_EQ(dieSounds, want == "dieh1" ? 1 : 0);
    EXPECT_EQ(bangSounds, want == "exp" ? 1 : 0);
    EXPECT_EQ(GV::game->heroes.length(), 0);
    // The local shared_ptr keeps the dead hero alive, so its _index can still be read here.
    EXPECT_TRUE(GV::her_arr[hero->_index].empty());
}

// A gun kill sounds for every kind, a blast only for the sniper. The lambda turns each row's name
// into the test's suffix, so names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, Deaths,
    ::testing::Values(
        DeathCase{"AssaultGun", 0, true, {"part_1_10000", "part_1_20000"}, "dieh1", 0},
        DeathCase{"AssaultBlast", 0, false, {"part_1_10000", "part_1_20000"}, nullptr, 0},
        DeathCase{"SniperGun", 1, true, {"part_2_10000", "part_2_20000"}, "dieh1", 0},
        DeathCase{"SniperBlast", 1, false, {"part_2_10000", "part_2_20000"}, "dieh1", 0},
        DeathCase{"GrenadierGun", 2, true, {"part_1_10000"}, "dieh1", 0},
        DeathCase{"GrenadierBlast", 2, false, {"part_1_10000"}, nullptr, 0},
        DeathCase{"AntiAirGun", 4, true, {"part_4_10000", "part_4_20000"}, "dieh1", 0},
        DeathCase{"AntiAirBlast", 4, false, {"part_4_10000", "part_4_20000"}, nullptr, 0},
        DeathCase{"VehicleGun", 3, true, {"h5weel0000", "h5weel0000", "part_5_10000"}, "exp", 1},
        DeathCase{
            "VehicleBlast", 3, false, {"h5weel0000", "h5weel0000", "part_5_10000"}, nullptr, 0},
        DeathCase{"HelicopterGun", 5, true, {"part_6_10000"}, "exp", 1},
        DeathCase{"HelicopterBlast", 5, false, {"part_6_10000"}, nullptr, 0},
        DeathCase{"TankGun", 6, true, {"part_7_10000"}, "exp", 1},
        DeathCase{"TankBlast", 6, false, {"part_7_10000"}, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LifeCase {
    int button;
    int life;
};

class LifePoints : public Battle, public ::testing::WithParamInterface<LifeCase> {};

// Damage adds up over both intakes; the last point decides.
TEST_P(LifePoints, DiesAtZeroNotBefore) {
    const auto& c = GetParam();
    auto hero = createHero(c.button);
    EXPECT_EQ(hero->_life, c.life);
    // For a life of 150 this is 75 by gun, then 150 - 75 - 1 = 74 by blast, which leaves 1.
    // Subtracting half instead of halving again keeps the sum right for odd lives too.
    const int half = c.life / 2;
    hero->machinegun(half);
    hero->explosion(c.life - half - 1);
    EXPECT_FALSE(hero->_isFree) << "one point left";
    EXPECT_EQ(hero->_life, 1);
    hero->machinegun(1);
    EXPECT_TRUE(hero->_isFree);
}

INSTANTIATE_TEST_SUITE_P(Roster, LifePoints,
                         ::testing::Values(LifeCase{0, 150}, LifeCase{1, 100}, LifeCase{2, 100},
                                           LifeCase{3, 500}, LifeCase{4, 200}, LifeCase{5, 600},
                                           LifeCase{6, 1200}));

// Two killing hits in one frame: one death, one set of debris, and the class count stays right.
TEST_F(Battle, KilledTwiceDiesOnce) {
    h.step();
    // A second soldier of the same class stays alive, so a death counted twice would show as 0
    // instead of 1.
    auto keep = createHero(0);
    auto hero = createHero(0);
    EXPECT_EQ(GV::TM->_numArr[0], 2);
    hero->machinegun(1000);
    const auto debris = debrisPictures();
    hero->explosion(1000);
    hero->machinegun(1000);
    EXPECT_EQ(debrisPictures(), debris);
    EXPECT_EQ(played("dieh1"), 1);
    EXPECT_EQ(GV::TM->_numArr[0], 1);
    ASSERT_EQ(GV::her_arr[0].size(), 1u);
    EXPECT_EQ(GV::her_arr[0][0], keep);
    EXPECT_EQ(GV::game->heroes.length(), 1);
    hero->free();  // freeing again changes nothing
    EXPECT_EQ(GV::TM->_numArr[0], 1);
    EXPECT_EQ(GV::game->heroes.length(), 1);
}

// A freed hero is off the display and off the animation clock.
TEST_F(Battle, FreedHeroLeavesLayerAndClock) {
    auto hero = createHero(6);
    // Own references, because free() clears the hero's _legs and the clock must still be asked
    // about the same objects afterwards.
    auto legs = hero->_legs;
    auto body = hero->_body;
    ASSERT_TRUE(legs && body);
    EXPECT_TRUE(GV::animationClock->contains(legs.get()));
    EXPECT_EQ(hero->parent(), GV::game->lay_2.get());
    hero->free();
    EXPECT_EQ(hero->parent(), nullptr);
    EXPECT_FALSE(GV::animationClock->contains(legs.get()));
    EXPECT_FALSE(GV::animationClock->contains(body.get()));
    EXPECT_FALSE(hero->_legs);
}

// Every unit button buys its kind on its layer at its entry height.
TEST_F(Battle, RosterEntry) {
    struct Row {
        int button, cls;
        eng::Sprite* layer;
        double y;
    };
    // Foot soldiers go on lay_3, the vehicle, helicopter and tank on lay_2; only the helicopter's
    // height does not depend on the ground line.
    const Row rows[] = {{0, 0, GV::game->lay_3.get(), GV::grY - 23.0},
                        {1, 1, GV::game->lay_3.get(), GV::grY - 23.0},
                        {2, 2, GV::game->lay_3.get(), GV::grY - 23.0},
                        {3, 3, GV::game->lay_2.get(), GV::grY - 40.0},
                        {4, 4, GV::game->lay_3.get(), GV::grY - 23.0},
                        {5, 5, GV::game->lay_2.get(), 100.0},
                        {6, 6, GV::game->lay_2.get(), GV::grY - 43.0}};
    for (const auto& r : rows) {
        // No frame is stepped between purchase and checks, so x and y are still the exact entry
        // values. The heroes are not freed either, which is why seven are listed after the loop.
        auto hero = createHero(r.button);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->_index, r.cls) << r.button;
        EXPECT_EQ(hero->parent(), r.layer) << r.button;
        EXPECT_EQ(hero->y, r.y) << r.button;
        EXPECT_EQ(hero->x, -50) << r.button;
        EXPECT_EQ(GV::her_arr[r.cls].back(), hero);
    }
    EXPECT_EQ(GV::game->heroes.length(), 7);
    // Buttons run from 0 to 6; a number on either side of that yields a null pointer.
    EXPECT_FALSE(createHero(7));
    EXPECT_FALSE(createHero(-1));
}
