/*
 * Draws new random speeds and spin for each body thrown by an explosive.
 */
#include "heroes/HeroDebris.h"

#include "core/Amath.h"

HeroBase::Debris HeroDebris::A3() {
    const double spX = -Amath::random(6, 9);
    const double spY = -Amath::random(7, 12);
    const double spin = Amath::random(2, 4) / 10.0;
    return {0, 0, "part_1_10000", false, spX, 0.3, spY, 0.8, -4, spin, 1.5, 3};
}
