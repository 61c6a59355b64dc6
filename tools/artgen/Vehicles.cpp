/*
 * Holds what vehicle drawings share: a palette for each side, a step that turns a palette into its
 * wreck version, and helpers for wheels, damage marks and the enemy band. A drawing takes a Paint
 * and reads its colours from it, so one shape routine can serve both the intact vehicle and the
 * wreck. Nothing is kept between calls, because Paint travels by value and the random marks come
 * from a generator seeded in each call.
 */
#include "Vehicles.h"

#include <cmath>

namespace art {

Paint heroPaint() {
    Paint p;
    p.body = pal::heroDrab;
    p.dark = hex(0x46542a);
    p.band = hex(0xf4f1e6);
    p.glass = hex(0x9fd3e0);
    p.tyre = hex(0x2a2b2a);
    p.hub = hex(0x7b8450);
    p.metal = hex(0x3e4430);
    p.hero = true;
    return p;
}

Paint enemyPaint() {
    Paint p;
    p.body = pal::enemySand;
    p.dark = hex(0x857c63);
    p.band = pal::enemyBrick;
    p.glass = hex(0x7fa8b4);
    p.tyre = hex(0x262626);
    p.hub = hex(0x6f6a5a);
    p.metal = hex(0x55524a);
    p.hero = false;
    return p;
}

// Works on its own copy. Glass, tyre, hub and metal are replaced outright, so they match on both
// sides' wrecks, while the hero flag passes through and a burnt enemy keeps its band.
Paint burnt(Paint p) {
    p.body = mix(p.body, hex(0x2b2724), 0.72);
    p.dark = mix(p.dark, hex(0x1f1c1a), 0.78);
    p.band = mix(p.band, hex(0x2b2724), 0.75);
    p.glass = hex(0x1c1e20);
    p.tyre = hex(0x1a1a1a);
    p.hub = hex(0x4a3a2e);
    p.metal = hex(0x3a2e26);
    p.burnt = true;
    return p;
}

void wheel(cairo_t* cr, const Paint& p, double cx, double cy, double r, double rot) {
    shape(cr, circle(cx, cy, r), p.tyre, 2.0, 1.0);
    // Tread blocks show the wheel turning.
    for (int i = 0; i < 10; ++i) {
        // Ten blocks sit 36 degrees apart and the five bolts below 72 apart, so the wheel looks
        // the same again after a rot of 2 * PI / 5.
        double a = rot + i * PI / 5;
        line(cr,
             segment(cx + std::cos(a) * (r - 0.5), cy + std::sin(a) * (r - 0.5),
                     cx + std::cos(a) * (r - 2.5), cy + std::sin(a) * (r - 2.5)),
             hex(0x444544), 1.4, false);
    }
    shape(cr, circle(cx, cy, r * 0.52), p.hub, 1.2, 0.8, 1.5);
    for (int i = 0; i < 5; ++i) {
        double a = rot + i * 2 * PI / 5;
        flat(cr, circle(cx + std::cos(a) * r * 0.32, cy + std::sin(a) * r * 0.32, r * 0.08 + 0.5),
             darker(p.hub, 0.45));
    }
    flat(cr, circle(cx, cy, r * 0.14 + 0.5), darker(p.hub, 0.3));
}

void scorch(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < 7; ++i) {
        // Centres are fractions of the box, kept off its edges; with x -40 and w 100 they fall
        // between -30 and 50.
        double cx = x + rng.range(0.1, 0.9) * w, cy = y + rng.range(0.2, 0.8) * h;
        flat(cr, ellipse(cx, cy, rng.range(3, 8), rng.range(2, 5)), alpha(hex(0x120f0d), 0.55));
    }
    for (int i = 0; i < 3; ++i) {
        double cx = x + rng.range(0.2, 0.8) * w, cy = y + rng.range(0.3, 0.7) * h;
        shape(cr, circle(cx, cy, rng.range(1.8, 3.2)), hex(0x0c0b0a), 0, 0, 1.0);
    }
    // Glowing embers.
    for (int i = 0; i < 4; ++i) {
        double cx = x + rng.range(0.15, 0.85) * w, cy = y + rng.range(0.3, 0.9) * h;
        flat(cr, circle(cx, cy, 1.2), alpha(pal::fireOrange, 0.9));
    }
}

void bandStripe(cairo_t* cr, const Paint& p, double x, double y, double w, double h) {
    // Callers need not test the side, since a hero palette draws no band.
    if (p.hero) return;
    flat(cr, rect(x, y, w, h), p.band);
    flat(cr, rect(x, y, w, 1), lighter(p.band, 0.2));
}

}  // namespace art
