/*
 * Drives the top bar through a Harness: a test usually starts a mission on an injected level,
 * presses buttons by name and compares the widgets with the state in GV. Money, the hero lists and
 * the support flags are shared globals, so a purchase is checked on several sides at once: the sum
 * left, the unit lists, the sounds and the opacity of the buttons. Within one Harness the running
 * level has to be freed before the next mission starts, and the tests that do so also check what
 * the new mission resets. Tests that need untouched counts for each case build a new Harness
 * inside their loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"
#include "support/Artillery.h"
#include "support/Fog.h"
#include "support/Harness.h"
#include "support/Rush.h"

using fixture::Level;

namespace {

// The level has to be injected under the mission's number before startMission runs. Marking the
// cards as seen comes first, so that no unit card opens over the mission while a test presses
// buttons.
void start(Harness& h, int mission, int money) {
    fixture::allCardsSeen();
    Level l;
    l.money = money;
    fixture::injectLevel(mission, l);
    h.startMission(mission);
}

template <class T>
int countIn(const ObjectController& list) {
    // The local copy gives begin and end the same container, whatever members() returns. The cast
    // also counts types derived from T.
    const auto all = list.members();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& o) {
        return dynamic_cast<T*>(o.get()) != nullptr;
    }));
}

// Counts over everything played so far in this Harness, not since the last press. A count that
// stays at 1 after a second press therefore shows that the second press made no sound.
int soundsNamed(Harness& h, const std::string& name) {
    auto s = h.audio().soundsPlayed();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
}

TEST(TopMenu, ShowsTheButtonsOfTheMission) {
    struct Case {
        int mission, units, supports;
    };
    // Read {3, 3, 1} as: mission 3 shows unit buttons 0 to 2 and support button 0. The highest
    // unit count is 7 while the loop looks at eight buttons, so the eighth has to stay hidden in
    // each case.
    const Case cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 3, 1}, {4, 4, 1}, {5, 4, 2},
                          {6, 4, 3}, {7, 5, 3}, {8, 6, 3}, {9, 7, 3}, {15, 7, 3}};
    Harness h;
    for (const auto& c : cases) {
        // One Harness serves the whole table, so the level of the previous case is freed first;
        // the test for null covers a pass with no game yet.
        if (GV::game) GV::game->free_level();
        start(h, c.mission, 300);
        auto& tm = *GV::TM;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(tm._btn[i]->visible, i < c.units) << c.mission << " unit " << i;
            EXPECT_EQ(tm._pr[i]->visible, i < c.units) << c.mission << " price " << i;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tm._sup_btn[i]->visible, i < c.supports) << c.mission << " support " << i;
    }
}

TEST(TopMenu, LaysOutInDesignPixels) {
    Harness h;
    start(h, 9, 300);
    auto& tm = *GV::TM;
    for (int i = 0; i < 7; ++i) {
        // Buttons stand 80 pixels apart, starting 280 left of the centre: button 0 at -280, button
        // 3 at -280 + 240 = -40, button 6 at +200.
        EXPECT_EQ(tm._btn[i]->x, GV::cent_X - 280 + 80 * i);
        EXPECT_EQ(tm._btn[i]->y, GV::grY + 70);
        // y grows downwards, so the smaller y puts the unit count above the button and the larger
        // one puts the price below it.
        EXPECT_LT(tm._num[i]->y, tm._btn[i]->y);
        EXPECT_GT(tm._pr[i]->y, tm._btn[i]->y);
        EXPECT_EQ(tm._pr[i]->text(), std::to_string(tm._prices[i]));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tm._sup_btn[i]->x, 20);
        EXPECT_EQ(tm._sup_btn[i]->y, 60 + 60 * i);
    }
    EXPECT_EQ(tm._l->x, GV::scr_X / 2 - 110);
    EXPECT_EQ(tm._l->y, 10);
    EXPECT_EQ(tm._arrow->x, tm._l->x);
    // The pause button is checked by its right edge, not its x: the edge must end 20 pixels from
    // the screen's right side, give or take one.
    const auto pause = tm._btnPause->getBounds(nullptr);
    EXPECT_NEAR(pause.x + pause.width, GV::scr_X - 20, 1);
}

TEST(TopMenu, OpacityShowsWhatTheMoneyBuys) {
    Harness h;
    // With 150 the three units of this mission, at 100, 150 and 150, can all be bought, two of
    // them with nothing to spare. Buying the first leaves 50, too little for any of them.
    start(h, 2, 150);
    auto& tm = *GV::TM;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tm._btn[i]->alpha, 1) << i;
    EXPECT_EQ(tm._btn[3]->alpha, 0.1);
    ASSERT_TRUE(h.press("unit0"));
    EXPECT_EQ(GV::mon, 50);
    EXPECT_EQ(tm._money->text(), "50");
    EXPECT_EQ(GV::game->heroes.length(), 1);
    EXPECT_EQ(soundsNamed(h, "InitH_1"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tm._btn[i]->alpha, 0.1) << i;
    // Refused silently: no unit, no money taken, no sound.
    ASSERT_TRUE(h.press("unit1"));
    // press tells whether the button took the press, not whether a unit was bought: a greyed
    // button still gives true, a hidden one gives false.
    ASSERT_TRUE(h.press("unit0"));
    EXPECT_EQ(GV::mon, 50);
    EXPECT_EQ(GV::game->heroes.length(), 1);
    EXPECT_EQ(soundsNamed(h, "InitH_1"), 1);
    // Income or a reward makes them usable again.
    tm.addmoney(100);
    // 50 + 100 = 150, exactly the price of unit 1, so it is live again while the fourth button, at
    // 300, stays grey.
    EXPECT_EQ(tm._btn[1]->alpha, 1);
    EXPECT_EQ(tm._btn[3]->alpha, 0.1);
}

TEST(TopMenu, EachUnitButtonBuysItsClassWithItsSound) {
    struct Case {
        int button;
        const char* sound;
    };
    // Four of the buttons share one sound, so the sound alone cannot tell which unit was bought;
    // the class list at the button's index does that.
    const Case cases[] = {{0, "InitH_1"}, {1, "InitH_1"}, {2, "InitH_1"}, {3, "car"},
                          {4, "InitH_1"}, {5, "helic"},   {6, "engine"}};
    for (const auto& c : cases) {
        // A new Harness for each button starts the hero count and the sound record from nothing,
        // which the exact counts of 1 depend on.
        Harness h;
        start(h, 9, 1000);
        ASSERT_TRUE(h.press("unit" + std::to_string(c.button)));
        EXPECT_EQ(GV::mon, 1000 - GV::TM->_prices[c.button]) << c.button;
        ASSERT_EQ(GV::game->heroes.length(), 1) << c.button;
        EXPECT_EQ(GV::her_arr[c.button].size(), 1u) << c.button;
        EXPECT_EQ(soundsNamed(h, c.sound), 1) << c.button;
    }
}

TEST(TopMenu, CountsLiveUnitsAboveTheirButton) {
    Harness h;
    start(h, 1, 1000);
    auto& tm = *GV::TM;
    EXPECT_FALSE(tm._num[1]->visible);
    ASSERT_TRUE(h.press("unit1"));
    ASSERT_TRUE(h.press("unit1"));
    EXPECT_TRUE(tm._num[1]->visible);
    EXPECT_EQ(tm._num[1]->text(), "2");
    EXPECT_EQ(tm._numArr[1], 2);
    {
        // The unit is copied out of the list before free(), because free() removes the very entry
        // the index refers to. The second unit then moves to index 0, which is why the next block
        // takes index 0 again.
        auto u = GV::her_arr[1][0];
        u->free();
    }
    EXPECT_EQ(tm._num[1]->text(), "1");
    EXPECT_TRUE(tm._num[1]->visible);
    {
        auto u = GV::her_arr[1][0];
        u->free();
    }
    // At zero the label is hidden instead of showing "0".
    EXPECT_FALSE(tm._num[1]->visible);
    EXPECT_TRUE(GV::her_arr[1].empty());
    // A unit that is not in the list changes nothing.
    tm.removeFromHerClass(nullptr, 1);
    // The count stays at 0 and does not drop to -1 when there was nothing to remove.
    EXPECT_EQ(tm._numArr[1], 0);
}

TEST(TopMenu, ClassListsKeepArrivalOrderAndLeaveByIdentity) {
    Harness h;
    start(h, 9, 1000);
    ASSERT_TRUE(h.press("unit0"));
    ASSERT_TRUE(h.press("unit0"));
    ASSERT_TRUE(h.press("unit0"));
    // A copy of the list as it was with three units, kept to compare with after the middle one
    // leaves. Dropping the first or the last entry instead would leave a different pair.
    auto a = GV::her_arr[0];
    ASSERT_EQ(a.size(), 3u);
    a[1]->free();
    ASSERT_EQ(GV::her_arr[0].size(), 2u);
    EXPECT_EQ(GV::her_arr[0][0], a[0]);
    EXPECT_EQ(GV::her_arr[0][1], a[2]);
}

TEST(TopMenu, CalcTimeShowsMinutesAndSeconds) {
    Harness h;
    auto& tm = *GV::TM;
    struct Case {
        int t;
        const char* text;
    };
    // Minutes are not carried into hours: 6061 is 101 * 60 + 1 and reads 101:01. A negative time
    // keeps its sign in front of the padded minutes, so -5 reads -00:05.
    const Case cases[] = {{75, "01:15"}, {600, "10:00"},   {0, "00:00"},     {599, "09:59"},
                          {59, "00:59"}, {6000, "100:00"}, {6061, "101:01"}, {-5, "-00:05"}};
    for (const auto& c : cases) {
        tm.calcTime(c.t);
        EXPECT_EQ(tm._timer->text(), c.text) << c.t;
    }
}

// What a player pays for each unit, written out: the button is greyed one below the price and
// live at it, a purchase takes exactly the price and gives that kind, and the label shows it.
TEST(TopMenu, EveryUnitCostsItsPrice) {
    struct Case {
        int button;
        int price;
        const char* kind;
    };
    // The kinds do not follow the button order: button 3 gives H_5 and button 4 gives H_4. For
    // button 3 the run starts with 299, is refused, gets 1 more to reach 300, and ends at 0.
    const Case cases[] = {{0, 100, "H_1"}, {1, 150, "H_2"}, {2, 150, "H_3"}, {3, 300, "H_5"},
                          {4, 200, "H_4"}, {5, 400, "H_6"}, {6, 600, "H_7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("unit" + std::to_string(c.button));
        Harness h;
        start(h, 9, c.price - 1);
        auto& tm = *GV::TM;
        EXPECT_EQ(tm._pr[c.button]->text(), std::to_string(c.price));
        EXPECT_TRUE(tm._pr[c.button]->visible);
        EXPECT_EQ(tm._btn[c.button]->alpha, 0.1) << "greyed one below the price";
        ASSERT_TRUE(h.press("unit" + std::to_string(c.button)));
        EXPECT_EQ(GV::mon, c.price - 1) << "nothing is bought below the price";
        EXPECT_EQ(GV::game->heroes.length(), 0);

        tm.addmoney(1);
        EXPECT_EQ(tm._btn[c.button]->alpha, 1) << "live at the price";
        ASSERT_TRUE(h.press("unit" + std::to_string(c.button)));
        EXPECT_EQ(GV::mon, 0) << "the purchase takes the price";
        EXPECT_EQ(tm._money->text(), "0");
        ASSERT_EQ(GV::game->heroes.length(), 1);
        auto* hero = dynamic_cast<HeroBase*>(GV::game->heroes.objects[0].get());
        ASSERT_TRUE(hero);
        EXPECT_EQ(std::string(hero->kindName()), c.kind);
        EXPECT_EQ(tm._btn[c.button]->alpha, 0.1) << "greyed again with nothing left";
    }
}

// The support strikes are free: each works with no money at all and takes none.
TEST(TopMenu, SupportStrikesCostNothing) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("support" + std::to_string(i));
        // Each strike gets its own Harness, so its button starts unused. Mission 9 shows all three
        // support buttons.
        Harness h;
        start(h, 9, 0);
        ASSERT_TRUE(GV::TM->_sup_btn[i]->visible);
        ASSERT_TRUE(h.press("support" + std::to_string(i)));
        EXPECT_FALSE(GV::TM->_sup_btn[i]->visible) << "used";
        EXPECT_EQ(GV::mon, 0);
    }
}

TEST(TopMenu, SmokeIsUsedOncePerMission) {
    Harness h;
    start(h, 3, 300);
    auto& tm = *GV::TM;
    EXPECT_TRUE(tm._sup_btn[0]->visible);
    EXPECT_FALSE(tm._sup_btn[1]->visible);
    EXPECT_FALSE(tm._sup_btn[2]->visible);
    ASSERT_TRUE(h.press("support0"));
    EXPECT_TRUE(GV::_isFog);
    EXPECT_FALSE(tm._sup_btn[0]->visible);
    EXPECT_EQ(countIn<Fog>(GV::game->objs), 1);
    EXPECT_EQ(soundsNamed(h, "smoke"), 1);
    EXPECT_FALSE(h.press("support0"));  // hidden now
    // The same mission is played again after freeing its level: the used button must come back and
    // the fog flag must be cleared, or smoke would carry over into the replay.
    GV::game->free_level();
    start(h, 3, 300);
    EXPECT_TRUE(tm._sup_btn[0]->visible);
    EXPECT_FALSE(GV::_isFog);
}

TEST(TopMenu, SmokeMakesEveryEnemyDropItsTarget) {
    Harness h;
    fixture::allCardsSeen();
    Level l;
    // Two cells of layer 3, in columns 8 and 9 of the bottom row, place the two enemies. The level
    // is built here because start() injects one without cells.
    l.cells = {{3, 8, 7, 1}, {3, 9, 7, 1}};
    fixture::injectLevel(6, l);
    h.startMission(6);
    ASSERT_EQ(GV::game->enemies.length(), 2);
    ASSERT_TRUE(h.press("unit0"));
    auto hero = GV::her_arr[0][0];
    // The attack state is set by hand, so the test does not have to wait until the enemies find
    // the hero themselves.
    for (auto& e : GV::game->enemies.objects) {
        auto* u = dynamic_cast<Unit*>(e.get());
        u->_isAttack = true;
        u->_en = hero->asUnit();
    }
    ASSERT_TRUE(h.press("support0"));
    for (auto& e : GV::game->enemies.objects) {
        auto* u = dynamic_cast<Unit*>(e.get());
        EXPECT_FALSE(u->_isAttack);
        // The target is held as a weak reference, so an empty lock() means that it was dropped or
        // that the unit is gone.
        EXPECT_FALSE(u->_en.lock());
    }
}

TEST(TopMenu, AdrenalineAndArtillery) {
    Harness h;
    start(h, 6, 300);
    // Set to a known 1, so that the 2 below can be put down to the button.
    GV::_isRush = 1;
    ASSERT_TRUE(h.press("unit0"));
    ASSERT_TRUE(h.press("support1"));
    EXPECT_EQ(GV::_isRush, 2);
    EXPECT_FALSE(GV::TM->_sup_btn[1]->visible);
    EXPECT_EQ(countIn<Rush>(GV::game->objs), 1);
    ASSERT_TRUE(h.press("support2"));
    EXPECT_FALSE(GV::TM->_sup_btn[2]->visible);
    EXPECT_EQ(countIn<Artillery>(GV::game->objs), 1);
    EXPECT_EQ(soundsNamed(h, "air"), 1);
    // The next mission starts without adrenaline.
    GV::game->free_level();
    start(h, 6, 300);
    EXPECT_EQ(GV::_isRush, 1);
    EXPECT_TRUE(GV::TM->_sup_btn[1]->visible);
}

TEST(TopMenu, PauseWorksBeforeTheFirstUnitButNotOnAResult) {
    Harness h;
    start(h, 0, 300);
    ASSERT_TRUE(h.press("pause"));
    EXPECT_FALSE(GV::isPlay);
    EXPECT_EQ(GV::SM->overlayName(), "Pause");
    EXPECT_EQ(soundsNamed(h, "click"), 1);

    // Puts the running state back by hand, so that the second half does not pass merely because
    // the game was still paused.
    GV::SM->free_screen();
    GV::isPlay = true;
    GV::LM->_isMission = false;  // the outcome is decided
    // Called directly, not through the button, so it is pause_game itself that has to refuse once
    // the mission is decided.
    GV::TM->pause_game();
    EXPECT_TRUE(GV::isPlay);
    EXPECT_EQ(GV::SM->overlayName(), "");
}

TEST(TopMenu, ButtonsByName) {
    Harness h;
    auto& tm = *GV::TM;
    EXPECT_EQ(tm.buttonByName("unit0"), tm._btn[0].get());
    EXPECT_EQ(tm.buttonByName("unit6"), tm._btn[6].get());
    EXPECT_EQ(tm.buttonByName("support2"), tm._sup_btn[2].get());
    EXPECT_EQ(tm.buttonByName("pause"), tm._btnPause.get());
    // The bad names cover a number one past the last button, a missing number, an extra letter and
    // an extra digit. "unit7" gives null although _btn has an entry at index 7.
    for (const char* bad : {"unit7", "unit", "support3", "units0", "", "pause0"})
        EXPECT_EQ(tm.buttonByName(bad), nullptr) << bad;
}

}  // namespace
