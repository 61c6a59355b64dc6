// Ground vehicles: the hero's armoured car and tank, the enemy's cars, trucks and tank, and
// their wrecks. Every function draws in the unit's own coordinates.
#include <cmath>

#include "Figures.h"
#include "Registry.h"
#include "Vehicles.h"

using namespace art;

namespace {

// The enemy vehicles are drawn facing right and turned to face left with this. Transforms issued
// after it act in the vehicle's own unmirrored coordinates.
void mirror(cairo_t* cr) { cairo_scale(cr, -1, 1); }

// Hero armoured car: hull bottom at +30, wheels (drawn by the game) at (+-28, +29).
void apcHull(cairo_t* cr, const Paint& p, bool withWheels) {
    // The live car is drawn without wheels, since they are a separate sprite; the wreck asks for
    // them here. They go under the hull, and the two angles differ so that the wheels do not look
    // like copies.
    if (withWheels) {
        wheel(cr, p, -28, 29, 11, 0.3);
        wheel(cr, p, 28, 29, 11, 1.1);
    }
    auto hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -45, 27);
        cairo_line_to(c, -44, 6);
        cairo_line_to(c, -38, -5);
        cairo_line_to(c, -24, -14);
        cairo_line_to(c, 14, -15);
        cairo_line_to(c, 27, -6);
        cairo_line_to(c, 42, 1);
        cairo_line_to(c, 45, 10);
        cairo_line_to(c, 45, 27);
        cairo_line_to(c, 42, 30);
        // The bottom edge runs from right to left, and the negative direction takes the arc over
        // the top of the wheel, cutting an arch. It shares the wheel's centre; radius 13.5 against
        // the wheel's 11 leaves a gap of 2.5 px.
        cairo_arc_negative(c, 28, 29, 13.5, 0.05, PI - 0.05);
        cairo_line_to(c, 14.5, 30);
        cairo_line_to(c, -14.5, 30);
        cairo_arc_negative(c, -28, 29, 13.5, 0.05, PI - 0.05);
        cairo_line_to(c, -42, 30);
        cairo_close_path(c);
    };
    shape(cr, hull, p.body, 3.5, 1.5);
    // Lower skirt plate, a darker band under the side.
    {
        Save s(cr);
        // The hull path is used a second time as a clip, so the band can be a plain oversized
        // rectangle and still follow the arches. Without a fresh path, leftovers would join the
        // clip.
        cairo_new_path(cr);
        hull(cr);
        cairo_clip(cr);
        flat(cr, rect(-46, 13, 92, 18), alpha(p.dark, 0.8));
        line(cr, segment(-44, 13, 45, 13), alpha(pal::outline, 0.55), 1.2);
    }
    // Cupola for the roof gun, vision slits, hatch, headlight.
    shape(cr, rrect(-4, -20, 16, 7, 2.5), p.dark, 1.5, 1.0);
    shape(cr, rrect(-31, -9, 13, 4, 1.5), p.glass, 1.0, 0.6, 1.5);
    shape(cr, rrect(16, -9, 10, 4, 1.5), p.glass, 1.0, 0.6, 1.5);
    line(cr, rect(-12, -6, 18, 14), alpha(pal::outline, 0.45), 1.0);
    // A burnt paint turns the headlight dark. The star below likewise needs hero paint that is not
    // burnt, which lets the same function draw the wreck.
    shape(cr, rrect(40, 3, 5, 5, 1.5), p.burnt ? p.dark : hex(0xf6e39a), 0, 0, 1.5);
    for (int i = 0; i < 5; ++i) flat(cr, circle(-38 + i * 19, 16, 1.1), darker(p.dark, 0.35));
    if (p.hero && !p.burnt) heroStar(cr, -3, 1, 7);
    shape(cr, rect(-48, 16, 5, 4), p.metal, 0, 0, 1.5);
}

// Heavy tank: tracks' bottom at +41, hull top at -14. phase moves the treads.
void heroTank(cairo_t* cr, const Paint& p, int phase) {
    // Kept as a callable because it is used twice, first to fill the track and then to clip the
    // treads to its rounded ends.
    auto track = rrect(-71, 21, 142, 20, 10);
    shape(cr, track, p.tyre, 2.0, 1.0);
    {
        Save s(cr);
        cairo_new_path(cr);
        track(cr);
        cairo_clip(cr);
        // Treads are 10 px apart and move 2.5 px per phase, so the four frames give 0, 2.5, 5 and
        // 7.5, and a fifth would equal the first. Changing the frame count of her_7_body means
        // changing this step too.
        double off = phase * 2.5;
        // Starts far enough left that even at the largest offset the first tread, at -72.5, is
        // still outside the track's end at -71, so no gap opens there.
        for (double x = -80 + off; x < 80; x += 10) {
            line(cr, segment(x, 21, x, 24), hex(0x4a4a48), 2.0, false);
            line(cr, segment(x + 2, 38, x + 2, 41), hex(0x4a4a48), 2.0, false);
        }
    }
    double rot = phase * 0.4;
    for (int i = 0; i < 6; ++i) wheel(cr, p, -50 + i * 20, 31, 7.5, rot);
    wheel(cr, p, -63, 29, 6, rot);
    wheel(cr, p, 63, 29, 6, rot);
    auto hull = poly({-73, 4, -68, -14, 38, -14, 74, 6, 72, 22, -73, 22});
    shape(cr, hull, p.body, 3.5, 1.5);
    // Side skirt and its bolts.
    shape(cr, rect(-70, 10, 141, 10), p.dark, 2.0, 0.8, 1.5);
    for (int i = 0; i < 8; ++i) flat(cr, circle(-64 + i * 18, 15, 1.2), darker(p.dark, 0.4));
    if (p.hero && !p.burnt) heroStar(cr, -32, 0, 8);
    shape(cr, rect(-78, -6, 7, 6), p.metal, 0, 0, 1.5);
    line(cr, segment(40, -12, 70, 5), alpha(lighter(p.body, 0.3), 0.6), 1.2);
    // On a burnt tank the headlight is left out altogether, unlike on the car, where it is
    // darkened.
    if (!p.burnt) shape(cr, rrect(58, 2, 6, 4, 1.5), hex(0xf6e39a), 0, 0, 1.2);
}

// Heavy tank turret and gun: turret axis at (0, 0), muzzle at (70, 0); recoil pulls the barrel.
void heroTankGun(cairo_t* cr, int f) {
    Paint p = heroPaint();
    // Recoil moves only the barrel: 5 px back in frame 1, half of that in frame 2, none in frames
    // 0 and 3.
    double rec = f == 1 ? -5 : (f == 2 ? -2.5 : 0);
    // The barrel is drawn before the turret, which hides its rear end. Even at rest it starts at x
    // 34, behind the turret's front edge, so no gap shows while it slides.
    sticker(cr, both(rect(34 + rec, -3.5, 30, 7), rrect(62 + rec, -4.8, 8, 9.6, 2)), p.metal,
            1.5, 0.8);
    line(cr, segment(36 + rec, -1.2, 62 + rec, -1.2), alpha(lighter(p.metal, 0.4), 0.7), 1.0);
    auto turret = poly({-10, 4, -8, -12, 2, -20, 30, -20, 42, -10, 44, 4});
    shape(cr, turret, p.body, 3.0, 1.5);
    shape(cr, rrect(4, -25, 14, 6, 2.5), p.dark, 1.2, 0.8);
    shape(cr, rect(26, -16, 10, 3), p.glass, 0, 0, 1.2);
    line(cr, polyline({-6, -12, -14, -30}), hex(0x222222), 1.2);
    if (f == 1) {
        // The extra offset makes up for the recoil: 70 - 5 + 6 = 71 here and 70 - 2.5 + 4 = 71.5
        // in frame 2, so the flash stays almost still while the barrel returns.
        muzzleFlash(cr, 70 + rec + 6, 0, 20, 1);
    }
    if (f == 2) {
        muzzleFlash(cr, 70 + rec + 4, 0, 14, 2);
        smokeWisp(cr, 80, -4, 4, 0.6);
    }
    if (f == 3) smokeWisp(cr, 80, -6, 5, 0.4);
}

// A roof machine gun: mount at (0, 0), barrel along +x.
void roofGun(cairo_t* cr, const Paint& p, int f) {
    sticker(cr, rect(-2, 0, 4, 9), p.metal, 0.8, 0.5);
    sticker(cr,
            [](cairo_t* c) {
                rrect(-3, -3.5, 16, 7, 2)(c);
                rect(12, -1.6, 24, 3.2)(c);
                rect(33, -2.6, 4, 5.2)(c);
            },
            hex(0x33362c), 1.2, 0.6);
    shape(cr, rect(1, 2, 6, 5), hex(0x5a5a3a), 0, 0, 1.2);
    // The flash sits just past the muzzle piece, which ends at x 37. Frames 1 and 2 pick the two
    // flash variants and frame 0 passes 0.
    muzzleFlash(cr, 38, 0, 13, f == 1 ? 1 : (f == 2 ? 2 : 0));
}

// Enemy armoured car, drawn facing right in centre coordinates, then mirrored.
void enemyCar(cairo_t* cr, const Paint& p) {
    wheel(cr, p, -30, 13.5, 11, 0.2);
    wheel(cr, p, 30, 13.5, 11, 0.9);
    auto hull = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -48, 14);
        cairo_line_to(c, -46, -4);
        cairo_line_to(c, -38, -14);
        cairo_line_to(c, 22, -15);
        cairo_line_to(c, 38, -6);
        cairo_line_to(c, 48, -1);
        cairo_line_to(c, 48, 14);
        cairo_line_to(c, 43, 15);
        // As on the hero car, the arch shares the wheel's centre and is 2.5 px larger in radius,
        // so moving a wheel means moving its arc as well.
        cairo_arc_negative(c, 30, 13.5, 13.5, 0.1, PI - 0.1);
        cairo_line_to(c, -17, 15);
        cairo_arc_negative(c, -30, 13.5, 13.5, 0.1, PI - 0.1);
        cairo_close_path(c);
    };
    shape(cr, hull, p.body, 3.5, 1.5);
    {
        Save s(cr);
        // One clip serves both the stripe and the dark lower band, so each may overshoot the hull
        // and still end at its outline.
        cairo_new_path(cr);
        hull(cr);
        cairo_clip(cr);
        bandStripe(cr, p, -50, -6, 100, 5);
        flat(cr, rect(-50, 5, 100, 12), alpha(p.dark, 0.75));
    }
    // Hatch ring for the gunner: he stands at unit x +8 on the mirrored picture, -8 here.
    shape(cr, rrect(-17, -19, 18, 6, 2), p.dark, 1.2, 0.8);
    shape(cr, rrect(28, -9, 12, 4, 1.5), p.glass, 1.0, 0.6, 1.5);
    for (int i = 0; i < 4; ++i) flat(cr, circle(-36 + i * 24, 9, 1.1), darker(p.dark, 0.4));
    shape(cr, rrect(44, 0, 5, 5, 1.5), p.burnt ? p.dark : hex(0xf6e39a), 0, 0, 1.4);
}

// Enemy gun truck (110 x 55): cab at the front, gun on the bed; centre coordinates.
void gunTruck(cairo_t* cr, const Paint& p) {
    // All three wheels go down before the bed and cab. The angle is derived from x, which gives
    // each wheel a different position.
    for (double x : {-34.0, -16.0, 34.0}) wheel(cr, p, x, 16, 10.5, x * 0.1);
    shape(cr, rect(-52, 0, 78, 9), p.metal, 1.5, 0.8);
    // Bed with slatted sides.
    shape(cr, rect(-54, -8, 70, 14), p.body, 2.5, 1.2);
    for (int i = 0; i < 5; ++i)
        line(cr, segment(-48 + i * 14, -7, -48 + i * 14, 5), alpha(pal::outline, 0.4), 1.0);
    // Gun pedestal (the gun itself sits at (6, -22) relative to the centre once mirrored).
    shape(cr, poly({2, -8, 4, -20, 10, -20, 12, -8}), p.dark, 1.2, 0.8);
    // Cab.
    auto cab = poly({16, 10, 16, -22, 34, -22, 44, -8, 54, -6, 54, 10});
    // The cab reaches down to y 10 and covers the top of the front wheel, which starts at 5.5.
    // That is why the wheel at x 34 is drawn once more at the end of the function.
    shape(cr, cab, p.body, 3.0, 1.5);
    shape(cr, poly({20, -18, 32, -18, 39, -9, 20, -9}), p.glass, 1.2, 0.8, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        cab(cr);
        cairo_clip(cr);
        bandStripe(cr, p, 14, -4, 42, 4);
    }
    shape(cr, rect(50, -4, 5, 4), p.burnt ? p.dark : hex(0xf6e39a), 0, 0, 1.2);
    wheel(cr, p, 34, 16, 10.5, 0.5);
}

// Rocket jeep (100 x 50): open jeep with a rocket rail over its rear; centre coordinates.
void rocketJeep(cairo_t* cr, const Paint& p) {
    // Wheels and rail support come first so that the body can cover the foot of the support, which
    // reaches down to y -2 while the rear deck lies at -6.
    wheel(cr, p, -30, 14, 10.5, 0.4);
    wheel(cr, p, 32, 14, 10.5, 1.0);
    // Rail support rising from the rear toward the rocket (at (-26, -30) once mirrored).
    shape(cr, poly({-34, -2, -30, -24, -22, -24, -18, -2}), p.metal, 1.2, 0.8);
    shape(cr, rect(-42, -27, 32, 4), p.metal, 1.0, 0.6);
    auto body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -48, 12);
        cairo_line_to(c, -48, -6);
        cairo_line_to(c, 6, -6);
        cairo_line_to(c, 14, -12);
        cairo_line_to(c, 20, -12);
        cairo_line_to(c, 26, -6);
        cairo_line_to(c, 47, -4);
        cairo_line_to(c, 48, 12);
        cairo_line_to(c, 44, 14);
        // Radius 12.5 around the centre of a 10.5 wheel leaves a 2 px gap; the rear arch below
        // does the same.
        cairo_arc_negative(c, 32, 14, 12.5, 0.1, PI - 0.1);
        cairo_line_to(c, -18, 14);
        cairo_arc_negative(c, -30, 14, 12.5, 0.1, PI - 0.1);
        cairo_close_path(c);
    };
    shape(cr, body, p.body, 3.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        body(cr);
        cairo_clip(cr);
        bandStripe(cr, p, -50, -1, 100, 4);
    }
    // Windscreen frame and a spare wheel.
    line(cr, polyline({16, -12, 12, -24, 22, -24}), hex(0x2a2a2a), 2.0);
    line(cr, segment(13, -22, 20, -13), alpha(p.glass, 0.9), 2.0);
    wheel(cr, p, -50, 2, 6, 0);
    shape(cr, rect(43, -3, 5, 4), p.burnt ? p.dark : hex(0xf6e39a), 0, 0, 1.2);
}

// Mine launcher (110 x 55): truck with a box of tubes tilted up; centre coordinates.
void mineLauncher(cairo_t* cr, const Paint& p) {
    for (double x : {-36.0, -14.0, 34.0}) wheel(cr, p, x, 16, 10.5, x * 0.07);
    shape(cr, rect(-52, 0, 80, 9), p.metal, 1.5, 0.8);
    {
        Save s(cr);
        // Moves the origin to the point the box turns about, then turns it. The order matters:
        // rotating first would swing this point around the vehicle's centre. The positive angle,
        // about 24 degrees, lowers the front end and raises the rear.
        cairo_translate(cr, -22, -6);
        cairo_rotate(cr, 0.42);
        auto box = rect(-26, -24, 44, 22);
        shape(cr, box, p.dark, 2.5, 1.2);
        // Three columns 14 px apart and two rows 10 px apart, in the box's turned coordinates, so
        // the openings and the stripe tilt along with it.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                shape(cr, circle(-19 + i * 14 + 0.0, -17 + j * 10, 3.4), hex(0x1a1a1a), 0, 0, 1.2);
        bandStripe(cr, p, -26, -4, 44, 2);
    }
    // Drawn after the Save block has ended, so the support stands upright and overlaps the tilted
    // box.
    shape(cr, poly({-30, -2, -26, -14, -14, -14, -10, -2}), p.metal, 1.0, 0.6);
    auto cab = poly({18, 10, 18, -24, 36, -24, 46, -8, 54, -6, 54, 10});
    shape(cr, cab, p.body, 3.0, 1.5);
    shape(cr, poly({22, -20, 34, -20, 41, -10, 22, -10}), p.glass, 1.2, 0.8, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        cab(cr);
        cairo_clip(cr);
        bandStripe(cr, p, 16, -4, 40, 4);
    }
    shape(cr, rect(50, -4, 5, 4), p.burnt ? p.dark : hex(0xf6e39a), 0, 0, 1.2);
}

// Enemy tank (150 x 60) with turret; centre coordinates, facing right before the mirror.
void enemyTank(cairo_t* cr, const Paint& p) {
    auto track = rrect(-68, 10, 136, 19, 9.5);
    shape(cr, track, p.tyre, 2.0, 1.0);
    for (int i = 0; i < 5; ++i) wheel(cr, p, -44 + i * 22, 20, 8, i * 0.5);
    wheel(cr, p, -60, 18, 6, 0);
    wheel(cr, p, 60, 18, 6, 0);
    // The hull and skirt follow the track and wheels so that they overlap the track's upper edge.
    shape(cr, poly({-70, 10, -66, -6, 40, -6, 70, 2, 68, 11, -70, 11}), p.body, 3.0, 1.5);
    shape(cr, rect(-66, 3, 132, 8), p.dark, 1.5, 0.8, 1.5);
    // Barrel toward the front (+x here, the left once mirrored).
    sticker(cr, both(rect(20, -20, 52, 6), rrect(66, -21.5, 9, 9, 2)), p.metal, 1.2, 0.8);
    // Drawn after the barrel, so the barrel's rear end at x 20 disappears behind the turret front.
    // The shape is kept in a variable because it serves again as the clip for the stripe.
    auto turret = poly({-34, -6, -30, -20, -18, -28, 14, -28, 28, -18, 30, -6});
    shape(cr, turret, p.body, 3.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        turret(cr);
        cairo_clip(cr);
        bandStripe(cr, p, -40, -16, 80, 5);
    }
    shape(cr, rrect(-18, -33, 16, 6, 2), p.dark, 1.2, 0.8);
    line(cr, segment(-26, -26, -30, -29), hex(0x222222), 1.0);
    line(cr, polyline({-26, -20, -38, -29}), hex(0x222222), 1.2);
}

void registerHero() {
    addSprite("her_5_body0000", Sheet::Art, 100, 54, 50, 21,
              [](cairo_t* cr) { apcHull(cr, heroPaint(), false); }, "hero armoured car hull");
    // A wheel of radius 11 in a 26 px square leaves 2 px around it for the outline. Its centre is
    // the pivot, so it can turn in place.
    addSprite("h5weel0000", Sheet::Art, 26, 26, 13, 13,
              [](cairo_t* cr) { wheel(cr, heroPaint(), 0, 0, 11, 0); }, "armoured car wheel");
    // The pivot lies 5 px from the left edge, just behind the gun's rear at -3, and the rest of
    // the width is for the barrel and flash.
    addAnim("h5gun", 3, Sheet::Art, 60, 18, 5, 8,
            [](cairo_t* cr, int f) { roofGun(cr, heroPaint(), f); },
            "armoured car roof gun (0 rest, 1-2 firing)");
    addAnim("her_7_body", 4, Sheet::Art, 160, 62, 80, 19,
            [](cairo_t* cr, int f) { heroTank(cr, heroPaint(), f); }, "heavy tank hull, tracks");
    addAnim("h7gun", 4, Sheet::Art, 100, 30, 10, 20,
            [](cairo_t* cr, int f) { heroTankGun(cr, f); },
            "heavy tank turret and barrel, recoil");
    addSprite("part_5_10000", Sheet::Art, 100, 58, 50, 29,
              [](cairo_t* cr) {
                  // The shift is issued before the tilt, so it stays vertical on the picture. The
                  // scorch marks go on last, in the same tilted coordinates as the hull.
                  cairo_translate(cr, 0, -8);
                  cairo_rotate(cr, 0.05);
                  apcHull(cr, burnt(heroPaint()), true);
                  scorch(cr, -40, -12, 80, 36, 5);
              },
              "armoured car wreck");
    addSprite("part_7_10000", Sheet::Art, 160, 62, 80, 31,
              [](cairo_t* cr) {
                  cairo_translate(cr, 0, -12);
                  heroTank(cr, burnt(heroPaint()), 0);
                  Save s(cr);
                  // Sets the turret's axis on the hull top at y -14 and lets the gun droop by 0.25
                  // rad. The Save lasts to the end of the lambda, so the scorch marks are placed
                  // in turret coordinates too.
                  cairo_translate(cr, -4, -14);
                  cairo_rotate(cr, 0.25);
                  Paint b = burnt(heroPaint());
                  // heroTankGun takes no paint and always uses heroPaint(), so the burnt barrel
                  // and turret are drawn here from the same coordinates. A change to the turret's
                  // shape has to be made in both places.
                  sticker(cr, rect(34, -3.5, 30, 7), b.metal, 1.5, 0.8);
                  shape(cr, poly({-10, 4, -8, -12, 2, -20, 30, -20, 42, -10, 44, 4}), b.body, 3,
                        1.5);
                  scorch(cr, -60, 0, 120, 30, 7);
              },
              "heavy tank wreck");
}

void registerEnemy() {
    struct V {
        const char* name;
        int w, h;
        // With a common signature, one drawing function per vehicle yields both the live picture
        // and the wreck, differing only in the paint, the tilt and the scorch marks.
        void (*fn)(cairo_t*, const Paint&);
        const char* what;
    };
    const V vs[] = {{"en_4_body", 100, 50, enemyCar, "enemy armoured car"},
                    {"en_5_body", 110, 55, gunTruck, "enemy gun truck"},
                    {"en_13_body", 100, 50, rocketJeep, "enemy rocket jeep"},
                    {"en_14_body", 110, 55, mineLauncher, "enemy mine-launcher truck"},
                    {"en_16_body", 150, 60, enemyTank, "enemy tank"}};
    // Halving by 2.0 rather than 2 keeps the half pixel of odd heights: 55 gives a pivot of 27.5,
    // where integer division would give 27.
    for (const auto& v : vs) {
        // The function pointer and the height are copied into locals so that the lambdas do not
        // refer to the table, which is gone when this function returns.
        auto fn = v.fn;
        int h = v.h;
        // Vehicles are centred; their wheels reach the picture's bottom edge.
        addSprite(std::string(v.name) + "0000", Sheet::Art, v.w, v.h, v.w / 2.0, v.h / 2.0,
                  [fn](cairo_t* cr) {
                      mirror(cr);
                      fn(cr, enemyPaint());
                  },
                  v.what);
        addSprite(std::string(v.name) + "_d0000", Sheet::Art, v.w, v.h, v.w / 2.0, v.h / 2.0,
                  [fn, h](cairo_t* cr) {
                      mirror(cr);
                      // Issued after the mirror, so it works in the vehicle's own right-facing
                      // coordinates, where a negative angle lifts the front slightly.
                      cairo_rotate(cr, -0.04);
                      fn(cr, burnt(enemyPaint()));
                      // The last argument varies with the height: 50 gives 151, 55 gives 166 and
                      // 60 gives 181. Vehicles of equal height therefore receive the same value.
                      scorch(cr, -40, -14, 80, 26, unsigned(h * 3 + 1));
                  },
                  std::string(v.what) + ", wreck");
    }
    addSprite("e4weel0000", Sheet::Art, 26, 26, 13, 13,
              [](cairo_t* cr) { wheel(cr, enemyPaint(), 0, 0, 11, 0.5); }, "armoured car wheel");
    // The mirrored barrel points left, so the pivot at 62 of 72 leaves the long side for the
    // barrel and flash and only 10 px behind the mount.
    addAnim("e5gun", 3, Sheet::Art, 72, 20, 62, 10,
            [](cairo_t* cr, int f) {
                mirror(cr);
                Paint p = enemyPaint();
                sticker(cr,
                        [](cairo_t* c) {
                            rrect(-4, -5, 18, 10, 2)(c);
                            rect(13, -2, 28, 4)(c);
                            rect(38, -3, 5, 6)(c);
                        },
                        hex(0x3a3834), 1.2, 0.6);
                shape(cr, poly({8, -8, 14, -8, 14, 6, 8, 6}), p.dark, 1.0, 0.6, 1.5);
                muzzleFlash(cr, 44, 0, 14, f == 1 ? 1 : (f == 2 ? 2 : 0));
            },
            "gun truck's gun, mount at the right end (0 rest, 1-2 firing)");
    addSprite("e13gun0000", Sheet::Art, 40, 12, 20, 6,
              [](cairo_t* cr) {
                  mirror(cr);
                  sticker(cr, poly({-17, -3, 10, -3, 18, 0, 10, 3, -17, 3}), hex(0x6b6e5a), 1.0,
                          0.6);
                  // Repaints the tapered tip of the body polygon with its own three corner points,
                  // so the two shapes must be edited together.
                  flat(cr, poly({10, -3, 18, 0, 10, 3}), pal::enemyBrick);
                  flat(cr, rect(-19, -4.5, 4, 9), hex(0x3a3a3a));
              },
              "rocket jeep's rocket on its rail, nose left");
}

}  // namespace

ART_MODULE(a2_vehicles) {
    registerHero();
    registerEnemy();
}
