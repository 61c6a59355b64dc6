/*
 * Plays missions on injected levels to check the helpers shown to a new player: the briefing, the
 * unit card and the pointing hand. A test makes a Harness, optionally marks the cards as seen,
 * sets the language, starts the mission, and then looks the helpers up in GV::game->objs. From
 * there it drives them with presses, taps and clock steps and reads their flags and sprites.
 * Money, language and the record of shown cards live in GV, so they have to be set before the
 * mission starts.
 */
#include <gtest/gtest.h>

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/Hand.h"
#include "hud/TaskScr.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "support/Harness.h"

using fixture::Level;

namespace {

// The level is injected before startMission, which has to find it in place. Apart from the money
// it keeps the defaults of Level.
void start(Harness& h, int mission, int money = 300) {
    Level l;
    l.money = money;
    fixture::injectLevel(mission, l);
    h.startMission(mission);
}

// Gives the first member of type T, or null. The shared pointer keeps the object alive after it
// leaves the list, so tests can still read _isFree and the sprite's parent.
template <class T>
std::shared_ptr<T> find(const ObjectController& list) {
    for (const auto& o : list.members())
        if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
    return nullptr;
}

// Compares addresses. An absent object gives -1, which would pass a "comes before" check, so
// callers must first make sure it was found.
int indexOf(const ObjectController& list, const IGameObject* o) {
    for (int i = 0; i < list.length(); ++i)
        if (list.objects[static_cast<std::size_t>(i)].get() == o) return i;
    return -1;
}

// Taps by screen position instead of dispatching an event to the object, so whatever covers that
// point can intercept the tap.
void tapCentre(Harness& h, eng::DisplayObject& o) {
    auto r = o.getBounds(nullptr);
    h.tap(r.x + r.width / 2, r.y + r.height / 2);
}

TEST(MissionAids, TheFirstMissionShowsBriefingCardAndHandInThatOrder) {
    Harness h;
    start(h, 0);
    auto& objs = GV::game->objs;
    auto task = find<TaskScr>(objs);
    auto card = find<UnitScr>(objs);
    auto hand = find<Hand>(objs);
    ASSERT_TRUE(task && card && hand);
    EXPECT_LT(indexOf(objs, task.get()), indexOf(objs, card.get()));
    EXPECT_LT(indexOf(objs, card.get()), indexOf(objs, hand.get()));
    EXPECT_EQ(GV::infoArr[0], 1);
    // The briefing scrolls with the battlefield; the card lies over everything, the top bar too.
    EXPECT_EQ(task->_sprite->parent(), GV::game->lay_7.get());
    // A higher child index is drawn later. The expected stacking is therefore the top bar, then
    // _back0, then the card itself.
    EXPECT_GT(GV::game->getChildIndex(card->_back0.get()), GV::game->getChildIndex(GV::TM));
    EXPECT_GT(GV::game->getChildIndex(card->_sprite.get()),
              GV::game->getChildIndex(card->_back0.get()));
    EXPECT_EQ(card->_num, 0);
    EXPECT_EQ(card->_nameTxt->text(), "Assault");
    EXPECT_EQ(hand->_sprite->parent(), GV::TM);
}

TEST(MissionAids, UnitCardsOnlyOnTheFirstVisitOfTheFirstEpisode) {
    struct Case {
        int mission;
        bool card;
    };
    // Missions 9 and 10 are the two sides of the boundary: 9 is the last index that brings a card,
    // 10 the first that does not.
    const Case cases[] = {{0, true}, {3, true}, {9, true}, {10, false}, {15, false}};
    for (const auto& c : cases) {
        Harness h;
        start(h, c.mission);
        EXPECT_EQ(find<UnitScr>(GV::game->objs) != nullptr, c.card) << c.mission;
        if (c.card) {
            EXPECT_EQ(find<UnitScr>(GV::game->objs)->_num, c.mission);
        }
        // The replay shows none.
        GV::game->free_level();
        start(h, c.mission);
        EXPECT_FALSE(find<UnitScr>(GV::game->objs)) << c.mission;
        EXPECT_TRUE(find<TaskScr>(GV::game->objs)) << c.mission;
        EXPECT_EQ(find<Hand>(GV::game->objs) != nullptr, c.mission == 0) << c.mission;
    }
}

TEST(MissionAids, TheCardTakesEveryTapUntilOk) {
    Harness h;
    start(h, 0);
    auto card = find<UnitScr>(GV::game->objs);
    ASSERT_TRUE(card);
    h.stepSeconds(1);  // slid in
    EXPECT_EQ(card->_sprite->y, GV::cent_Y - 20);
    // A true result from press does not mean that a unit was bought, so the hero count and the
    // untouched 300 show that the card swallowed the tap. The same press after OK buys one.
    EXPECT_TRUE(h.press("unit0"));
    EXPECT_EQ(GV::game->heroes.length(), 0);
    EXPECT_EQ(GV::mon, 300);
    tapCentre(h, *card->_btn_ok);
    EXPECT_TRUE(card->_isFree);
    EXPECT_EQ(card->_back0->parent(), nullptr);
    EXPECT_FALSE(find<UnitScr>(GV::game->objs));
    h.press("unit0");
    EXPECT_EQ(GV::game->heroes.length(), 1);
}

TEST(MissionAids, OkBeforeTheCardHasSlidInRemovesItAtOnce) {
    Harness h;
    auto card = UnitScr::make(4);
    EXPECT_EQ(card->_sprite->y, -GV::cent_Y);
    // Two steps leave the slide unfinished. The event goes straight to the button, so the outcome
    // does not depend on where the moving card stands.
    h.step(2);
    card->_btn_ok->dispatchEventWith(eng::Event::TRIGGERED, true);
    EXPECT_TRUE(card->_isFree);
    EXPECT_EQ(card->_sprite->parent(), nullptr);
    // A tween left behind would go on moving the sprite of a card that has already been removed.
    EXPECT_FALSE(GV::tweens->containsTweens(card->_sprite.get()));
    auto s = h.audio().soundsPlayed();
    EXPECT_NE(std::find(s.begin(), s.end(), "click"), s.end());
    card->free();  // once only
}

TEST(MissionAids, CardTextsInBothLanguages) {
    struct Case {
        int num, lang;
        const char* name;
        const char* text;
    };
    // The strings are compared exactly, including leading and trailing spaces and the blank lines,
    // so trimming a text in the game breaks this test.
    const Case cases[] = {
        {1, 1, "Sniper",
         "  Armed with a scoped sniper rifle.\n \n  The sniper is stealthier than other infantry "
         "units. He can't kill any unit other than infantry."},
        {3, 2, "Дымовая граната",
         " Вспомогательное оружие. \n \n Дым скрывает ваш отряд на 10 секунд."},
        {9, 2, "Танк",
         "  Это самая сильная боевая единица. Он имеет тяжелую броню и боится только "
         "противотанковых ракет и мин "},
        {5, 1, "Adrenaline Rush",
         "  Adrenaline invasion accelerates fire rate of all units for 10 seconds. "},
    };
    for (const auto& c : cases) {
        Harness h;
        GV::settings[2] = c.lang;
        auto card = UnitScr::make(c.num);
        EXPECT_EQ(card->_nameTxt->text(), c.name);
        EXPECT_EQ(card->_descrTxt->text(), c.text);
        // A button without a text object passes as well; only a label that exists has to read OK.
        EXPECT_EQ(card->_btn_ok->_txt ? card->_btn_ok->_txt->text() : "OK", "OK");
        // Set once: a later change of language leaves the card as it is.
        GV::settings[2] = c.lang == 1 ? 2 : 1;
        h.step();
        EXPECT_EQ(card->_nameTxt->text(), c.name);
    }
}

TEST(MissionAids, BriefingTexts) {
    struct Case {
        int mission, lang;
        const char* name;
        const char* task;
    };
    // Mission indices start at 0 and the displayed numbers at 1, so index 4 reads "Mission 5".
    const Case cases[] = {{4, 1, "Mission 5", "Stop the missile launch!"},
                          {4, 2, "Миссия 5", "Остановить запуск ракеты!"},
                          {12, 1, "Mission 13", "Save the president!"},
                          {12, 2, "Миссия 13", "Спасти президента!"}};
    for (const auto& c : cases) {
        Harness h;
        fixture::allCardsSeen();
        GV::settings[2] = c.lang;
        start(h, c.mission);
        auto task = find<TaskScr>(GV::game->objs);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->_nameTxt->text(), c.name);
        EXPECT_EQ(task->_taskTxt->text(), c.task);
        EXPECT_EQ(task->_sprite->x, GV::cent_X + 20);
        EXPECT_EQ(task->_sprite->y, GV::cent_Y - 165);
    }
}

TEST(MissionAids, TheBriefingWaitsForTheFirstUnitEvenOverAPause) {
    Harness h;
    fixture::allCardsSeen();
    start(h, 2);
    auto task = find<TaskScr>(GV::game->objs);
    ASSERT_TRUE(task);
    GV::TM->pause_game();
    // Two seconds pass during the pause and two more after it, so a briefing that left on a timer,
    // paused or not, would be caught.
    h.stepSeconds(2);
    ASSERT_TRUE(h.press("Pause.continue"));
    h.stepSeconds(2);
    EXPECT_FALSE(task->_isOut);
    EXPECT_EQ(task->_sprite->y, GV::cent_Y - 165);

    ASSERT_TRUE(h.press("unit0"));
    ASSERT_GE(GV::game->heroes.length(), 1);
    {
        // The local copy holds the unit while free() removes it from the game. The step before
        // that lets the briefing notice the unit; once set, _isOut must stay set without it.
        auto u = GV::game->heroes.objects[0];
        h.step();
        u->free();  // it leaves even if the unit is gone before the card
    }
    EXPECT_TRUE(task->_isOut);
    EXPECT_FALSE(task->_isFree);
    // _isOut only starts the departure. The briefing stays in the list until it has moved out, and
    // frees itself within these 0.6 seconds.
    h.stepSeconds(0.6);
    EXPECT_TRUE(task->_isFree);
    EXPECT_FALSE(find<TaskScr>(GV::game->objs));
}

TEST(MissionAids, TheHandShowsWhileTheFirstUnitIsAffordable) {
    Harness h;
    fixture::allCardsSeen();
    // The starting 100 pays for one unit0 but not for a second, so the purchase hides the hand and
    // another 100 brings it back.
    start(h, 0, 100);
    auto hand = find<Hand>(GV::game->objs);
    ASSERT_TRUE(hand);
    auto& btn = *GV::TM->_btn[0];
    EXPECT_EQ(hand->_sprite->y, btn.y + 15);
    // Measured in the space of the top bar, the hand's parent, so that the edge can be compared
    // with the button's x.
    const auto b = hand->_sprite->getBounds(GV::TM);
    EXPECT_NEAR(b.x + b.width, btn.x - 5,
                15.01);  // right edge at the button, give or take a wiggle
    h.step();
    EXPECT_TRUE(hand->_sprite->visible);
    ASSERT_TRUE(h.press("unit0"));
    h.step();
    EXPECT_FALSE(hand->_sprite->visible);
    GV::TM->addmoney(100);
    h.step();
    EXPECT_TRUE(hand->_sprite->visible);
    // The money still suffices here, so the hand can only disappear because the mission is over.
    GV::LM->_isMission = false;
    h.step();
    EXPECT_FALSE(hand->_sprite->visible);
}

TEST(MissionAids, TheHandWiggles15PixelsEachWay) {
    Harness h;
    fixture::allCardsSeen();
    start(h, 0);
    auto hand = find<Hand>(GV::game->objs);
    const double x0 = hand->_sprite->x;
    // The range starts from the position before the first step. With x0 = 200 the hand has to
    // reach 185 and must not pass 200, so the whole movement lies to the left of where it started.
    double lo = x0, hi = x0;
    for (int i = 0; i < 60; ++i) {
        h.step();
        lo = std::min<double>(lo, hand->_sprite->x);
        hi = std::max<double>(hi, hand->_sprite->x);
    }
    EXPECT_NEAR(lo, x0 - 15, 1e-6);
    EXPECT_NEAR(hi, x0, 1e-6);
}

TEST(MissionAids, FreeLevelTakesThemAllAway) {
    Harness h;
    start(h, 0);
    // The pointers are fetched before free_level, as the lists no longer offer the objects
    // afterwards. Each helper must be marked free and its sprite detached, or it would stay on
    // screen in the next mission.
    auto task = find<TaskScr>(GV::game->objs);
    auto card = find<UnitScr>(GV::game->objs);
    auto hand = find<Hand>(GV::game->objs);
    GV::game->free_level();
    EXPECT_TRUE(task->_isFree && card->_isFree && hand->_isFree);
    EXPECT_EQ(task->_sprite->parent(), nullptr);
    EXPECT_EQ(card->_sprite->parent(), nullptr);
    EXPECT_EQ(hand->_sprite->parent(), nullptr);
}

}  // namespace
