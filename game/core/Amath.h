#pragma once
#include <cstdint>
#include <random>

#include "engine/display/DisplayObject.h"

// Geometry and random helpers of the battlefield. Angles are radians, y grows downward.
class Amath {
public:
    // A whole number from lower to upper inclusive: floor(u * (upper - lower) + 0.5) + lower.
    static int random(double lower, double upper);
    static double getAngle(double x1, double y1, double x2, double y2, bool norm = true);
    static double stepToR(double val, double target, double step);
    static double distance(double x1, double y1, double x2, double y2);
    static double toRadians(double degrees);
    static int Lerp(double from, double to, double s);

    // The hit boxes (_p1 upper-left, _p2 lower-right, local coordinates) of two display objects,
    // taken through their full display transforms, overlap (strictly).
    template <class A, class B>
    static bool collision(const A& a, const B& b) {
        return boxesOverlap(a, a._p1, a._p2, b, b._p1, b._p2);
    }
    static bool boxesOverlap(const eng::DisplayObject& a, eng::Point a1, eng::Point a2,
                             const eng::DisplayObject& b, eng::Point b1, eng::Point b2);

    // The one random source: uniform reals in [0, 1).
    static double uniform();
    static void seed(std::uint64_t s);

private:
    static std::mt19937_64& engine();
};
