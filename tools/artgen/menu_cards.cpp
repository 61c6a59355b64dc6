// Unit cards, card ornaments, the story pictures and the speaker of the story intros.
#include <cmath>

#include "Figures.h"
#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace {

const char* kBack1 = "Ba\xD1\x81k1";
const char* kBack2 = "Ba\xD1\x81k2";

// A battlefield backdrop: the episode's background scaled to the box, with its ground.
void backdrop(cairo_t* cr, double w, bool city, double groundY) {
    // Scales the background so that its row 400 falls on the ground line: groundY 122 gives 0.305
    // and groundY 168 gives 0.42.
    double s = groundY / 400.0;
    // One copy is already wide enough for both callers: the step is about 274 for the 220-wide
    // cards and about 377 for the 320-wide story pictures. The loop only repeats it for a wider
    // box or a lower scale.
    for (double x = 0; x < w; x += 898 * s) drawRegistered(cr, city ? kBack2 : kBack1, x, 0, 0, s, s);
    const char* g = city ? "Ground0001" : "Ground0000";
    double gs = 0.8;
    // Drawn after the background so the ground covers it from groundY down. Tiles step by 119 *
    // 0.8 = 95.2 starting at -4, which takes three tiles for a width of 220 and four for 320.
    for (double x = -4; x < w; x += 119 * gs) drawRegistered(cr, g, x, groundY, 0, gs, gs);
}

// The wide bevel goes first and the two dark lines are laid over its outer and inner edges, so the
// order of the three strokes matters.
void frameBox(cairo_t* cr, double w, double h) {
    line(cr, rect(2, 2, w - 4, h - 4), pal::uiBevel, 4);
    line(cr, rect(0.5, 0.5, w - 1, h - 1), pal::outline, 1.5);
    line(cr, rect(4.5, 4.5, w - 9, h - 9), alpha(pal::outline, 0.8), 1.5);
}

// Paints one card in layers: backdrop, then the scene for n, then the frame. The scenes run past
// the box on purpose and rely on the clip to trim them. An n without a case would leave just the
// backdrop and frame.
void card(cairo_t* cr, int n) {
    const double w = 220, h = 150;
    Save s(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    double gy = 122;
    backdrop(cr, w, n == 6 || n == 9, gy);
    switch (n) {
        // Figures are placed by a point above the ground line, and that distance grows with the
        // scale: here 122 - 23 * 2.1 = 73.7. When changing a figure's size, change the factor in
        // the y expression as well as the last argument, or it will float or sink.
        case 0: drawHero(cr, 0, 100, gy - 23 * 2.1, 2.1); break;
        case 1: drawHero(cr, 1, 96, gy - 23 * 2.1, 2.1); break;
        // Built from separate legs and body pictures instead of drawHero. The legs go first so the
        // body overlaps them, and the -10 is measured in unscaled units, which makes it 21 on the
        // card.
        case 2: {
            Save t(cr);
            cairo_translate(cr, 96, gy - 23 * 2.1);
            cairo_scale(cr, 2.1, 2.1);
            drawRegistered(cr, "her_1_legs0000", 0, 0);
            drawRegistered(cr, "her_3_body0003", 0, -10);
            break;
        }
        case 3: {
            drawEnemy(cr, 1, 170, gy - 23 * 1.4, 1.4);
            // The fog comes after the enemy so that it veils him, and before the grenade so that
            // the grenade stays clear of it.
            drawRegistered(cr, "Fog0002", 150, 70, 0, 1.0, 0.9);
            // The grenade is drawn around its own origin and then tilted by 0.4 radians as a
            // whole. The braces of the case end the life of t, so the frame below is drawn in card
            // coordinates again.
            Save t(cr);
            cairo_translate(cr, 62, 100);
            cairo_rotate(cr, 0.4);
            shape(cr, rrect(-12, -22, 24, 44, 6), hex(0x6e7d44), 3, 1.5);
            flat(cr, rect(-12, -6, 24, 7), pal::uiYellow);
            shape(cr, rect(-7, -31, 14, 10), hex(0x9a9a90), 1.5, 1);
            line(cr, polyline({7, -28, 16, -26, 18, -12}), hex(0x9a9a90), 2.5);
            break;
        }
        case 4: drawHero(cr, 3, 110, gy - 40 * 1.45, 1.45); break;
        case 5: {
            drawHero(cr, 0, 150, gy - 23 * 1.6, 1.6);
            Save t(cr);
            cairo_translate(cr, 70, 70);
            cairo_scale(cr, 2.0, 2.0);
            // The three transforms together put the local point (28, 28) at (70, 70) with
            // everything doubled around it. The heart's lower tip at (28, 44) therefore lands on
            // (70, 102), above the ground line at 122.
            cairo_translate(cr, -28, -28);
            shape(cr, [](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, 28, 44);
                cairo_curve_to(c, 4, 28, 10, 8, 28, 18);
                cairo_curve_to(c, 46, 8, 52, 28, 28, 44);
                cairo_close_path(c);
            }, hex(0xd83a3a), 2, 1.5, 1.5);
            drawRegistered(cr, "SupportPic0001", 28, 28, 0, 0.8, 0.8);
            break;
        }
        case 6: {
            drawEnemy(cr, 9, 150, gy - 30, 1.1);
            drawRegistered(cr, "Expl_2_0003", 120, 96, 0, 0.8, 0.8);
            drawRegistered(cr, "Expl_2_0001", 180, 104, 0, 0.6, 0.6);
            // The shells step down to the right, at (30, 10), (70, 28) and (110, 46), all at the
            // same angle.
            for (int i = 0; i < 3; ++i)
                drawRegistered(cr, "h4bullet0000", 30 + i * 40, 10 + i * 18, 1.1, 1.4, 1.4);
            break;
        }
        case 7: {
            drawEnemy(cr, 8, 170, 36, 0.55);
            drawRegistered(cr, "h4bullet0000", 120, 64, -0.5, 1.3, 1.3);
            drawRegistered(cr, "R_Fire0002", 108, 72, 0, 1.5, 1.5);
            // Drawn last so the unit overlaps the shot and the flash in front of it.
            drawHero(cr, 4, 70, gy - 23 * 2.0, 2.0);
            break;
        }
        // The height is a fixed 68 and not derived from gy, because the helicopter hangs in the
        // air.
        case 8: drawHero(cr, 5, 112, 68, 1.22); break;
        case 9: drawHero(cr, 6, 104, gy - 43 * 1.22, 1.22); break;
    }
    // The frame is stroked without the scene's clip, after the scene, so nothing in the scene can
    // cover it.
    cairo_reset_clip(cr);
    frameBox(cr, w, h);
}

void cardLine(cairo_t* cr) {
    // Corner ornament: a bracket with a star; the left copy is mirrored by the game.
    iconStroke(cr, polyline({4, 34, 4, 6, 60, 6}), 3, pal::uiYellow);
    iconStroke(cr, polyline({10, 30, 10, 12, 40, 12}), 1.5, pal::uiBevel);
    // The star's centre continues the bracket's top line, which stops at x = 60 to leave room for
    // it.
    iconFill(cr, starPath(66, 6, 5, 0.45), pal::uiYellow);
}

// Works like card() on a 320 x 200 box: clip, backdrop, scene, then frame on top. Pictures from 3
// up use the city background, so inserting a scene in the middle also means moving that limit.
void story(cairo_t* cr, int n) {
    const double w = 320, h = 200;
    Save s(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    bool city = n >= 3;
    double gy = 168;
    backdrop(cr, w, city, gy);
    switch (n) {
        case 0: {
            // The enemy's missile ready to launch in a jungle clearing.
            drawRegistered(cr, "ob_02_0000", -20, gy - 180 * 0.8 + 4, 0, 0.8, 0.8);
            Save t(cr);
            // All the missile's parts derive from x, base and H, so it can be moved or resized
            // here. With these values the body is 24 wide and its nose is at y = 20.
            double x = 200, base = gy + 2, H = 150, ww = H * 0.16;
            // The launch stand reaches up to 0.18 H while the body starts at 0.16 H, so the two
            // overlap by 3 units and no gap shows between them.
            shape(cr, rect(x - ww * 1.6, base - H * 0.18, ww * 3.2, H * 0.18), hex(0x55524a), 2, 1);
            shape(cr, [=](cairo_t* c) {
                cairo_move_to(c, x - ww / 2, base - H * 0.16);
                cairo_line_to(c, x - ww / 2, base - H * 0.8);
                // The second control point coincides with the end point, here and in the mirrored
                // curve below, so the two sides meet in a sharp nose.
                cairo_curve_to(c, x - ww / 2, base - H * 0.92, x, base - H, x, base - H);
                cairo_curve_to(c, x, base - H, x + ww / 2, base - H * 0.92, x + ww / 2, base - H * 0.8);
                cairo_line_to(c, x + ww / 2, base - H * 0.16);
                cairo_close_path(c);
            }, hex(0xe8e6dc), 3, 1.5);
            flat(cr, rect(x - ww / 2, base - H * 0.5, ww, 8), pal::enemyBrick);
            drawEnemy(cr, 1, 140, gy - 23 * 1.2, 1.2);
            drawEnemy(cr, 7, 270, gy - 23 * 1.2, 1.2);
            drawRegistered(cr, "hm10000", 290, gy - 45 * 0.7, 0, 0.7, 0.7);
            break;
        }
        case 1: {
            // Our helicopter and tank arrive at dawn.
            drawHero(cr, 5, 200, 60, 0.9);
            drawHero(cr, 6, 100, gy - 43 * 0.8, 0.8);
            drawHero(cr, 0, 210, gy - 23 * 1.2, 1.2);
            break;
        }
        case 2: {
            // Soldiers advancing on a bunker.
            drawEnemy(cr, 9, 255, gy - 30 * 1.1, 1.1);
            // Both offsets are taken from the bunker's own position on the line above and scaled
            // by its 1.1, giving x = 215.4. Move or resize the two together.
            drawRegistered(cr, "dz_eff0000", 255 - 36 * 1.1, gy - 30 * 1.1 - 11, 0, 1.1, 1.1);
            drawHero(cr, 0, 70, gy - 23 * 1.3, 1.3);
            drawHero(cr, 2, 120, gy - 23 * 1.3, 1.3);
            drawHero(cr, 1, 165, gy - 23 * 1.3, 1.3);
            drawRegistered(cr, "ob_03_0000", 10, gy - 40 + 5);
            break;
        }
        case 3: {
            // The city under attack.
            drawRegistered(cr, "Expl_3_0005", 230, 110, 0, 1.0, 1.0);
            drawEnemy(cr, 15, 150, gy - 30, 1.0);
            drawEnemy(cr, 8, 250, 50, 0.7);
            break;
        }
        case 4: {
            // The president's palace taken and guarded.
            double x = 160, base = gy;
            shape(cr, rect(x - 90, base - 80, 180, 80), hex(0xf4f1e6), 3, 1.5);
            // Eight columns, with left edges from 80 to 220, inside a wall that spans 70 to 250.
            for (double cx = x - 80; cx < x + 80; cx += 20) flat(cr, rect(cx, base - 70, 8, 68), hex(0xd8d4c4));
            // The roof's lower edge lies 2 units below the wall's top and 10 beyond it on each
            // side, which hides the joint.
            shape(cr, poly({x - 100, base - 78, x, base - 120, x + 100, base - 78}), hex(0xe0dccc), 2, 1);
            shape(cr, ellipse(x, base - 120, 30, 24), hex(0xe8e4d4), 2, 1);
            // The pole starts at the top of the dome, 120 + 24 = 144 above the base, and the flag
            // hangs from its upper end.
            line(cr, segment(x, base - 144, x, base - 176), pal::outline, 3);
            shape(cr, poly({x, base - 176, x - 28, base - 172, x - 24, base - 164, x, base - 160}), pal::enemyBrick, 1, 1, 1.5);
            drawEnemy(cr, 1, 80, gy - 23 * 1.2, 1.2);
            drawEnemy(cr, 4, 250, gy - 25 * 0.9, 0.9);
            break;
        }
        case 5: {
            // Our column rolls into the streets.
            drawHero(cr, 5, 220, 50, 0.8);
            drawHero(cr, 6, 150, gy - 43 * 0.85, 0.85);
            drawHero(cr, 3, 50, gy - 40 * 0.8, 0.8);
            drawHero(cr, 0, 260, gy - 23 * 1.2, 1.2);
            break;
        }
    }
    cairo_reset_clip(cr);
    frameBox(cr, w, h);
}

// The commanding officer who tells the story, waist up, facing right.
void commander(cairo_t* cr, bool talking) {
    // Only the mouth and the arm depend on talking. The rest is identical in both frames, so the
    // figure does not jump when they alternate. Parts are painted from back to front: torso, neck,
    // head, helmet, headset, arm.
    Col jacket = pal::heroOlive, skinC = pal::skin;
    // Torso.
    shape(cr, poly({20, 260, 26, 170, 50, 150, 120, 150, 144, 170, 150, 260}), jacket, 5, 2);
    shape(cr, poly({70, 150, 85, 178, 100, 150}), hex(0xd8c890), 1.5, 1);
    line(cr, segment(85, 178, 85, 260), alpha(pal::outline, 0.6), 2);
    for (double x : {40.0, 104.0}) {
        shape(cr, rrect(x, 190, 26, 24, 3), darker(jacket, 0.08), 2, 1, 1.5);
        line(cr, segment(x, 196, x + 26, 196), alpha(pal::outline, 0.6), 1.5);
    }
    // Rank chevrons and a ribbon bar.
    for (int i = 0; i < 3; ++i) {
        double y = 176 + i * 7.0;
        iconStroke(cr, polyline({28, y, 38, y - 6, 48, y}), 2.5, pal::uiYellow);
    }
    // The colours run red, yellow, blue for i = 0, 1, 2. Three strips of 8 fill the 24-wide
    // outline drawn afterwards.
    for (int i = 0; i < 3; ++i)
        flat(cr, rect(106 + i * 8, 174, 8, 6), i == 1 ? pal::uiYellow : (i ? hex(0x2a5aa8) : pal::uiRed));
    line(cr, rect(106, 174, 24, 6), pal::outline, 1.2);
    // Neck and head.
    shape(cr, rect(70, 118, 34, 38), darker(skinC, 0.1), 2, 0, 2);
    shape(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 50, 70);
        cairo_curve_to(c, 50, 40, 120, 40, 124, 72);
        cairo_line_to(c, 126, 96);
        cairo_curve_to(c, 126, 120, 108, 136, 88, 136);
        cairo_curve_to(c, 64, 136, 52, 118, 50, 96);
        cairo_close_path(c);
    }, skinC, 5, 2);
    shape(cr, ellipse(56, 92, 7, 11), darker(skinC, 0.08), 2, 1, 2);
    // Eyes, brows, nose.
    flat(cr, ellipse(110, 86, 4, 4.5), hex(0x1d1f1a));
    flat(cr, circle(111, 84.5, 1.2), pal::white);
    line(cr, segment(100, 74, 120, 77), hex(0x3a2a1a), 4);
    shape(cr, poly({120, 88, 132, 104, 120, 106}), darker(skinC, 0.04), 1, 0.5, 2);
    // Mouth.
    if (talking) {
        shape(cr, poly({104, 116, 122, 114, 118, 126, 106, 126}), hex(0x5a1e1a), 0, 0, 2);
        flat(cr, rect(107, 116, 12, 3), pal::white);
    } else {
        line(cr, segment(104, 118, 121, 116), hex(0x5a2a1a), 2.5);
    }
    // Helmet with strap and a headset microphone.
    shape(cr, [](cairo_t* c) {
        cairo_new_sub_path(c);
        // With y pointing down, growing angles pass through 1.5 PI, the top, so this is the dome.
        // The two lines after it form the brim, which covers the upper edge of the face.
        cairo_arc(c, 86, 72, 44, PI * 1.02, PI * 1.98);
        cairo_line_to(c, 136, 70);
        cairo_line_to(c, 34, 76);
        cairo_close_path(c);
    }, hex(0x56702f), 5, 2);
    line(cr, segment(40, 60, 132, 58), hex(0x3f5222), 4);
    line(cr, polyline({62, 76, 66, 120, 84, 134}), hex(0x3a3020), 2.5);
    shape(cr, ellipse(58, 92, 6, 9), hex(0x2a2a2a), 1, 0.5, 1.5);
    line(cr, polyline({60, 100, 80, 124, 100, 126}), pal::outline, 4);
    // The same path again at half the width, which leaves a dark edge of one unit on either side
    // of the grey.
    line(cr, polyline({60, 100, 80, 124, 100, 126}), hex(0x4a4a4a), 2);
    shape(cr, circle(101, 126, 3.5), hex(0x2a2a2a), 0, 0, 1.5);
    // The arm: pointing ahead while talking, at rest otherwise.
    if (talking) {
        // Upper arm and forearm share the point (158, 150) as the elbow. The hand follows so that
        // it covers the end of the forearm.
        shape(cr, both(capsule(130, 172, 158, 150, 13), capsule(158, 150, 166, 122, 11)), jacket, 3, 1.5);
        shape(cr, circle(166, 116, 9), skinC, 2, 1, 2);
    } else {
        shape(cr, capsule(132, 176, 140, 256, 13), jacket, 3, 1.5);
    }
}

}  // namespace

// The frame counts and sizes here must agree with the switches and the w and h constants in card()
// and story(). A larger count would add frames that show only the backdrop and frame.
ART_MODULE(m5_cards) {
    addAnim("H_pic", 10, Sheet::Menu, 220, 150, 0, 0, [](cairo_t* cr, int f) { card(cr, f); },
            "card pictures: 0 assault, 1 sniper, 2 grenadier, 3 smoke, 4 armoured car, "
            "5 adrenaline, 6 artillery, 7 anti-air, 8 helicopter, 9 tank");
    addSprite("H_line0000", Sheet::Menu, 74, 40, 0, 0, cardLine, "card corner ornament");
    addAnim("In_frame", 6, Sheet::Menu, 320, 200, 0, 0, [](cairo_t* cr, int f) { story(cr, f); },
            "story pictures: 0-2 jungle intro, 3-5 city intro");
    addAnim("In_man", 2, Sheet::Menu, 172, 260, 0, 0,
            [](cairo_t* cr, int f) { commander(cr, f == 0); },
            "story speaker: 0 talking, 1 silent");
}
