/*
 * Checks the easing curves, then steps a juggler by hand to see when tweens start, finish and
 * leave it. Time passes only through advanceTime, mostly in sixtieths of a second, so each
 * expected value follows from a count of steps: 30 steps are half a second. The juggler does not
 * keep a target alive, which the tests that drop their last reference rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace eng;

namespace {

// 1/60 has no exact binary form, so a sum of steps can miss a round duration by a tiny amount. The
// tests that demand an end on an exact step cover this.
constexpr double kFrame = 1.0 / 60;
constexpr double kPi = std::numbers::pi;

std::shared_ptr<Quad> quad() { return std::make_shared<Quad>(10, 10); }

void steps(Juggler& j, int n) {
    for (int i = 0; i < n; ++i) j.advanceTime(kFrame);
}

struct EaseCase {
    Transition t;
    const char* name;
    double at;
    double expected;
};

class Easing : public testing::TestWithParam<EaseCase> {};

TEST_P(Easing, ValueAtTime) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(transitionByName(c.name), c.t);
    EXPECT_NEAR(ease(c.t, c.at), c.expected, 1e-12);
    // Every curve must start at 0 and end at 1, even one that overshoots between, or a tween would
    // jump at its start or miss its end value.
    EXPECT_NEAR(ease(c.t, 0), 0, 1e-12);
    EXPECT_NEAR(ease(c.t, 1), 1, 1e-12);
}

// The plain in and out curves are cubic: 0.5 cubed is 0.125, and its mirror is 0.875. EaseInOut at
// 0.25 is half of 0.5 cubed, 0.0625. EaseOutBack passes 1 before it settles. The index is added to
// the test name because easeOutSine appears twice and names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Tween, Easing,
    testing::Values(EaseCase{Transition::Linear, "linear", 0.3, 0.3},
                    EaseCase{Transition::EaseOutSine, "easeOutSine", 0.5, std::sin(kPi / 4)},
                    EaseCase{Transition::EaseOutSine, "easeOutSine", 1.0 / 3, 0.5},
                    EaseCase{Transition::EaseInQuad, "easeInQuad", 0.5, 0.25},
                    EaseCase{Transition::EaseOutQuad, "easeOutQuad", 0.5, 0.75},
                    EaseCase{Transition::EaseIn, "easeIn", 0.5, 0.125},
                    EaseCase{Transition::EaseOut, "easeOut", 0.5, 0.875},
                    EaseCase{Transition::EaseInOut, "easeInOut", 0.25, 0.0625},
                    EaseCase{Transition::EaseInSine, "easeInSine", 0.5, 1 - std::cos(kPi / 4)},
                    EaseCase{Transition::EaseInOutSine, "easeInOutSine", 0.5, 0.5},
                    EaseCase{Transition::EaseOutBack, "easeOutBack", 0.5, 1.0876975},
                    EaseCase{Transition::EaseOutBounce, "easeOutBounce", 0.5, 0.765625}),
    [](const auto& info) { return std::string(info.param.name) + std::to_string(info.index); });

TEST(Tween, UnknownTransitionNameIsLinear) {
    EXPECT_EQ(transitionByName("wobbly"), Transition::Linear);
}

TEST(Tween, SixtiethStepsEndExactlyOnTheLastStep) {
    // 1.6 s in 96 steps of 1/60 s: the end value on step 96, not 97.
    Juggler j;
    auto q = quad();
    q->x = 10;
    bool done = false;
    j.tween(q, 1.6).animate(Prop::X, 330).onComplete([&] { done = true; });
    // 95 steps are about 1.583 s, just short of the end.
    steps(j, 95);
    EXPECT_FALSE(done);
    EXPECT_LT(q->x, 330);
    steps(j, 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(q->x, 330);  // exactly
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, ValuesFollowTheCurveAtSetTimes) {
    Juggler j;
    auto q = quad();
    q->y = 300;
    j.tween(q, 0.7, Transition::EaseOutSine).animate(Prop::Y, 150);
    steps(j, 21);  // half way
    EXPECT_NEAR(q->y, 300 - 150 * std::sin(kPi / 4), 1e-9);
    auto r = quad();
    j.tween(r, 1, Transition::Linear).fadeTo(0).moveTo(100, 50);
    // A quarter of the way: alpha falls from 1 to 0.75, x rises from 0 to 25 and y from 0 to 12.5.
    j.advanceTime(0.25);
    EXPECT_NEAR(r->alpha, 0.75, 1e-12);
    EXPECT_NEAR(r->x, 25, 1e-12);
    EXPECT_NEAR(r->y, 12.5, 1e-12);
}

TEST(Tween, DelayedTweenReadsItsStartWhenTheDelayHasPassed) {
    // The grenade: up to 150 in 0.7 s, then from there down to 400 in 0.9 s after 0.7 s.
    Juggler j;
    auto g = quad();
    g->y = 300;
    // Both tweens drive y, and this one's delay runs out on step 42, the same step on which the
    // other reaches 150. Being added first must not make it read an older y as its start.
    j.tween(g, 0.9, Transition::EaseInQuad).delay(0.7).animate(Prop::Y, 400);  // added first
    j.tween(g, 0.7, Transition::EaseOutSine).animate(Prop::Y, 150);
    steps(j, 42);
    EXPECT_EQ(g->y, 150);
    steps(j, 1);
    // One step into 0.9 s is 1/54 of the way; squared and times 250 this gives about 0.086, so y
    // is near 150.086.
    double r = kFrame / 0.9;
    EXPECT_NEAR(g->y, 150 + 250 * r * r, 1e-9);  // started from 150, not from 300
    // 42 + 1 + 53 = 96 steps, which is 0.7 s of delay plus 0.9 s of fall.
    steps(j, 53);
    EXPECT_EQ(g->y, 400);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, CompletionOrderFollowsTheirEnds) {
    Juggler j;
    auto q = quad();
    std::vector<std::string> order;
    j.tween(q, 1.6).animate(Prop::X, 100).onComplete([&] { order.push_back("x"); });
    j.tween(q, 0.7).animate(Prop::Y, 150).onComplete([&] { order.push_back("up"); });
    j.tween(q, 0.9).delay(0.7).animate(Prop::Y, 400).onComplete([&] { order.push_back("down"); });
    j.delayCall(0.5, [&] { order.push_back("call"); });
    steps(j, 96);
    // "x" and "down" both end at 1.6 s, on the same step; the one added first reports first.
    EXPECT_EQ(order, (std::vector<std::string>{"call", "up", "x", "down"}));
}

TEST(Tween, LeavesTheJugglerBeforeItsCallbackWhichMayStartTheNext) {
    // The helicopter: every completed flight starts a new one.
    Juggler j;
    auto heli = quad();
    int flights = 0;
    // Captured by reference so that the function can pass itself on as the next callback.
    std::function<void()> fly = [&] {
        ++flights;
        EXPECT_FALSE(j.containsTweens(heli.get()));
        j.tween(heli, 0.5).animate(Prop::X, flights * 100.0).onComplete(fly);
    };
    fly();
    steps(j, 30);
    EXPECT_EQ(flights, 2);
    // The second flight was added during step 30 and does not move within it, so x still stands at
    // the first goal.
    EXPECT_EQ(heli->x, 100);
    steps(j, 30);
    EXPECT_EQ(flights, 3);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Tween, ReAddedFromItsOwnCallbackRunsAgain) {
    Juggler j;
    auto q = quad();
    int runs = 0;
    TweenPtr t = Tween::create(q, 0.1);
    t->animate(Prop::X, 10).onComplete([&] {
        if (++runs < 3) {
            // Put back so that the next run has a distance to cover. The third run skips this,
            // which leaves x at 10. Three runs of 0.1 s take 18 of the 30 steps.
            q->x = 0;
            j.add(t);
        }
    });
    j.add(t);
    steps(j, 30);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(q->x, 10);
}

TEST(Tween, CallbackThatFreesItsTargetIsSafe) {
    Juggler j;
    Stage stage(800, 600);
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    auto shot = quad();
    layer->addChild(shot);
    // Weak, so that the callback does not itself keep the quad alive.
    std::weak_ptr<Quad> weak = shot;
    j.tween(shot, 0.3).animate(Prop::X, 50).onComplete([&] {
        // Removes tweens while the juggler is in the middle of advancing them, so its walk over
        // the list has to survive changes from a callback.
        j.removeTweens(weak.lock().get());
        weak.lock()->removeFromParent(true);
    });
    j.tween(shot, 1).animate(Prop::Y, 50);  // still running when the target goes
    // From here the layer holds the only lasting reference, and the callback on step 18 gives it
    // up.
    shot.reset();
    steps(j, 18);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, TargetGoneEndsTheTweenWithoutCallbacks) {
    Juggler j;
    auto q = quad();
    bool called = false;
    j.tween(q, 1).animate(Prop::X, 5).onComplete([&] { called = true; });
    steps(j, 10);
    // This was the last reference; the tween has to notice that its target is gone and leave
    // without reporting completion.
    q.reset();
    steps(j, 100);
    EXPECT_FALSE(called);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, PauseAllFreezesOnlyTheTweensThatExistAtTheCall) {
    Juggler j;
    auto flying = quad();
    auto board = quad();
    j.tween(flying, 1).animate(Prop::X, 60);
    steps(j, 30);
    j.pauseAll();
    // Lasts 12 steps, so it ends well within the 30 steps during which the other tween stands
    // still at 30.
    j.tween(board, 0.2).animate(Prop::Y, 100);  // the pause screen's own slide
    steps(j, 30);
    EXPECT_NEAR(flying->x, 30, 1e-9);
    EXPECT_EQ(board->y, 100);
    j.resumeAll();
    // The remaining half second: the time spent paused does not count towards the flight.
    steps(j, 30);
    EXPECT_EQ(flying->x, 60);
}

TEST(Tween, RemoveTweensTouchesOnlyThatTarget) {
    Juggler j;
    auto a = quad(), b = quad();
    j.tween(a, 1).animate(Prop::X, 10);
    j.tween(a, 1).animate(Prop::Y, 10);
    j.tween(b, 1).animate(Prop::X, 10);
    j.removeTweens(a.get());
    EXPECT_FALSE(j.containsTweens(a.get()));
    EXPECT_TRUE(j.containsTweens(b.get()));
    steps(j, 60);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 10);
}

TEST(Tween, WaitWithoutTargetRunsItsTime) {
    Juggler j;
    int calls = 0;
    // A null target given at the start means a plain wait that does complete, unlike a target that
    // dies on the way, which ends the tween silently.
    j.tween(nullptr, 0.5).onComplete([&] { ++calls; });
    steps(j, 29);
    EXPECT_EQ(calls, 0);
    steps(j, 1);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ZeroTimeEndsOnTheFirstAdvance) {
    Juggler j;
    auto q = quad();
    j.tween(q, 0).animate(Prop::ScaleX, 3);
    j.advanceTime(0);  // no time, no change
    EXPECT_EQ(q->scaleX, 1);
    steps(j, 1);
    EXPECT_EQ(q->scaleX, 3);
}

}  // namespace
