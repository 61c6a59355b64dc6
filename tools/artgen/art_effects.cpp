// Projectiles and one-shot effects: explosions that grow and fade into smoke, trails, smoke.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Figures.h"
#include "Registry.h"

using namespace art;

namespace {

double clamp01(double v) { return std::max(0.0, std::min(1.0, v)); }
// Starts fast and settles: 0.5 gives 0.75. It turns back down past 1, so callers clamp t first
// unless it is already within 0 to 1.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

// A puff in polar form around the fireball. dist is a share of the current spread and size a
// factor on the base radius, so one set of blobs serves each frame.
struct Blob {
    double ang, dist, size;
};

struct Blast {
    int frames;
    double radius;   // half the picture
    double cy;       // where the fireball sits, relative to the picture centre
    int blobs;
    unsigned seed;
    bool dirt;       // clods of earth and a brown dust skirt
    bool ring;       // shock ring in the first frames
};

// Called anew for every frame. The fixed seed brings back the same cluster each time, which is
// what makes the frames read as one moving cloud. Changing the order or number of draws changes
// the look of the blast.
std::vector<Blob> makeBlobs(const Blast& b) {
    Rng rng(b.seed);
    std::vector<Blob> out;
    // The middle blob has dist 0, so it fills the centre and neither spreads nor rises.
    out.push_back({0, 0, 1.15});
    for (int i = 0; i < b.blobs; ++i) {
        // Even spacing plus a jitter of at most 0.3 radians: 8 blobs lie 45 degrees apart, each
        // moved by up to about 17.
        double a = 2 * PI * i / b.blobs + rng.range(-0.3, 0.3);
        out.push_back({a, rng.range(0.55, 1.0), rng.range(0.65, 0.95)});
    }
    return out;
}

void blastFrame(cairo_t* cr, const Blast& b, int f) {
    // Runs from 0 on the first frame to 1 on the last. A single-frame blast stays at 0 rather than
    // dividing by zero.
    double t = b.frames > 1 ? double(f) / (b.frames - 1) : 0;
    double R = b.radius;
    auto blobs = makeBlobs(b);
    // Spread grows from 30% to full by t 0.35 and then holds. With R 56 it goes from about 7.1 to
    // 23.5.
    double spread = R * 0.42 * (0.3 + 0.7 * easeOut(clamp01(t / 0.35)));
    // Nothing rises before t 0.3. After that the lift grows with the square of the time, to 0.343
    // * R at the end.
    double rise = t > 0.3 ? (t - 0.3) * (t - 0.3) * R * 0.7 : 0;
    // Gives a blob's place and radius in this frame. Smoke and fire both go through it, so they
    // stay together. Ground blasts are flattened to 0.7 of their height and lifted by 0.35 of the
    // spread.
    auto pos = [&](const Blob& bl, double& x, double& y, double& r) {
        x = std::cos(bl.ang) * bl.dist * spread;
        y = b.cy + std::sin(bl.ang) * bl.dist * spread * (b.dirt ? 0.7 : 1.0) - rise * bl.dist -
            (b.dirt ? spread * 0.35 : 0);
        // For a size of 1 the radius grows from 0.135 * R to 0.36 * R, full at about t 0.71; frame
        // 0 is cut further below.
        r = bl.size * R * 0.3 * (0.45 + 0.75 * easeOut(clamp01(t * 1.4)));
        if (f == 0) r *= 0.6;
    };
    // Shock ring and flash.
    if (b.ring && t < 0.3) {
        double rr = R * (0.3 + t * 2.2);
        line(cr, circle(0, b.cy, std::min(rr, R - 2)), alpha(pal::fireCore, 0.8 * (1 - t / 0.3)),
             2.5);
    }
    if (b.dirt) {
        // Dust skirt along the ground line and clods thrown up.
        double ground = b.cy + R * 0.45;
        // Dust is full by t 0.25, holds until 0.55 and is gone at 1.
        double da = clamp01(t * 4) * (1 - clamp01((t - 0.55) / 0.45));
        for (int i = -3; i <= 3; ++i) {
            double x = i * R * 0.2 * (0.5 + t);
            // Outer puffs are smaller, down to 0.64 of the middle one, so the skirt tapers at its
            // ends.
            flat(cr, circle(x, ground - 4, R * (0.16 + 0.12 * t) * (1 - std::abs(i) * 0.12)),
                 alpha(hex(0x7a5a3a), 0.85 * da));
        }
        // Clods and sparks have generators of their own, so extra draws for one do not disturb the
        // other or the blobs.
        Rng rng(b.seed + 7);
        for (int i = 0; i < 9; ++i) {
            double vx = rng.range(-1, 1) * R * 0.9, vy = -rng.range(0.8, 1.6) * R * 1.1;
            double tt = t * 1.2;
            // A thrown path with y pointing down: vy is negative, and the squared term pulls the
            // clod back towards the ground.
            double x = vx * tt, y = ground - 6 + vy * tt + R * 1.6 * tt * tt;
            if (tt > 1 || y > ground) continue;
            double s = rng.range(1.5, 3.2);
            shape(cr, poly({x - s, y, x, y - s, x + s, y + 0.3, x, y + s}), hex(0x4a321d), 0, 0,
                  1.0);
        }
    }
    // Smoke appears after t 0.12, is full at about 0.41, and fades from 0.55 to nothing at 1.
    double smokeA = clamp01((t - 0.12) * 3.5) * (1 - clamp01((t - 0.55) / 0.45));
    // Smoke layer with one outline around the cluster.
    if (smokeA > 0.01) {
        // The cluster is painted opaque into a group and faded once as a whole; fading each circle
        // would show darker patches where they overlap. All outlines go in before any fill, so the
        // fills hide the inner lines and only the outer contour remains. The three passes must
        // stay in this order.
        cairo_push_group(cr);
        for (const auto& bl : blobs) {
            double x, y, r;
            pos(bl, x, y, r);
            line(cr, circle(x, y, r * 1.08), hex(0x1d1f1a), 3.0);
        }
        for (const auto& bl : blobs) {
            double x, y, r;
            pos(bl, x, y, r);
            flat(cr, circle(x, y, r * 1.08), pal::smoke);
        }
        for (const auto& bl : blobs) {
            double x, y, r;
            pos(bl, x, y, r);
            flat(cr, circle(x - r * 0.25, y - r * 0.3, r * 0.6), hex(0x5f5852));
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, smokeA);
    }
    // Fire: concentric layers over the same blobs, shrinking together as the fire burns out,
    // so the fireball stays one shape with a hot core.
    struct Layer {
        Col c;
        double k, end;  // size and the time by which the layer has burnt out
    };
    // Ordered from the large outer layer to the small core, each painted over the last. The end
    // times shrink as well, so the core burns out first, at 0.38, and the red last, at 0.78.
    const Layer layers[] = {{pal::fireRed, 0.95, 0.78}, {pal::fireOrange, 0.78, 0.66},
                            {hex(0xffd24a), 0.58, 0.52}, {pal::fireCore, 0.38, 0.38}};
    for (const auto& L : layers) {
        // Stays 1 for the first 35% of the layer's life, then falls evenly to 0 at its end. For
        // the red layer that is from about 0.27 to 0.78.
        double burn = 1 - clamp01((t - L.end * 0.35) / (L.end * 0.65));
        // The fire shrinks a little and fades into the smoke rather than breaking into dots.
        double k = L.k * (f == 0 ? 1.0 : 0.6 + 0.4 * burn);
        // The layer stays opaque until burn drops below about 0.45, and only then fades.
        double fa = clamp01(burn * 2.2);
        if (fa <= 0.02) continue;
        // Inner layers gather toward the middle, so the hot part is one core.
        double gather = (0.35 + 0.65 * (L.k / 0.95)) * (0.6 + 0.4 * burn);
        cairo_push_group(cr);
        for (const auto& bl : blobs) {
            double x, y, r;
            pos(bl, x, y, r);
            // Layers shrink towards the fireball's own middle, including the ground lift and half
            // the rise. Scaling y about 0 would slide them towards the picture's centre.
            double cy0 = b.cy - (b.dirt ? spread * 0.35 : 0) - rise * 0.5;
            x *= gather;
            y = cy0 + (y - cy0) * gather;
            flat(cr, circle(x, y - (1 - burn) * r * 0.2, r * k), L.c);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fa);
    }
    if (f == 0) {
        flat(cr, starPath(0, b.cy, R * 0.55, 0.35, 8, 0.2), alpha(pal::fireCore, 0.9));
        flat(cr, circle(0, b.cy, R * 0.22), pal::white);
    }
    // Sparks in the first frames.
    if (t < 0.45) {
        Rng rng(b.seed + 3);
        for (int i = 0; i < 10; ++i) {
            double a = rng.range(0, 2 * PI), d = R * (0.35 + t * 1.4) * rng.range(0.7, 1.0);
            double x = std::cos(a) * d, y = b.cy + std::sin(a) * d;
            // Sparks near the picture's edge are dropped so that none is cut off.
            if (std::abs(x) > R - 3 || std::abs(y) > R - 3) continue;
            line(cr, segment(x, y, x - std::cos(a) * 5, y - std::sin(a) * 5),
                 alpha(pal::fireCore, 1 - t * 2), 1.6);
        }
    }
}

void fogFrame(cairo_t* cr, int f, int n) {
    // n must be at least 2, and should be the frame count registered for the effect so that t ends
    // at 1.
    double t = double(f) / (n - 1);
    double s = 0.55 + 0.45 * easeOut(t);
    double a = 1.0 - t * 0.85;
    // A fixed seed keeps the same eleven puffs in every frame, so the cloud grows and drifts up
    // instead of boiling.
    Rng rng(77);
    cairo_push_group(cr);
    for (int i = 0; i < 11; ++i) {
        double ang = rng.range(0, 2 * PI), d = rng.range(0.1, 0.55);
        // Sideways the cloud reaches at most 0.55 * 80 + 46 = 90 at full scale, which is half of
        // the 180-wide picture.
        double x = std::cos(ang) * d * 80 * s, y = std::sin(ang) * d * 50 * s - t * 14;
        double r = rng.range(34, 46) * s;
        // The inner circle sits up and to the left, which lights each puff from there; the last
        // stop has alpha 0 to give a soft edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.3, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.88, 0.88, 0.86, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.76, 0.76, 0.75, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.6, 0.6, 0);
        cairo_set_source(cr, g);
        circle(x, y, r)(cr);
        cairo_fill(cr);
        // The context holds its own reference to the source, so ours is released here or each puff
        // would leak a pattern.
        cairo_pattern_destroy(g);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
}

// With five frames t is 0, 0.25, 0.5, 0.75 and 1. Flame shows in the first three, its core in the
// first two, and smoke from the second on. The t < 0.6 test also keeps the orange radius, r *
// (0.75 - t), above zero.
void firePuff(cairo_t* cr, int f, int n) {
    double t = double(f) / (n - 1);
    double r = 3.5 + t * 4;
    if (t < 0.6) {
        flat(cr, circle(0, 0, r), alpha(pal::fireRed, 1 - t));
        flat(cr, circle(0, 0, r * (0.75 - t)), pal::fireOrange);
        if (t < 0.3) flat(cr, circle(0, 0, r * 0.35), pal::fireCore);
    }
    if (t > 0.2) flat(cr, circle(0, -t * 2, r * 0.9), alpha(hex(0x5a5450), 0.85 * (1.2 - t)));
}

void rocketPuff(cairo_t* cr, int f, int n) {
    double t = double(f) / (n - 1);
    double r = 2.5 + t * 4;
    flat(cr, circle(0, 0, r), alpha(hex(0xf2f0ea), 0.95 * (1 - t * 0.85)));
    flat(cr, circle(-r * 0.3, -r * 0.3, r * 0.5), alpha(pal::white, 0.8 * (1 - t)));
    if (f == 0) flat(cr, circle(0, 0, 1.8), pal::fireOrange);
}

// Rocket along +x from x = 1, centred on y = 0.
void rocket(cairo_t* cr, Col body, Col nose, double len) {
    // Tube, nose and fins go into one path, so they share a single outline. For len 28 the tube
    // ends at 22 and the nose starts at 21, an overlap that closes the seam.
    sticker(cr,
            [=](cairo_t* c) {
                rrect(3, -2.4, len - 9, 4.8, 1.5)(c);
                poly({len - 7, -2.4, len, 0, len - 7, 2.4})(c);
                poly({2, -4, 7, -2, 7, 2, 2, 4})(c);
            },
            body, 1.0, 0.6, 1.6);
    flat(cr, poly({len - 7, -2.1, len - 0.8, 0, len - 7, 2.1}), nose);
    flat(cr, rect(len - 11, -2.1, 1.6, 4.2), alpha(pal::white, 0.8));
}

void registerProjectiles() {
    addSprite("h4bullet0000", Sheet::Art, 30, 10, 0, 5,
              [](cairo_t* cr) { rocket(cr, hex(0xd8d8cc), pal::fireRed, 28); },
              "rocket, nose along +x (anti-air, enemy and artillery rockets)");
    addSprite("h6bullet0000", Sheet::Art, 30, 10, 0, 5,
              [](cairo_t* cr) { rocket(cr, hex(0x6e7d44), hex(0xe8e2c8), 28); },
              "helicopter rocket, nose along +x");
    // After the flip the rocket extends to x -28, so the origin lies at the picture's right edge,
    // not the left as for the two above.
    addSprite("e13bullet0000", Sheet::Art, 30, 10, 30, 5,
              [](cairo_t* cr) {
                  cairo_scale(cr, -1, 1);
                  rocket(cr, hex(0x8a856e), pal::enemyBrick, 28);
              },
              "jeep rocket, nose along -x");
    addSprite("h7bullet0000", Sheet::Art, 16, 8, 8, 4,
              [](cairo_t* cr) {
                  sticker(cr, both(rect(-6, -2.2, 8, 4.4), ellipse(2, 0, 4, 2.2)), hex(0xc9a13a),
                          0.8, 0.5, 1.4);
                  flat(cr, rect(-6, -2, 3, 4), pal::fireOrange);
              },
              "tank shell, nose +x");
    addSprite("e16bullet0000", Sheet::Art, 16, 8, 8, 4,
              [](cairo_t* cr) {
                  cairo_scale(cr, -1, 1);
                  sticker(cr, both(rect(-6, -2.2, 8, 4.4), ellipse(2, 0, 4, 2.2)), hex(0x9a9a8a),
                          0.8, 0.5, 1.4);
                  flat(cr, rect(-6, -2, 3, 4), pal::fireRed);
              },
              "enemy tank shell, nose -x");
    addSprite("grenade0000", Sheet::Art, 14, 16, 7, 8,
              [](cairo_t* cr) { grenadeShape(cr, 0, 1, 4.2); }, "hand grenade");
    addSprite("e_mina0000", Sheet::Art, 18, 12, 9, 6,
              [](cairo_t* cr) {
                  shape(cr, ellipse(0, 0, 7.5, 4), hex(0x4b5a35), 1.2, 0.8, 1.6);
                  flat(cr, rect(-5, -1, 10, 1.5), hex(0x2e3820));
                  flat(cr, circle(0, -2.5, 1.3), pal::fireRed);
              },
              "thrown mine");
    addAnim("g_mina", 4, Sheet::Art, 20, 9, 20, 0,
            [](cairo_t* cr, int f) {
                // The origin is the right edge of the picture, so the art is moved 10 left and
                // covers x -18 to -2.
                cairo_translate(cr, -10, 0);
                shape(cr, poly({-8, 8, -6, 3, 6, 3, 8, 8}), hex(0x4e4a3a), 1.0, 0.6, 1.6);
                shape(cr, rrect(-3, 1, 6, 3, 1), hex(0x2e2c26), 0, 0, 1.2);
                // Lit for two frames and dark for two, with the halo only in the first.
                bool on = f == 0 || f == 1;
                flat(cr, circle(0, 1.8, on ? 1.6 : 1.0), on ? hex(0xff3a2a) : hex(0x5a2420));
                if (f == 0) flat(cr, circle(0, 1.8, 3.5), alpha(hex(0xff3a2a), 0.35));
            },
            "ground mine with a blinking light, pivot at the right end");
}

void registerEffects() {
    // The radius is half the picture's side, so 56 goes with 112 and an origin of 56; change them
    // together. The lambda holds a copy of the settings and does not depend on this local still
    // existing.
    const Blast e1{14, 56, 14, 8, 11, true, false};
    addAnim("Expl_1_", e1.frames, Sheet::Art, 112, 112, 56, 56,
            [e1](cairo_t* cr, int f) { blastFrame(cr, e1, f); }, "ground blast (grenade, mine)");
    const Blast e2{11, 41, 0, 7, 23, false, true};
    addAnim("Expl_2_", e2.frames, Sheet::Art, 82, 82, 41, 41,
            [e2](cairo_t* cr, int f) { blastFrame(cr, e2, f); }, "air burst (rocket, shell)");
    const Blast e3{16, 76, 6, 11, 37, true, true};
    addAnim("Expl_3_", e3.frames, Sheet::Art, 152, 152, 76, 76,
            [e3](cairo_t* cr, int f) { blastFrame(cr, e3, f); }, "big blast (vehicle, mine)");
    // The 5 given here and the 5 passed to firePuff must agree, or the puff would stop short of
    // its last stage or run past it.
    addAnim("Fire", 5, Sheet::Art, 20, 20, 10, 10,
            [](cairo_t* cr, int f) { firePuff(cr, f, 5); }, "rocket trail flame puff");
    addAnim("R_Fire", 5, Sheet::Art, 18, 18, 9, 9,
            [](cairo_t* cr, int f) { rocketPuff(cr, f, 5); }, "white rocket smoke puff");
    addAnim("Fog", 8, Sheet::Art, 180, 150, 90, 75,
            [](cairo_t* cr, int f) { fogFrame(cr, f, 8); }, "smoke screen cloud, rising, thinning");
}

}  // namespace

ART_MODULE(a5_effects) {
    registerProjectiles();
    registerEffects();
}
