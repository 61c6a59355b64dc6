/*
 * Builds whole units from separately registered parts and gives a rough box for each. Both draw
 * functions save the cairo state, move the origin to (x, y), scale, paint named parts from back to
 * front and restore. The box functions are separate tables keyed by the same codes, so a moved or
 * swapped part has to be carried over to them by hand.
 */
#include "Units.h"

#include "Registry.h"

namespace art {

// Translation comes before scaling, so (x, y) is not multiplied by scale: with x 100 and scale 2,
// a part at px 4 lands at 108. A class outside 0..6 draws nothing, and the save is still restored.
void drawHero(cairo_t* cr, int c, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    auto d = [&](const char* n, double px, double py, double rot = 0) {
        drawRegistered(cr, n, px, py, rot);
    };
    switch (c) {
        case 0:
            d("her_1_legs0000", 0, 0);
            d("her_1_body0000", 0, -10);
            break;
        case 1:
            d("her_2_legs0000", 0, 0);
            d("her_2_body0000", 0, -10);
            break;
        case 2:
            d("her_1_legs0000", 0, 0);
            d("her_3_body0000", 0, -10);
            break;
        case 3:
            // Gun and wheels go first so that the body covers them where they overlap.
            d("h5gun0000", 4, -20);
            d("h5weel0000", -28, 29);
            d("h5weel0000", 28, 29);
            d("her_5_body0000", 0, 0);
            break;
        case 4:
            d("her_1_legs0000", 0, 0);
            d("her_4_body0000", 0, -10);
            break;
        case 5:
            d("her_6_body0000", 0, 0);
            // Rotors and pod go over the hull, at offsets that follow heroHeli: its mast spans y
            // -31 to -26 and its boom reaches x -68 at y -12.
            d("h6vint0001", 0, -30);
            d("h6rul0000", -66, -12);
            d("h6gun0000", 8, 20);
            break;
        case 6:
            d("h7gun0000", -4, -14);
            d("her_7_body0000", 0, 0);
            break;
    }
    cairo_restore(cr);
}

void drawEnemy(cairo_t* cr, int code, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    auto d = [&](const char* n, double px, double py) { drawRegistered(cr, n, px, py); };
    switch (code) {
        case 1:
            d("en_1_legs0000", 0, 0);
            d("en_1_body0000", 0, -10);
            break;
        case 2: d("en_2_body0000", 0, 0); break;
        case 3: d("dz10000", 0, 0); break;
        case 4:
            d("en_4_body0000", 0, 0);
            d("en_1_body0000", 8, -26);
            break;
        case 5:
            d("e5gun0000", -6, -22);
            d("en_5_body0000", 0, 0);
            break;
        case 6: d("hm10000", 0, 0); break;
        case 7:
            d("en_1_legs0000", 0, 0);
            d("en_8_body0000", 0, -10);
            break;
        case 8:
            d("en_9_body0000", 0, 0);
            // The figure must follow the hull to show in the door. enemyHeli draws the door at x 6
            // to 32, and the mirror turns that into -32 to -6, around this -18.
            d("en_1_body0000", -18, 10);
            d("e9vint0001", 0, -30);
            d("e9rul0000", 62, -12);
            break;
        case 9: d("dz30000", 0, 0); break;
        case 10:
            d("en_1_legs0000", 0, 0);
            d("en_11_body0000", 0, -10);
            break;
        case 11:
            d("en_12_body0000", 0, 0);
            d("e12gun0000", -8, 20);
            d("e9vint0002", 0, -30);
            d("e9rul0001", 62, -12);
            break;
        case 12:
            d("en_13_body0000", 0, 0);
            d("e13gun0000", 26, -30);
            break;
        case 13: d("en_14_body0000", 0, 0); break;
        case 14: d("hm20000", 0, 0); break;
        case 15: d("en_16_body0000", 0, 0); break;
        // The mine's art is centred 10 left of its pivot, so px 10 brings it back over the unit's
        // origin.
        case 16: d("g_mina0000", 10, -4); break;
    }
    cairo_restore(cr);
}

Box heroBox(int c) {
    switch (c) {
        case 3: return {-48, -26, 48, 41};
        case 5: return {-78, -32, 78, 32};
        case 6: return {-80, -35, 80, 42};
        // Shared by the foot classes 0, 1, 2 and 4, and by codes out of range. Boxes are unscaled,
        // so multiply by the scale passed to drawHero.
        default: return {-14, -33, 26, 24};
    }
}

Box enemyBox(int code) {
    switch (code) {
        // The hero foot box flipped in x, since these soldiers face left.
        case 1: case 7: case 10: return {-26, -33, 14, 24};
        case 2: return {-20, -22, 14, 24};
        case 3: return {-35, -25, 35, 25};
        case 4: return {-50, -44, 50, 25};
        case 5: return {-55, -32, 55, 28};
        case 6: return {-60, -45, 60, 45};
        case 8: case 11: return {-77, -32, 77, 28};
        case 9: return {-40, -30, 40, 30};
        case 12: return {-50, -36, 50, 25};
        case 13: return {-55, -28, 55, 28};
        case 14: return {-70, -55, 70, 55};
        case 15: return {-75, -30, 75, 30};
        default: return {-10, -6, 10, 6};
    }
}

}  // namespace art
