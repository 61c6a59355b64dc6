#pragma once
#include "heroes/HeroBase.h"

// The pieces the heroes throw when they die: offset, picture, flies right, speed x, drag x,
// speed y, gravity, bounce, spin, start angle, half turns. A3 is drawn at random per death.
struct HeroDebris {
    static constexpr HeroBase::Debris A1{0,   0, "part_1_10000", false, -6, 0.3, -5, 0.8, -4, 0.4,
                                         1.5, 1};
    static constexpr HeroBase::Debris A2{0, 0, "part_1_20000", false, -1, 0.3, -3, 0.8, -4, 0.4,
                                         0, 1};
    static constexpr HeroBase::Debris S1{5, 5, "part_2_20000", false, 0, 0.6, 0, 0.8, 0, 0, 0, 0};
    static constexpr HeroBase::Debris S2{0, -10, "part_2_10000", false, -6, 0.3, -5, 0.8, -4, 0.4,
                                         0, 2};
    static constexpr HeroBase::Debris M1{0,   0, "part_4_10000", false, -6, 0.3, -5, 0.8, -4, 0.4,
                                         1.5, 1};
    static constexpr HeroBase::Debris M2{0, 0, "part_4_20000", false, -1, 0.3, -3, 0.8, -4, 0.4,
                                         0, 1};
    static constexpr HeroBase::Debris V1{0, 0, "part_5_10000", false, 0, 0, -5, 0.8, -4, 0, 0, 0};
    static constexpr HeroBase::Debris V2{25, 10,  "h5weel0000", true, 6, 0.1,
                                         -6, 0.8, -6,           0.4,  0, 3};
    static constexpr HeroBase::Debris V3{-25, 10,  "h5weel0000", false, -3, 0.1,
                                         -8,  0.8, -6,           0.4,   0,  3};
    static constexpr HeroBase::Debris C1{0, 0, "part_6_10000", false, 0, 0, -5, 0.8, -4, 0, 0, 0};
    static constexpr HeroBase::Debris T1{0, 0, "part_7_10000", false, 0, 0, -5, 0.8, -4, 0, 0, 0};

    // A body thrown hard by a blast: speeds and spin drawn in the order x, y, spin.
    static HeroBase::Debris A3();
};
