/*
 * Draws soldiers in side view, facing +x, from a Kit of colours and a hat type. Limbs get their
 * knee or elbow from solveJoint and are painted as two capsules with one common outline, while
 * drawTorso also paints the head, which in turn paints the hat. Later calls cover earlier ones, so
 * the order of the drawing steps decides what lies in front. Weapons, grenade, flash and smoke
 * take no Kit and carry their own colours.
 */
#include "Figures.h"

#include <cmath>

namespace art {

Kit heroKit() {
    Kit k;
    k.jacket = pal::heroOlive;
    k.trousers = hex(0xb09a62);
    k.boots = hex(0x3a2a1c);
    k.gear = pal::heroKhaki;
    k.skin = pal::skin;
    k.hat = Hat::Helmet;
    k.hatCol = hex(0x56702f);
    k.band = hex(0x3f5222);
    return k;
}
// Starts from the hero's kit and replaces only what differs, so boots, gear and skin follow any
// change made in heroKit. The enemy variants build on enemyKit in the same way.
Kit sniperKit() {
    Kit k = heroKit();
    k.jacket = hex(0x4f6a32);
    k.trousers = hex(0x6f7f3e);
    k.hat = Hat::Boonie;
    k.hatCol = pal::heroKhaki;
    k.band = hex(0x5e7a38);
    return k;
}
// Helmet colour and band stay the hero's, but for a NetHelmet drawHat uses band for the crossing
// net lines instead of a stripe.
Kit grenadierKit() {
    Kit k = heroKit();
    k.gear = hex(0xa8925a);
    k.hat = Hat::NetHelmet;
    return k;
}
Kit enemyKit() {
    Kit k;
    k.jacket = pal::enemyCharcoal;
    k.trousers = hex(0x2f3238);
    k.boots = hex(0x17181b);
    k.gear = hex(0x5a4a3a);
    k.skin = pal::skinEnemy;
    k.hat = Hat::Beret;
    k.hatCol = pal::enemyBrick;
    k.band = hex(0x6a2a20);
    return k;
}
Kit gunnerKit() {
    Kit k = enemyKit();
    k.hat = Hat::PeakedCap;
    k.hatCol = hex(0x44474f);
    k.band = pal::enemyBrick;
    return k;
}
Kit rocketeerKit() {
    Kit k = enemyKit();
    k.hat = Hat::FlatHelmet;
    k.hatCol = hex(0x4a4d55);
    k.band = pal::enemyBrick;
    k.jacket = hex(0x43464d);
    return k;
}

static void leg(cairo_t* cr, const Kit& k, double hx, double hy, double fx, double fy, bool back) {
    double kx, ky;
    // The two bones reach 23 units together. Standing, the near leg goes from (1.5, 1) to (3, 23),
    // a distance of 22.05, so the knee stays slightly bent; bendSign 1 points it forward.
    solveJoint(hx, hy, fx, fy, 11.5, 11.5, 1.0, kx, ky);
    Col t = back ? darker(k.trousers, 0.22) : k.trousers;
    Col b = back ? darker(k.boots, 0.2) : k.boots;
    sticker(cr, both(capsule(hx, hy, kx, ky, 3.6), capsule(kx, ky, fx, fy - 1.5, 3.2)), t, 1.5,
            0.8);
    // Boot: toe toward +x, sole on the foot's line.
    sticker(cr, rrect(fx - 3.5, fy - 4.5, 9, 5, 1.8), b, 1.2, 0.6);
}

void drawLegs(cairo_t* cr, const Kit& k, int frame, int frames) {
    double fa_x, fa_y, fb_x, fb_y;
    if (frame == 0) {
        fa_x = 3;
        fa_y = 23;
        fb_x = -3;
        fb_y = 23;
    } else {
        // Frame 0 is the standing pose, so the stride is spread over the other frames - 1. With 8
        // frames, frame 1 is phase 0 and frame 7 is 6/7 of a turn, so the loop does not repeat its
        // first pose.
        double ph = 2 * PI * (frame - 1) / (frames - 1);
        auto foot = [](double p, double& x, double& y) {
            // The foot lifts only while the cosine is positive, which is when x grows and the foot
            // swings forward. At p = 0 it is at (0, 18.5); half a turn later it is at (0, 23), on
            // the ground, so the two feet take turns.
            x = 7.5 * std::sin(p);
            y = 23 - 4.5 * std::max(0.0, std::cos(p));
        };
        foot(ph, fa_x, fa_y);
        foot(ph + PI, fb_x, fb_y);
    }
    // The far leg first, darker.
    leg(cr, k, -1.5, 1, fb_x, fb_y, true);
    leg(cr, k, 1.5, 1, fa_x, fa_y, false);
    // Belt and hips.
    sticker(cr, rrect(-6.5, -3, 13, 6, 2.5), k.trousers, 1.2, 0.8);
    flat(cr, rect(-6, -2.5, 12, 2), darker(k.gear, 0.35));
}

void drawTorso(cairo_t* cr, const Kit& k) {
    shape(cr, rrect(-6.5, -3.5, 13, 15, 4), k.jacket, 2.5, 1.0);
    // Webbing: a strap across the chest and a belt.
    line(cr, segment(-4.5, -2.5, 4.5, 8.5), darker(k.gear, 0.1), 1.8, false);
    flat(cr, rect(-6, 8, 12, 2.2), darker(k.gear, 0.25));
    flat(cr, rrect(2.5, 3, 3.5, 4, 1), darker(k.gear, 0.05));
    outlineOnly(cr, rrect(2.5, 3, 3.5, 4, 1), 1.0);
    // The head comes last because the neck reaches down to y = -2, over the jacket's top edge at
    // -3.5.
    drawHead(cr, k);
}

void drawHead(cairo_t* cr, const Kit& k, double cx, double cy) {
    // Neck, face, eye; the hat on top.
    shape(cr, rect(cx - 3, cy + 4, 5, 5), darker(k.skin, 0.1), 0, 0, 1.5);
    shape(cr, circle(cx, cy, 6.5), k.skin, 2.0, 1.0);
    flat(cr, circle(cx + 3.9, cy + 0.9, 1.15), hex(0x1d1f1a));
    line(cr, segment(cx + 2.4, cy - 1.1, cx + 5.6, cy - 1.5), alpha(hex(0x1d1f1a), 0.8), 1.0);
    line(cr, segment(cx + 3.0, cy + 3.8, cx + 5.2, cy + 3.6), alpha(hex(0x5a2a1a), 0.7), 0.9);
    flat(cr, ellipse(cx + 6.3, cy + 2.0, 1.3, 1.6), darker(k.skin, 0.08));
    drawHat(cr, k, cx, cy);
}

void drawHat(cairo_t* cr, const Kit& k, double cx, double cy) {
    // Each Hat value has its own case and there is no default, so a new value draws nothing until
    // a case is added.
    switch (k.hat) {
        case Hat::Helmet:
        case Hat::NetHelmet: {
            auto dome = [=](cairo_t* c) {
                cairo_new_sub_path(c);
                // With y pointing down, PI to 2 PI is the upper half circle, from cx - 9 to cx +
                // 8. The next two points widen the base by 1.5 on both sides to form the brim.
                cairo_arc(c, cx - 0.5, cy - 2.5, 8.5, PI, 2 * PI);
                cairo_line_to(c, cx + 9.5, cy - 1.6);
                cairo_line_to(c, cx - 10.5, cy - 1.6);
                cairo_close_path(c);
            };
            shape(cr, dome, k.hatCol, 2.5, 1.2);
            if (k.hat == Hat::NetHelmet) {
                line(cr, segment(cx - 6, cy - 7, cx + 3, cy - 2), alpha(k.band, 0.9), 1.0);
                line(cr, segment(cx - 2, cy - 9.5, cx + 6, cy - 3), alpha(k.band, 0.9), 1.0);
                line(cr, segment(cx + 4, cy - 8.5, cx - 5, cy - 2), alpha(k.band, 0.9), 1.0);
            } else {
                line(cr, segment(cx - 9, cy - 3, cx + 8, cy - 3), k.band, 1.6, false);
            }
            line(cr, segment(cx - 4, cy - 0.5, cx - 1, cy + 6), alpha(hex(0x2a2a20), 0.7), 1.0);
            break;
        }
        case Hat::Boonie:
            shape(cr, rrect(cx - 6, cy - 12, 12.5, 9, 3.5), k.hatCol, 1.8, 1.0);
            shape(cr, ellipse(cx, cy - 3.5, 11, 2.6), darker(k.hatCol, 0.05), 1.2, 0.8);
            flat(cr, rect(cx - 5.5, cy - 6.5, 11.5, 2), k.band);
            break;
        case Hat::Beret:
            shape(cr, poly({cx - 7.5, cy - 3, cx - 8.5, cy - 8, cx - 2, cy - 12.5, cx + 6, cy - 11,
                            cx + 8, cy - 6, cx + 6.5, cy - 3.5}),
                  k.hatCol, 2.0, 1.0);
            flat(cr, rect(cx - 7.5, cy - 4.5, 14, 1.8), k.band);
            flat(cr, circle(cx - 5, cy - 8, 1.4), hex(0xf2c230));
            break;
        case Hat::PeakedCap:
            shape(cr, poly({cx - 7, cy - 3, cx - 7.5, cy - 11, cx + 6.5, cy - 13, cx + 7, cy - 3}),
                  k.hatCol, 2.0, 1.0);
            shape(cr, poly({cx + 5, cy - 4.5, cx + 12, cy - 3, cx + 5, cy - 1.5}), hex(0x222428),
                  0, 0, 1.5);
            flat(cr, rect(cx - 7, cy - 6, 14, 2.4), k.band);
            break;
        case Hat::FlatHelmet:
            shape(cr, poly({cx - 9.5, cy - 1, cx - 7, cy - 10.5, cx + 6, cy - 11.5, cx + 9.5, cy - 1}),
                  k.hatCol, 2.5, 1.0);
            flat(cr, rect(cx - 8.2, cy - 5.2, 16.4, 2), k.band);
            break;
    }
}

void drawArm(cairo_t* cr, const Kit& k, double sx, double sy, double hx, double hy, bool back) {
    double ex, ey;
    // With bendSign -1 and the hand in front, the elbow hangs down. A hand 12 units straight ahead
    // gives a = 136.25 / 24 = 5.68 and h = 4.90, so the elbow lies 5.68 ahead of the shoulder and
    // 4.90 below it.
    solveJoint(sx, sy, hx, hy, 7.5, 8.0, -1.0, ex, ey);
    Col j = back ? darker(k.jacket, 0.22) : k.jacket;
    sticker(cr, both(capsule(sx, sy, ex, ey, 3.0), capsule(ex, ey, hx, hy, 2.6)), j, 1.2, 0.6);
    shape(cr, circle(hx, hy, 2.3), back ? darker(k.skin, 0.15) : k.skin, 0.8, 0.5, 1.5);
}

void rifleHero(cairo_t* cr, double x0, double y) {
    Col c = hex(0x3d3f38);
    // The parts overlap slightly and all run clockwise, so the winding rule fills them as one
    // silhouette. A part listed the other way round would cut holes where it overlaps. The other
    // weapons follow the same rule.
    sticker(cr,
            [=](cairo_t* c2) {
                poly({x0, y - 1.5, x0 + 7, y - 1, x0 + 7, y + 2.5, x0, y + 3.5})(c2);
                rect(x0 + 6, y - 2, 12, 4.2)(c2);
                rect(x0 + 17, y - 1, 9, 2.2)(c2);
                rect(x0 + 11, y + 1.8, 3, 5)(c2);
                rect(x0 + 9, y - 3.5, 5, 1.8)(c2);
            },
            c, 1.0, 0.6);
    flat(cr, rect(x0 + 15, y - 1.6, 6, 3.4), hex(0x6b5a3a));
}

void rifleEnemy(cairo_t* cr, double x0, double y) {
    sticker(cr,
            [=](cairo_t* c2) {
                poly({x0, y - 1, x0 + 7, y - 1.5, x0 + 7, y + 2.2, x0 + 1, y + 4})(c2);
                rect(x0 + 6, y - 2, 11, 4)(c2);
                rect(x0 + 16, y - 1, 10, 2)(c2);
                poly({x0 + 10, y + 2, x0 + 13.5, y + 2, x0 + 15, y + 7.5, x0 + 12, y + 8})(c2);
            },
            hex(0x35322c), 1.0, 0.6);
    flat(cr, rect(x0, y - 0.5, 6.5, 3), hex(0x7a4a26));
    flat(cr, rect(x0 + 16, y - 1.5, 5, 3), hex(0x7a4a26));
}

void sniperRifle(cairo_t* cr, double x0, double y) {
    sticker(cr,
            [=](cairo_t* c2) {
                poly({x0, y - 1.5, x0 + 9, y - 1, x0 + 9, y + 2.5, x0 + 1, y + 4})(c2);
                rect(x0 + 8, y - 1.8, 12, 3.8)(c2);
                rect(x0 + 19, y - 0.8, 15, 1.8)(c2);
                rect(x0 + 32, y - 1.4, 3, 3)(c2);
            },
            hex(0x4b4a3a), 1.0, 0.6);
    // A separate sticker gives this tube its own outline, and it floats 1 unit above the body,
    // whose top is at y - 1.8.
    sticker(cr, rrect(x0 + 9, y - 6.2, 10, 3.4, 1.5), hex(0x26282a), 1.0, 0.6);
    flat(cr, circle(x0 + 18.4, y - 4.5, 1.0), hex(0x9fd3e0));
}

void machineGun(cairo_t* cr, double x0, double y) {
    sticker(cr,
            [=](cairo_t* c2) {
                poly({x0, y - 1, x0 + 7, y - 2, x0 + 7, y + 3, x0, y + 4})(c2);
                rect(x0 + 6, y - 3, 14, 5.5)(c2);
                rect(x0 + 19, y - 1.3, 14, 2.8)(c2);
                rect(x0 + 23, y - 2.4, 6, 5)(c2);
                rect(x0 + 9, y + 2, 6, 5.5)(c2);
            },
            hex(0x2f3030), 1.2, 0.6);
    // Ammo belt hanging from the box.
    line(cr, polyline({x0 + 12, y + 7, x0 + 10, y + 10, x0 + 6, y + 11}), hex(0xc9a13a), 2.0);
}

void grenadeShape(cairo_t* cr, double cx, double cy, double r, double rot) {
    // The guard needs a name: an unnamed Save would restore the state at once and the move and
    // rotation would leak to the caller.
    Save s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    shape(cr, ellipse(0, 0, r, r * 1.2), hex(0x556b2f), 1.2, 0.8, 1.5);
    shape(cr, rect(-r * 0.45, -r * 1.2 - 2.2, r * 0.9, 2.4), hex(0x8a8a80), 0, 0, 1.2);
    line(cr, segment(r * 0.5, -r * 1.2 - 1.5, r * 1.1, -r * 0.3), hex(0x8a8a80), 1.0);
}

void muzzleFlash(cairo_t* cr, double x, double y, double size, int variant) {
    if (variant <= 0) return;
    double s = variant == 1 ? size : size * 0.6;
    Save sv(cr);
    cairo_translate(cr, x, y);
    auto burst = [&](double k, int pts) {
        // The tip in front lands at k * s and the back stays near the muzzle. For s = 10, k = 1
        // has its centre at 4.5 and radius 5.5, reaching 10; k = 0.7 reaches 7 and nests inside.
        return starPath(k * s * 0.45, 0, k * s * 0.55, 0.45, pts, variant == 1 ? 0 : 0.4);
    };
    shape(cr, burst(1.0, 7), pal::fireOrange, 0, 0, 1.2);
    flat(cr, burst(0.7, 7), hex(0xffd24a));
    flat(cr, circle(s * 0.3, 0, s * 0.18), pal::fireCore);
}

// Where the two discs overlap their opacity adds up: a = 0.5 gives 0.75 there.
void smokeWisp(cairo_t* cr, double x, double y, double r, double a) {
    flat(cr, circle(x, y, r), alpha(hex(0xd8d6d0), a));
    flat(cr, circle(x + r * 0.8, y - r * 0.4, r * 0.7), alpha(hex(0xe8e6e0), a));
}

}  // namespace art
