// Enemy fortifications and spawner buildings, their ruins and rubble. Centre coordinates,
// the bottom edge is the floor they stand on.
#include <cmath>

#include "Figures.h"
#include "Registry.h"
#include "Vehicles.h"

using namespace art;

namespace {

const Col kConcrete = hex(0x9c9a8e), kConcreteDark = hex(0x7b7a70), kSandbag = hex(0xb9a574);

// Bags advance by w - 1, so neighbours overlap by one unit and n bags span n * (w - 1) + 1.
// Alternate bags are slightly darker to keep them apart.
void sandbags(cairo_t* cr, double x, double y, int n, double w = 12, double h = 7) {
    for (int i = 0; i < n; ++i)
        shape(cr, rrect(x + i * (w - 1), y, w, h, 3), i % 2 ? kSandbag : darker(kSandbag, 0.06),
              1.2, 0.8, 1.5);
}

// (x, y) is the foot of the pole and h its height upward. The cloth flies left, up to 19 wide, and
// hangs 12 below the top, so h should be well above 12.
void flag(cairo_t* cr, double x, double y, double h) {
    line(cr, segment(x, y, x, y - h), pal::outline, 3.0);
    line(cr, segment(x, y, x, y - h), hex(0x8a8a80), 1.4);
    shape(cr, poly({x, y - h, x - 18, y - h + 2, x - 15, y - h + 7, x - 19, y - h + 12, x,
                    y - h + 11}),
          pal::enemyBrick, 1.2, 0.8, 1.5);
    flat(cr, starPath(x - 9, y - h + 6, 2.6, 0.45), pal::uiYellow);
}

// Pillbox 70 x 50: a low concrete dome with a gun slit facing left at (-30, -6).
void pillbox(cairo_t* cr, bool ruin) {
    // The ruin returns early and draws none of the intact parts. It keeps the same floor at y 25,
    // so it can stand in the same place as the intact picture.
    if (ruin) {
        shape(cr, poly({-33, 25, -30, 8, -18, 2, -10, 8, 0, -4, 12, 4, 22, -2, 32, 12, 34, 25}),
              darker(kConcrete, 0.35), 2.5, 1.0);
        // The remainder steps the rubble through y 14, 10 and 6 and back again, which makes an
        // uneven heap without random numbers.
        for (int i = 0; i < 6; ++i)
            shape(cr, rect(-26 + i * 9, 14 - (i % 3) * 4, 8, 6), darker(kConcreteDark, 0.3), 0, 0,
                  1.2);
        // Scorch goes last, over the rubble, in a box from x -28 to 28 and y 0 to 24.
        scorch(cr, -28, 0, 56, 24, 21);
        return;
    }
    // Kept as a function because it is used twice: once filled and outlined, once as the clip for
    // the markings.
    auto dome = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -34, 25);
        cairo_line_to(c, -33, 2);
        cairo_curve_to(c, -30, -18, 30, -20, 34, 2);
        cairo_line_to(c, 34, 25);
        cairo_close_path(c);
    };
    shape(cr, dome, kConcrete, 4.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        dome(cr);
        cairo_clip(cr);
        // The band is 80 wide and the dome 68 at its base, so the clip is what gives the band its
        // curved ends.
        flat(cr, rect(-40, -10, 80, 4), pal::enemyBrick);
        line(cr, segment(-10, -12, -4, 0), alpha(pal::outline, 0.4), 1.0);
        line(cr, segment(16, -4, 22, 6), alpha(pal::outline, 0.4), 1.0);
    }
    shape(cr, rrect(-34, -10, 18, 8, 2), hex(0x141416), 0, 0, 1.5);
    // The barrel follows the slit so that it shows in front, and its middle at y -6 is the middle
    // of the slit's span from -10 to -2.
    sticker(cr, rect(-42, -7.5, 14, 3), hex(0x2c2c2c), 0.8, 0.5);
    // Six bags of 12.5 span 6 * 11.5 + 1 = 70, the full width from -35 to 35, and they rest on the
    // floor at y 25.
    sandbags(cr, -35, 15, 6, 12.5, 10);
}

// Bunker 80 x 60: a concrete block under a camouflage net, gun slit at (-36, -10).
void bunker(cairo_t* cr, bool ruin) {
    if (ruin) {
        shape(cr, poly({-38, 30, -36, 6, -24, 0, -14, 8, -4, -6, 10, 2, 20, -8, 30, 4, 38, 10,
                        39, 30}),
              darker(kConcrete, 0.38), 2.5, 1.0);
        for (int i = 0; i < 7; ++i)
            shape(cr, rect(-30 + i * 9, 18 - (i % 3) * 5, 8, 7), darker(kConcreteDark, 0.3), 0, 0,
                  1.2);
        // The bent rods come after the rubble so that they stick out of it, and before scorch so
        // that soot lies over them.
        line(cr, polyline({-20, 4, -24, -6, -18, -10}), hex(0x3a2e26), 2.0);
        line(cr, polyline({14, 0, 18, -12, 24, -14}), hex(0x3a2e26), 2.0);
        scorch(cr, -32, 2, 64, 26, 23);
        return;
    }
    // poly returns a callable path, so the same object is filled here and called again below to
    // build the clip.
    auto block = poly({-39, 30, -38, -14, -30, -24, 30, -24, 38, -14, 39, 30});
    shape(cr, block, kConcreteDark, 4.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        block(cr);
        cairo_clip(cr);
        for (int i = 0; i < 4; ++i)
            line(cr, segment(-40, -6 + i * 10, 40, -6 + i * 10), alpha(pal::outline, 0.3), 1.0);
        flat(cr, rect(-40, 0, 80, 4), pal::enemyBrick);
    }
    // Camouflage net over the roof.
    shape(cr,
          [](cairo_t* c) {
              cairo_new_sub_path(c);
              cairo_move_to(c, -40, -14);
              cairo_curve_to(c, -30, -32, 30, -34, 40, -14);
              cairo_curve_to(c, 30, -18, 20, -10, 10, -16);
              cairo_curve_to(c, 0, -10, -20, -12, -40, -14);
              cairo_close_path(c);
          },
          hex(0x5d6a3a), 2.0, 1.0);
    // The tufts alternate between y -20 and -17 to break up the net's flat colour.
    for (int i = 0; i < 6; ++i)
        flat(cr, circle(-28 + i * 11, -20 + (i % 2) * 3, 3.2), hex(0x4a5530));
    // Drawn after the net, whose hem hangs near y -14 and would otherwise cover the top of the
    // slit at -15.
    shape(cr, rrect(-39, -15, 16, 9, 2), hex(0x141416), 0, 0, 1.5);
    sticker(cr, rect(-46, -12, 14, 3.2), hex(0x2c2c2c), 0.8, 0.5);
    sandbags(cr, -40, 20, 7, 12.5, 10);
}

// Barracks 120 x 90: a walled hut with a red-roofed porch and a flag.
void barracks(cairo_t* cr, bool ruin) {
    if (ruin) {
        shape(cr, poly({-58, 45, -56, 10, -44, 16, -36, -4, -20, 8, -6, -10, 8, 6, 22, -2, 36, 12,
                        50, 2, 58, 20, 59, 45}),
              darker(pal::brick, 0.45), 3.0, 1.0);
        for (int i = 0; i < 9; ++i)
            shape(cr, rect(-50 + i * 11, 30 - (i % 3) * 6, 10, 6), darker(pal::brick, 0.3), 0, 0,
                  1.2);
        line(cr, polyline({-30, 20, -34, -14, -28, -22}), hex(0x2e2620), 2.5);
        line(cr, polyline({24, 10, 30, -18}), hex(0x2e2620), 2.5);
        scorch(cr, -50, -6, 100, 44, 31);
        return;
    }
    auto wall = rect(-54, -16, 108, 61);
    shape(cr, wall, hex(0xa0826a), 4.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        wall(cr);
        cairo_clip(cr);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                // Odd rows shift by 6.5, half a brick, so the joints are staggered. Rows and
                // columns run past the wall, the last row from y 40 to 46 against a wall end of
                // 45, and the clip trims them.
                double x = -56 + c * 13 + (r % 2) * 6.5, y = -14 + r * 6;
                line(cr, rect(x, y, 13, 6), alpha(darker(pal::brick, 0.3), 0.35), 0.8);
            }
        // Painted after the bricks to cover them, and before the door, which then interrupts the
        // band.
        flat(cr, rect(-56, 26, 112, 4), pal::enemyBrick);
    }
    // Roof.
    shape(cr, poly({-62, -14, -48, -40, 48, -40, 62, -14}), hex(0x6e4a38), 3.0, 1.5);
    // At y -27 the sloping roof sides are about 55 from the centre, so ending at 54 keeps this
    // line inside them.
    line(cr, segment(-54, -27, 54, -27), alpha(pal::outline, 0.35), 1.0);
    // Door and windows.
    shape(cr, rect(-12, 6, 24, 39), hex(0x2a2018), 0, 0, 2.0);
    shape(cr, rect(-10, 8, 20, 37), hex(0x4a3424), 1.5, 0.8, 1.0);
    // Two windows, x -42 to -24 and 24 to 42, mirror each other about the door.
    for (double x : {-42.0, 24.0}) {
        shape(cr, rect(x, -6, 18, 14), hex(0x1e2024), 0, 0, 2.0);
        line(cr, segment(x + 9, -6, x + 9, 8), hex(0x6e4a38), 1.5);
        line(cr, segment(x, 1, x + 18, 1), hex(0x6e4a38), 1.5);
    }
    // Four bags span 45, from -58 to -13. With the second run starting at 16, the doorway from -12
    // to 12 stays clear.
    sandbags(cr, -58, 36, 4, 12, 9);
    sandbags(cr, 16, 36, 4, 12, 9);
    flag(cr, 48, -38, 26);
}

// Headquarters 140 x 110: two-storey concrete block with a tower and a flag.
void headquarters(cairo_t* cr, bool ruin) {
    if (ruin) {
        shape(cr, poly({-68, 55, -66, 0, -54, 8, -48, -24, -30, -12, -20, -30, -4, -8, 10, -20,
                        26, -2, 40, -16, 56, 4, 68, 14, 69, 55}),
              darker(kConcrete, 0.45), 3.0, 1.0);
        for (int i = 0; i < 11; ++i)
            shape(cr, rect(-60 + i * 11, 38 - (i % 4) * 6, 10, 7), darker(kConcreteDark, 0.3), 0,
                  0, 1.2);
        line(cr, polyline({-44, 10, -50, -30, -44, -40}), hex(0x2e2620), 2.5);
        line(cr, polyline({30, 0, 36, -30, 44, -34}), hex(0x2e2620), 2.5);
        scorch(cr, -60, -20, 120, 60, 37);
        return;
    }
    // The tower comes before the main block, whose top at y -24 then hides the tower's foot at
    // -22.
    shape(cr, rect(14, -52, 34, 30), kConcreteDark, 3.0, 1.2);
    shape(cr, poly({10, -52, 16, -60, 46, -60, 52, -52}), hex(0x5a5a52), 2.0, 1.0);
    shape(cr, rect(22, -46, 18, 10), hex(0x1e2024), 0, 0, 1.5);
    auto block = rect(-64, -24, 128, 79);
    shape(cr, block, kConcrete, 4.0, 1.5);
    {
        Save s(cr);
        cairo_new_path(cr);
        block(cr);
        cairo_clip(cr);
        line(cr, segment(-66, 14, 66, 14), alpha(pal::outline, 0.45), 1.2);
        flat(cr, rect(-66, 8, 132, 5), pal::enemyBrick);
        for (int i = 0; i < 5; ++i)
            line(cr, segment(-40 + i * 25, -24, -40 + i * 25, 55), alpha(pal::outline, 0.2), 1.0);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            // The two middle windows of the lower row would fall at x -24 to -6 and 6 to 24, where
            // the gate stands from -18 to 18, so they are left out.
            if (r == 1 && (c == 1 || c == 2)) continue;
            double x = -54 + c * 30, y = -16 + r * 36;
            shape(cr, rect(x, y, 18, 16), hex(0x1e2024), 0, 0, 2.0);
            // One window, third in the upper row, is lit. For the rest the alpha is 0 and the pane
            // stays dark.
            flat(cr, rect(x + 2, y + 2, 6, 5), alpha(hex(0xf6e39a), r == 0 && c == 2 ? 0.8 : 0));
        }
    // Gate.
    shape(cr, rect(-18, 20, 36, 35), hex(0x3a3a36), 2.0, 1.0);
    for (int i = 0; i < 5; ++i)
        line(cr, segment(-14 + i * 7, 22, -14 + i * 7, 54), alpha(pal::outline, 0.6), 1.2);
    // Three bags span 34, from -68 to -34, and the other run starts at 36, so both stay clear of
    // the gate.
    sandbags(cr, -68, 45, 3, 12, 10);
    sandbags(cr, 36, 45, 3, 12, 10);
    // The pole stands on the roof line, and 30 units bring its top to y -54, just inside the
    // picture's edge at -55.
    flag(cr, -40, -24, 30);
}

void muzzleFire(cairo_t* cr, int f) {
    // Points left: mirrored flash.
    Save s(cr);
    // After this flip the -10 below lands at +10, right of the centre, leaving the flash room to
    // point left.
    cairo_scale(cr, -1, 1);
    // The sizes go 26, 20, 23, so the fire flickers instead of dying away evenly.
    double size = f == 0 ? 26 : (f == 1 ? 20 : 23);
    muzzleFlash(cr, -10, 0, size, f == 1 ? 2 : 1);
}

}  // namespace

ART_MODULE(a4_buildings) {
    // Each ruin is registered with the same size and origin as its intact building, so swapping
    // one for the other at the same position does not shift the floor. Change both entries of a
    // pair together.
    addSprite("dz10000", Sheet::Art, 70, 50, 35, 25, [](cairo_t* cr) { pillbox(cr, false); },
              "enemy pillbox, gun slit left");
    addSprite("dz1_d0000", Sheet::Art, 70, 50, 35, 25, [](cairo_t* cr) { pillbox(cr, true); },
              "ruined pillbox");
    addSprite("dz30000", Sheet::Art, 80, 60, 40, 30, [](cairo_t* cr) { bunker(cr, false); },
              "enemy bunker under a camouflage net");
    addSprite("dz3_d0000", Sheet::Art, 80, 60, 40, 30, [](cairo_t* cr) { bunker(cr, true); },
              "ruined bunker");
    addSprite("dz1_p0000", Sheet::Art, 18, 14, 9, 7,
              [](cairo_t* cr) {
                  shape(cr, poly({-7, 4, -6, -4, 1, -6, 7, -2, 6, 5}), kConcreteDark, 1.5, 0.8);
                  line(cr, polyline({4, -4, 8, -7}), hex(0x5a3a26), 1.2);
              },
              "concrete chunk");
    addAnim("dz_eff", 3, Sheet::Art, 32, 22, 16, 11, [](cairo_t* cr, int f) { muzzleFire(cr, f); },
            "fortification muzzle fire, pointing left");
    addSprite("hm10000", Sheet::Art, 120, 90, 60, 45, [](cairo_t* cr) { barracks(cr, false); },
              "enemy barracks (spawner)");
    addSprite("hm1_d0000", Sheet::Art, 120, 90, 60, 45, [](cairo_t* cr) { barracks(cr, true); },
              "ruined barracks");
    addSprite("hm20000", Sheet::Art, 140, 110, 70, 55,
              [](cairo_t* cr) { headquarters(cr, false); },
              "enemy headquarters (large spawner)");
    addSprite("hm2_d0000", Sheet::Art, 140, 110, 70, 55,
              [](cairo_t* cr) { headquarters(cr, true); }, "ruined headquarters");
}
