// Helicopters of both sides, their rotors, rocket pods and wrecks. Centre coordinates.
#include <cmath>

#include "Registry.h"
#include "Vehicles.h"

using namespace art;

namespace {

// Flips x for everything drawn afterwards. There is no save here, so the flip lasts until the
// caller's state is restored. The enemy shapes are drawn facing right and need this called before
// them to face left.
void mirror(cairo_t* cr) { cairo_scale(cr, -1, 1); }

// Transport-attack helicopter facing right: cabin ahead, boom to (-70), skids at +24.
void heroHeli(cairo_t* cr, const Paint& p, bool wreck) {
    // Skids.
    line(cr, polyline({-30, 26, 42, 26, 50, 22}), pal::outline, 4.0);
    // The same path is stroked again at half the width, which leaves one unit of outline showing
    // on each side.
    line(cr, polyline({-30, 26, 42, 26, 50, 22}), p.metal, 2.0);
    line(cr, segment(-18, 16, -22, 26), pal::outline, 3.5);
    line(cr, segment(26, 16, 24, 26), pal::outline, 3.5);
    // Tail boom and fin.
    shape(cr, poly({-20, -15, -68, -12, -76, -28, -69, -29, -62, -6, -20, 2}), p.body, 2.5, 1.2);
    shape(cr, poly({-66, -10, -58, -2, -52, -2, -60, -10}), p.dark, 1, 0.6, 1.5);
    // Fuselage with the nose to the right.
    auto hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -28, -10);
        cairo_curve_to(c, -24, -24, 30, -26, 50, -16);
        cairo_curve_to(c, 66, -8, 74, 4, 70, 10);
        cairo_curve_to(c, 60, 20, 10, 22, -20, 18);
        cairo_curve_to(c, -30, 14, -32, 2, -28, -10);
        cairo_close_path(c);
    };
    shape(cr, hull, p.body, 4.0, 1.5);
    {
        // The hull path is built a second time to serve as a clip, so the wide belly shade below
        // stops at the curved edge. cairo_new_path drops any leftover path that would otherwise
        // join the clip, and the clip ends with this block.
        Save s(cr);
        cairo_new_path(cr);
        hull(cr);
        cairo_clip(cr);
        flat(cr, rect(-40, 8, 130, 20), alpha(p.dark, 0.7));
    }
    // Canopy.
    shape(cr,
          [](cairo_t* c) {
              cairo_new_sub_path(c);
              cairo_move_to(c, 34, -20);
              cairo_curve_to(c, 52, -18, 66, -6, 68, 4);
              cairo_line_to(c, 40, 4);
              cairo_close_path(c);
          },
          wreck ? p.glass : p.glass, 1.5, 1.0, 1.5);
    // A wreck gets no glint on its glass.
    if (!wreck) line(cr, segment(44, -14, 54, -5), alpha(pal::white, 0.7), 1.5);
    // Engine housing and mast.
    shape(cr, rrect(-14, -28, 36, 9, 4), p.dark, 2.0, 1.0);
    shape(cr, rect(-2, -31, 5, 5), p.metal, 0, 0, 1.5);
    // Stub wing for the rocket pod at (+8, +20).
    shape(cr, rrect(0, 12, 18, 4, 1.5), p.metal, 1.0, 0.6, 1.5);
    // The star needs both tests: enemies never carry it, and burnt() leaves hero set on a wreck.
    if (p.hero && !p.burnt) heroStar(cr, -6, 0, 7);
    for (int i = 0; i < 3; ++i) flat(cr, rrect(8 + i * 9, -12, 6, 5, 1.5), darker(p.dark, 0.3));
}

// Enemy helicopter facing right before the mirror; gunship has an open door at (18, 10).
void enemyHeli(cairo_t* cr, const Paint& p, bool gunship) {
    line(cr, polyline({-36, 25, 34, 25, 40, 21}), pal::outline, 4.0);
    line(cr, polyline({-36, 25, 34, 25, 40, 21}), p.metal, 2.0);
    line(cr, segment(-24, 16, -26, 25), pal::outline, 3.5);
    line(cr, segment(20, 16, 18, 25), pal::outline, 3.5);
    shape(cr, poly({-22, -14, -62, -14, -70, -28, -64, -30, -56, -6, -22, 2}), p.body, 2.5, 1.2);
    // One path for filling and clipping, with the variant captured by value. The gunship has a
    // flat roof at y -22 and a blunt nose; the other slopes down to a point at x 68.
    auto hull = [gunship](cairo_t* c) {
        cairo_new_sub_path(c);
        if (gunship) {
            cairo_move_to(c, -30, -12);
            cairo_line_to(c, -20, -22);
            cairo_line_to(c, 36, -22);
            cairo_line_to(c, 64, -4);
            cairo_line_to(c, 66, 8);
            cairo_line_to(c, 50, 19);
            cairo_line_to(c, -24, 19);
            cairo_line_to(c, -32, 6);
        } else {
            cairo_move_to(c, -30, -10);
            cairo_line_to(c, -16, -18);
            cairo_line_to(c, 26, -16);
            cairo_line_to(c, 44, -12);
            cairo_line_to(c, 68, 2);
            cairo_line_to(c, 60, 10);
            cairo_line_to(c, -20, 14);
            cairo_line_to(c, -32, 6);
        }
        cairo_close_path(c);
    };
    shape(cr, hull, p.body, 4.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        hull(cr);
        cairo_clip(cr);
        // The band is 120 wide and relies on the clip above to end at the hull. It stays clear of
        // the shade below it: 4 to 9 against 12 on the gunship, 1 to 6 against 8 on the other.
        bandStripe(cr, p, -40, gunship ? 4 : 1, 120, 5);
        flat(cr, rect(-40, gunship ? 12 : 8, 120, 12), alpha(p.dark, 0.7));
    }
    if (gunship) {
        // Angular canopy and the open side door where the gunner stands.
        shape(cr, poly({38, -20, 62, -4, 44, -4}), p.glass, 1.2, 0.8, 1.5);
        // Drawn after the hull, which would otherwise paint over the opening. It covers x 6 to 32
        // before mirroring; drawEnemy places the gunner by that span, so move them together.
        shape(cr, rect(6, -14, 26, 30), hex(0x1e1f22), 0, 0, 1.5);
        flat(cr, rect(8, -12, 22, 3), alpha(pal::white, 0.08));
    } else {
        // Tandem cockpit.
        shape(cr, poly({20, -16, 30, -26, 44, -22, 58, -6, 44, -10}), p.glass, 1.2, 0.8, 1.5);
        line(cr, segment(36, -24, 40, -12), alpha(pal::outline, 0.8), 1.2);
        // Stub wing for the pod at (8, 20).
        shape(cr, rrect(-2, 12, 20, 4, 1.5), p.metal, 1.0, 0.6, 1.5);
        // Chin gun.
        sticker(cr, both(circle(58, 10, 3.5), rect(58, 9, 12, 2.4)), p.metal, 0.8, 0.5);
    }
    shape(cr, rrect(-14, -29, 32, 8, 3), p.dark, 2.0, 1.0);
    shape(cr, rect(-2, -31, 5, 4), p.metal, 0, 0, 1.5);
}

// Main rotor blur: a pale disc with two blades in four positions.
void mainRotor(cairo_t* cr, int f, Col blade) {
    flat(cr, ellipse(0, 0, 75, 3.8), alpha(hex(0x2a2a2a), 0.28));
    flat(cr, ellipse(0, 0, 60, 2.2), alpha(hex(0x2a2a2a), 0.12));
    // The disc is seen edge on, so a turning blade shows only as a change of length, 74 times the
    // cosine of its angle. In frame 0 the angle is 0.3, giving about 70.7 for one blade and -21.9
    // for the one at right angles. Without the 0.3 the second blade would have no length in that
    // frame.
    double a = f * PI / 4 + 0.3;
    double l1 = 74 * std::cos(a), l2 = 74 * std::cos(a + PI / 2);
    // Draws one blade as two halves, out to l and out to -l. The min picks the left end for either
    // sign: an l of -21.9 gives a bar from -21.9 to 0, then one from 0 to 21.9.
    auto bladeAt = [&](double l, double th) {
        // A blade this short points at the viewer and would be hardly longer than its own
        // thickness of 2.6.
        if (std::fabs(l) < 3) return;
        sticker(cr, rrect(std::min(0.0, l), -th / 2, std::fabs(l), th, th / 2), blade, 0, 0, 1.4);
        sticker(cr, rrect(std::min(0.0, -l), -th / 2, std::fabs(l), th, th / 2), blade, 0, 0, 1.4);
    };
    bladeAt(l1, 2.6);
    bladeAt(l2, 2.6);
    // Motion streaks at the tips.
    line(cr, segment(-73, -1, -55, -3), alpha(pal::white, 0.35), 1.0);
    line(cr, segment(55, 2.5, 73, 1), alpha(pal::white, 0.35), 1.0);
    // The hub goes last to cover the joint of the blades.
    shape(cr, rrect(-5, -3, 10, 6, 2.5), hex(0x3a3a36), 0, 0, 1.5);
}

void tailRotor(cairo_t* cr, int f, Col blade) {
    flat(cr, circle(0, 0, 11), alpha(hex(0x2a2a2a), 0.3));
    for (int i = 0; i < 2; ++i) {
        // Two crossed bars look the same after every quarter turn. Steps of 60 degrees therefore
        // give phases 0, 60 and 30, three distinct poses, and a fourth step would match frame 0,
        // so the loop closes without a jump.
        double a = f * PI / 3 + i * PI / 2;
        // Saved inside the loop so that the second bar's rotation does not add to the first.
        Save s(cr);
        cairo_rotate(cr, a);
        sticker(cr, rrect(-10.5, -1.3, 21, 2.6, 1.3), blade, 0, 0, 1.2);
    }
    shape(cr, circle(0, 0, 2.6), hex(0x3a3a36), 0, 0, 1.2);
}

void rocketPod(cairo_t* cr, const Paint& p, bool loaded) {
    sticker(cr, rrect(-18, -5, 34, 10, 4), p.metal, 1.5, 0.8);
    line(cr, segment(-10, -5, -10, 5), alpha(pal::outline, 0.5), 1.0);
    line(cr, segment(4, -5, 4, 5), alpha(pal::outline, 0.5), 1.0);
    for (int i = 0; i < 3; ++i) {
        // Three tubes at y -3, 0 and 3. Loaded ones show red tips from x 15 to 20, past the pod's
        // end at 16; empty ones show a dark mouth there.
        double y = -3 + i * 3;
        if (loaded)
            shape(cr, poly({15, y - 1.2, 20, y, 15, y + 1.2}), pal::fireRed, 0, 0, 1.0);
        else
            flat(cr, circle(15.5, y, 1.2), hex(0x111111));
    }
}

void registerHero() {
    // The numbers are the picture's width and height, then the origin inside it, here the middle.
    // A changed shape must still fit: the tail fin reaches x -76 and the picture ends at -78.
    addSprite("her_6_body0000", Sheet::Art, 156, 62, 78, 31,
              [](cairo_t* cr) { heroHeli(cr, heroPaint(), false); }, "hero attack helicopter hull");
    addAnim("h6vint", 4, Sheet::Art, 154, 12, 77, 6,
            [](cairo_t* cr, int f) { mainRotor(cr, f, hex(0x3a3d30)); }, "hero main rotor blur");
    addAnim("h6rul", 3, Sheet::Art, 26, 26, 13, 13,
            [](cairo_t* cr, int f) { tailRotor(cr, f, hex(0x3a3d30)); }, "hero tail rotor");
    addAnim("h6gun", 2, Sheet::Art, 42, 16, 21, 8,
            [](cairo_t* cr, int f) { rocketPod(cr, heroPaint(), f == 0); },
            "hero rocket pod (0 loaded, 1 empty)");
    addSprite("part_6_10000", Sheet::Art, 156, 62, 78, 31,
              [](cairo_t* cr) {
                  // A positive angle turns clockwise on screen, so the nose dips. Hull and scorch
                  // share the rotation, and scorch comes last to lie on top of the paint.
                  cairo_rotate(cr, 0.12);
                  heroHeli(cr, burnt(heroPaint()), true);
                  scorch(cr, -40, -20, 100, 36, 11);
              },
              "hero helicopter wreck");
}

void registerEnemy() {
    addSprite("en_9_body0000", Sheet::Art, 140, 55, 70, 27.5,
              [](cairo_t* cr) {
                  mirror(cr);
                  enemyHeli(cr, enemyPaint(), true);
              },
              "enemy gunship with an open door for its gunner");
    addSprite("en_12_body0000", Sheet::Art, 140, 55, 70, 27.5,
              [](cairo_t* cr) {
                  mirror(cr);
                  enemyHeli(cr, enemyPaint(), false);
              },
              "enemy rocket helicopter");
    addSprite("en_9_body_d0000", Sheet::Art, 140, 55, 70, 27.5,
              [](cairo_t* cr) {
                  mirror(cr);
                  // Applied after the mirror, so the tilt is flipped too and the left-facing nose
                  // also dips.
                  cairo_rotate(cr, 0.1);
                  enemyHeli(cr, burnt(enemyPaint()), true);
                  scorch(cr, -30, -18, 90, 32, 13);
              },
              "enemy gunship wreck");
    addSprite("en_12_body_d0000", Sheet::Art, 140, 55, 70, 27.5,
              [](cairo_t* cr) {
                  mirror(cr);
                  cairo_rotate(cr, 0.1);
                  enemyHeli(cr, burnt(enemyPaint()), false);
                  scorch(cr, -30, -16, 90, 28, 17);
              },
              "enemy rocket helicopter wreck");
    // 3 - f plays the four poses backwards, from 3 down to 0, so this rotor runs opposite to the
    // hero's.
    addAnim("e9vint", 4, Sheet::Art, 154, 12, 77, 6,
            [](cairo_t* cr, int f) { mainRotor(cr, 3 - f, hex(0x4a463c)); },
            "enemy main rotor blur");
    addAnim("e9rul", 3, Sheet::Art, 26, 26, 13, 13,
            [](cairo_t* cr, int f) { tailRotor(cr, f, hex(0x4a463c)); }, "enemy tail rotor");
    addSprite("e12gun0000", Sheet::Art, 42, 16, 21, 8,
              [](cairo_t* cr) {
                  mirror(cr);
                  rocketPod(cr, enemyPaint(), true);
              },
              "enemy rocket pod");
}

}  // namespace

ART_MODULE(a3_aircraft) {
    registerHero();
    registerEnemy();
}
