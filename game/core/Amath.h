#pragma once
#include <cstdint>
#include <random>

#include "engine/display/ChangeClock.h"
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

    // A hit box's corners on the stage. An object that tests one box against many (a mine
    // against every hero) takes its own once; `overlap` then gives what `collision` would, as
    // long as nothing has moved in between.
    struct StageBox {
        eng::Point p1, p2;
    };
    template <class A>
    static StageBox boxOnStage(const A& a) {
        return boxOnStage(a, a._p1, a._p2);
    }
    static StageBox boxOnStage(const eng::DisplayObject& a, eng::Point p1, eng::Point p2);
    static bool overlap(const StageBox& a, const StageBox& b) {
        return b.p2.x > a.p1.x && b.p1.x < a.p2.x && b.p2.y > a.p1.y && b.p1.y < a.p2.y;
    }

    // The stage box of a blast or a shot tested against a whole list, taken again only when
    // something anywhere has changed since it was last taken (a hit that kills removes and moves
    // things): each test then sees the very box `collision` would take at that moment, while a
    // walk of misses takes it once.
    class HeldBox {
      public:
        template <class A>
        explicit HeldBox(const A& a) : o_(a), p1_(a._p1), p2_(a._p2) {}
        const StageBox& get() {
            const std::uint64_t now = eng::ChangeClock::now();
            if (now != at_) {
                box_ = boxOnStage(o_, p1_, p2_);
                at_ = now;
            }
            return box_;
        }

      private:
        const eng::DisplayObject& o_;
        eng::Point p1_, p2_;
        StageBox box_{};
        std::uint64_t at_ = 0;  // the clock never reads 0
    };

    // A quick look, before a hit box is taken through the whole tree, at whether it could
    // overlap a box on the stage at all. Only the object's own place and its parent's stage
    // matrix are used (the parent's taken once for all its children, again when something has
    // changed); it says no only when the box is wider apart across x than any rounding could
    // explain, so the exact test still runs for every box that might touch. A parent turned on
    // the stage (x then depends on y) or an object without one always gets the exact test.
    class Reach {
      public:
        template <class B>
        bool mayOverlap(const StageBox& box, const B& b) {
            return mayOverlap(box, b, b._p1, b._p2);
        }
        bool mayOverlap(const StageBox& box, const eng::DisplayObject& b, eng::Point p1,
                        eng::Point p2);

      private:
        // The parents seen since the clock last moved (units stand in a few layers).
        struct Seen {
            const eng::DisplayObject* parent = nullptr;
            eng::Matrix m{};
            bool usable = false;
        };
        static constexpr int kParents = 4;
        Seen seen_[kParents];
        int count_ = 0;
        std::uint64_t at_ = 0;  // the clock never reads 0
    };

    // The one random source: uniform reals in [0, 1).
    static double uniform();
    static void seed(std::uint64_t s);

private:
    static std::mt19937_64& engine();
};
