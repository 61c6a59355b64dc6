/*
 * Pins down the numeric contracts of the Amath helpers: the integer and unit-interval random
 * draws, angles between points, stepwise turning, floored interpolation, and distance and radians.
 * The random tests reseed the generator Amath keeps between calls, so each starts from a known
 * state whatever ran before. The turning and interpolation tests check single steps and then feed
 * results back in until the target is reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "core/Amath.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace {
constexpr double kPi = std::numbers::pi;

TEST(AmathRandom, EqualBoundsGiveThatBound) {
    Amath::seed(3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Amath::random(5, 5), 5);
}

// The shares fit a uniform draw over a span of 4 rounded to the nearest integer: an inner value
// collects a full unit, 1/4, an end only half a unit, 0.5/4 = 0.125. With 200000 draws the
// standard deviation is about 0.001, so the 0.01 tolerance is wide.
TEST(AmathRandom, EndValuesComeHalfAsOftenAsInnerOnes) {
    Amath::seed(42);
    std::map<int, int> count;
    const int n = 200000;
    for (int i = 0; i < n; ++i) ++count[Amath::random(1, 5)];
    ASSERT_EQ(count.size(), 5u);
    EXPECT_EQ(count.begin()->first, 1);
    EXPECT_EQ(count.rbegin()->first, 5);
    const std::map<int, double> expected = {
        {1, 0.125}, {2, 0.25}, {3, 0.25}, {4, 0.25}, {5, 0.125}};
    for (auto [v, p] : expected) EXPECT_NEAR(count[v] / double(n), p, 0.01) << v;
}

TEST(AmathRandom, SameSeedSameSequence) {
    Amath::seed(7);
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i) a.push_back(Amath::random(0, 1000));
    Amath::seed(7);
    for (int i = 0; i < 50; ++i) b.push_back(Amath::random(0, 1000));
    EXPECT_EQ(a, b);
}

TEST(AmathRandom, UniformStaysBelowOne) {
    Amath::seed(1);
    for (int i = 0; i < 100000; ++i) {
        const double u = Amath::uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(AmathAngle, Directions) {
    struct Case {
        double x1, y1, x2, y2, expected;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0}, {0, 0, 0, 1, kPi / 2},      {0, 0, -1, 0, kPi}, {0, 0, 0, -1, 3 * kPi / 2},
        {3, 3, 3, 3, 0}, {0, 0, 1, -1, 7 * kPi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Amath::getAngle(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-12)
            << c.x2 << "," << c.y2;
    // With the last argument false the angle stays negative instead of being wrapped to 3 pi / 2.
    EXPECT_NEAR(Amath::getAngle(0, 0, 0, -1, false), -kPi / 2, 1e-12);
}

TEST(AmathStepToR, TurnsTheShortWayWithTheGamesConstants) {
    struct Case {
        double val, target, step, expected;
    };
    // The result is not brought back into a 0 to 2 pi range: 6.2 wraps to -0.08 and one step
    // leaves -0.03.
    const Case cases[] = {
        {0, 6.2, 0.05, 6.23},   // wraps up by 6.28, then steps down
        {0, 3.15, 0.05, 6.23},  // 3.15 - 0 exceeds 3.14: wraps too
        {0, 3.14, 0.05, 0.05},  // exactly 3.14 does not wrap
        {6.2, 0, 0.05, -0.03},  // wraps down by 6.28, then steps up
        {1.0, 0.5, 0.1, 0.9},  {1.0, 1.5, 0.1, 1.1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Amath::stepToR(c.val, c.target, c.step), c.expected, 1e-9)
            << c.val << " -> " << c.target;
}

TEST(AmathStepToR, ArrivesExactlyOnTheTarget) {
    EXPECT_EQ(Amath::stepToR(1.0, 1.03, 0.05), 1.03);
    EXPECT_EQ(Amath::stepToR(1.03, 1.0, 0.05), 1.0);
    // Enemies aim past 2 pi; the turn still ends on the target itself.
    double a = 0.2;
    // The gap of 6.3 exceeds 3.14, so 0.2 is lifted to 6.48; the remaining 0.02 is less than a
    // step and lands on 6.5 exactly.
    for (int i = 0; i < 200 && a != 6.5; ++i) a = Amath::stepToR(a, 6.5, 0.05);
    EXPECT_EQ(a, 6.5);
}

TEST(AmathLerp, FloorsEveryStep) {
    EXPECT_EQ(Amath::Lerp(-100, -110, 0.04), -101);
    // Flooring stalls upward moves: -100 + 20 * 0.04 = -99.2 floors back to -100.
    EXPECT_EQ(Amath::Lerp(-100, -80, 0.04), -100);
    EXPECT_EQ(Amath::Lerp(0, 100, 0.5), 50);
    // Toward lower values the camera always arrives.
    int v = 0;
    for (int i = 0; i < 1000 && v != -300; ++i) v = Amath::Lerp(v, -300, 0.04);
    EXPECT_EQ(v, -300);
}

TEST(AmathMisc, DistanceAndRadians) {
    EXPECT_DOUBLE_EQ(Amath::distance(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(Amath::distance(3, 3, 3, 3), 0);
    EXPECT_DOUBLE_EQ(Amath::toRadians(180), kPi);
    EXPECT_DOUBLE_EQ(Amath::toRadians(-90), -kPi / 2);
}

}  // namespace
