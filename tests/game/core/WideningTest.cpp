/*
 * Checks the pure arithmetic of Main::widen, without a Harness: the design area of 760 by 500
 * grows along one axis to match the screen's aspect and never shrinks.
 */
#include <gtest/gtest.h>

#include "core/Main.h"

namespace {
TEST(Widening, DesignAreaForEveryScreenShape) {
    struct Case {
        int w, h;
        int dX, dY, scrX, scrY, centX, centY;
    };
    // Fractions are cut, not rounded: 780x360 at a height of 500 is 1083.3 wide, giving 1083, an
    // extra 323 and a centre of 541.
    const Case cases[] = {
        {760, 500, 0, 0, 760, 500, 380, 250},    // the design area itself
        {1520, 1000, 0, 0, 760, 500, 380, 250},  // the same aspect
        {960, 540, 128, 0, 888, 500, 444, 250},  // 16:9, 128.9 cut to 128
        {1920, 1080, 128, 0, 888, 500, 444, 250}, {1280, 800, 40, 0, 800, 500, 400, 250},  // 16:10
        {800, 480, 73, 0, 833, 500, 416, 250},    // 73.3 cut to 73
        {780, 360, 323, 0, 1083, 500, 541, 250},  // 19.5:9, 323.3 cut
        {1024, 768, 0, 70, 760, 570, 380, 285},   // 4:3
        {2048, 1536, 0, 70, 760, 570, 380, 285},  {1000, 1000, 0, 260, 760, 760, 380, 380},
    };
    for (const auto& c : cases) {
        const Main::Widening w = Main::widen(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(w.dX, c.dX);
        EXPECT_EQ(w.dY, c.dY);
        EXPECT_EQ(w.scr_X, c.scrX);
        EXPECT_EQ(w.scr_Y, c.scrY);
        EXPECT_EQ(w.cent_X, c.centX);
        EXPECT_EQ(w.cent_Y, c.centY);
    }
}

TEST(Widening, UnusableScreenFallsBackToTheDesignArea) {
    // A zero on either side or negative sizes give no usable aspect, so the plain design area is
    // expected.
    for (auto [w, h] : {std::pair{0, 500}, std::pair{760, 0}, std::pair{-5, -5}}) {
        const Main::Widening r = Main::widen(w, h);
        EXPECT_EQ(r.scr_X, 760);
        EXPECT_EQ(r.scr_Y, 500);
    }
}
}  // namespace
