// Result, pause, settings, more-games and cloud-restore screen pictures.
#include <cmath>

#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace {

// Left half of the result board; the game mirrors it for the right half, so the right edge
// is the board's centre line and carries no outline.
void boardHalf(cairo_t* cr) {
    // The half is mirrored against its right edge: every path runs on past that edge (e = 200
    // beyond the 192 px picture), so no outline closes there and bands and rims meet their mirror
    // images without a seam.
    const double w = 190, h = 300, e = 200;
    // Corners are cut at 45 degrees, from (26, 2) to (2, 26). The closing edge runs at x = 200,
    // outside the picture.
    auto outer = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, e, 2);
        cairo_line_to(c, 26, 2);
        cairo_line_to(c, 2, 26);
        cairo_line_to(c, 2, h - 26);
        cairo_line_to(c, 26, h - 2);
        cairo_line_to(c, e, h - 2);
        cairo_close_path(c);
    };
    shape(cr, outer, pal::uiBevel, 3.0, 2.0, 0);
    // An open line with the same points as outer: it has no segment down the right side, so the
    // mirrored halves join without a dark line between them. Change it together with outer.
    line(cr, polyline({e, 2, 26, 2, 2, 26, 2, h - 26, 26, h - 2, e, h - 2}), pal::outline, 3);
    auto inner = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, e, 10);
        cairo_line_to(c, 30, 10);
        cairo_line_to(c, 10, 30);
        cairo_line_to(c, 10, h - 30);
        cairo_line_to(c, 30, h - 10);
        cairo_line_to(c, e, h - 10);
        cairo_close_path(c);
    };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.24, 0.28, 0.19);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.14, 0.17, 0.11);
    // cairo_fill paints the whole current path, so anything left over from earlier drawing has to
    // go before inner adds its own.
    cairo_new_path(cr);
    inner(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    line(cr, polyline({e, 10, 30, 10, 10, 30, 10, h - 30, 30, h - 10, e, h - 10}),
         alpha(pal::outline, 0.8), 1.5);
    // Stencil stripes and rivets.
    for (double y : {40.0, h - 40}) line(cr, segment(24, y, e, y), alpha(pal::uiBevel, 0.35), 1.5);
    // Six rivets, at y = 50 to 250, between the two stripes at 40 and 260.
    for (double y = 50; y < h - 40; y += 40) flat(cr, circle(18, y, 2), darker(pal::uiBevel, 0.3));
    // The bar runs from x = 130 to e = 200. The half shows 62 px of it, and the mirrored half
    // continues it into one centred bar 124 px long.
    flat(cr, rect(w - 60, h - 26, e - w + 60, 6), alpha(pal::uiYellow, 0.7));
}

void starMedal(cairo_t* cr) {
    // Ribbon, then a gold star on a round plate.
    shape(cr, poly({38, 4, 82, 4, 74, 44, 46, 44}), pal::enemyBrick, 2, 1.2);
    flat(cr, rect(56, 4, 8, 40), hex(0xf4f1e6));
    // The plate's top at y = 26 covers the lower end of the ribbon, which reaches down to 44. That
    // is why the ribbon has to be drawn first.
    shape(cr, circle(60, 70, 44), hex(0xc99a2a), 3, 2);
    shape(cr, circle(60, 70, 36), hex(0xe8b83a), 2, 1.2, 1.5);
    shape(cr, starPath(60, 72, 30, 0.42), hex(0xfff0a0), 2, 1.5, 2);
    flat(cr, ellipse(46, 52, 10, 5), alpha(pal::white, 0.35));
}

void skull(cairo_t* cr) {
    // Crossed rifles behind a skull.
    for (int s : {-1, 1}) {
        // Restores the context at the end of each pass. Without it the second rifle's shift and
        // turn would be added to the first's.
        Save sv(cr);
        // Shift first, then turn: the rifle is drawn around (0, 0), so it rotates about its own
        // middle and both cross at (60, 66).
        cairo_translate(cr, 60, 66);
        cairo_rotate(cr, s * 0.7);
        sticker(cr, both(rect(-52, -4, 104, 8), rect(-52, -6, 22, 12)), hex(0x4a3a2a), 1.5, 1);
    }
    shape(cr,
          [](cairo_t* c) {
              cairo_new_sub_path(c);
              // Sweeps clockwise over the top, from lower left to lower right. It starts near
              // (29.7, 65.4) and ends near (90.3, 65.4); the straight lines then narrow the face
              // to a jaw from x = 82 to 38.
              cairo_arc(c, 60, 50, 34, PI * 0.85, PI * 2.15);
              cairo_line_to(c, 82, 88);
              cairo_line_to(c, 38, 88);
              cairo_close_path(c);
          },
          hex(0xece6d2), 3, 2);
    flat(cr, ellipse(46, 56, 10, 11), hex(0x1d1f1a));
    flat(cr, ellipse(74, 56, 10, 11), hex(0x1d1f1a));
    flat(cr, poly({60, 66, 55, 76, 65, 76}), hex(0x1d1f1a));
    // Five tooth lines, at 44, 51.5, 59, 66.5 and 74. The step of 7.5 is exact in binary, so the
    // last one does hit 74 and the <= keeps it.
    for (double x = 44; x <= 74; x += 7.5) line(cr, segment(x, 80, x, 88), hex(0x1d1f1a), 2);
    flat(cr, ellipse(48, 30, 10, 5), alpha(pal::white, 0.5));
}

void ornament(cairo_t* cr) {
    // A laurel branch: the game mirrors it for the other side.
    line(cr, polyline({4, 14, 60, 10, 120, 4}), pal::outline, 4);
    // The same line at half the width, which leaves 1 px of the dark stroke visible on either
    // side.
    line(cr, polyline({4, 14, 60, 10, 120, 4}), pal::uiYellow, 2);
    // Seven pairs of leaves, from (14, 13) to (104, 5.2), climbing with the branch.
    for (int i = 0; i < 7; ++i) {
        double x = 14 + i * 15, y = 13 - i * 1.3;
        for (int s : {-1, 1}) {
            Save sv(cr);
            cairo_translate(cr, x, y);
            // For s = 1 the leaf lies above the branch and turns by -0.7, for s = -1 below it and
            // by 0.3. The shared -0.2 leans both along the rising branch.
            cairo_rotate(cr, -0.5 * s - 0.2);
            shape(cr, ellipse(0, -5 * s, 6, 3), pal::uiYellow, 1, 0.8, 1.5);
        }
    }
}

// Painted from back to front: sky, rays, sun, city, hill, flag, figures. Each layer covers the one
// before it, so the order of the calls is the depth of the scene.
void victory(cairo_t* cr) {
    const double w = 420, h = 260;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.78, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.99, 0.93, 0.72);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Sunburst.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays, one each 22.5 degrees, every ray a wedge of 0.12 radians, about 7 degrees.
        // Their length of 400 is more than the roughly 258 px from (210, 150) to the farthest
        // corner, so no ray ends inside the picture.
        double a = i * PI / 8;
        flat(cr, poly({w / 2, 150, w / 2 + std::cos(a) * 400, 150 + std::sin(a) * 400,
                       w / 2 + std::cos(a + 0.12) * 400, 150 + std::sin(a + 0.12) * 400}),
             alpha(pal::white, 0.25));
    }
    flat(cr, circle(w / 2, 150, 40), hex(0xfff3b0));
    drawRegistered(cr, "Ba\xD1\x81k2", -40, 40, 0, 0.55, 0.5);
    // Hill with the column: tank, car and soldiers, and a flag raised on top.
    shape(cr, [=](cairo_t* c) {
        // The hill's ends lie 5 px outside the picture on both sides and below, which keeps its
        // corners and closing edge out of sight.
        cairo_move_to(c, -5, h + 5);
        cairo_curve_to(c, 100, 170, 300, 170, w + 5, h + 5);
        cairo_close_path(c);
    }, hex(0x6a7a3c), 3, 1.5);
    line(cr, segment(w / 2 + 4, 182, w / 2 + 4, 70), pal::outline, 5);
    // A lighter, thinner stroke on the same segment; 1.25 px of the dark one remains on each side
    // as the pole's outline.
    line(cr, segment(w / 2 + 4, 182, w / 2 + 4, 70), hex(0xd0d0c8), 2.5);
    shape(cr, poly({w / 2 + 5, 72, w / 2 + 70, 80, w / 2 + 62, 96, w / 2 + 72, 110, w / 2 + 5, 104}),
          pal::heroOlive, 2, 1.2);
    {
        Save s(cr);
        heroStar(cr, w / 2 + 34, 90, 11);
    }
    drawHero(cr, 6, 100, 208, 0.8);
    drawHero(cr, 3, 330, 214, 0.8);
    drawHero(cr, 0, w / 2 - 16, 170, 1.2);
    drawHero(cr, 1, w / 2 + 30, 172, 1.2);
    // Comes last so that the border lies over the hill, rays and figures wherever they reach the
    // edge.
    line(cr, rect(1, 1, w - 2, h - 2), pal::outline, 2);
}

// An icon number without a case draws just the plate, without an error.
void plateIcon(cairo_t* cr, double w, double h, Col face, int icon) {
    plateButton(cr, 0, 0, w, h, face);
    // Icons are placed around (cx, cy), 2 px above the middle: (55, 26) on a 110 x 56 plate. Their
    // offsets are fixed and do not scale with w and h, so a smaller plate has to be checked
    // against its icon's extent.
    double cx = w / 2, cy = h / 2 - 2;
    switch (icon) {
        case 0:  // quit: a door with an arrow leaving it
            iconFill(cr, rect(cx - 16, cy - 14, 16, 28), hex(0x8a6a4a));
            // The arrow begins 2 px inside the door, whose right edge is at cx, and so seems to
            // come out of it. The door must be drawn first.
            iconFill(cr, poly({cx - 2, cy - 5, cx + 8, cy - 5, cx + 8, cy - 11, cx + 18, cy,
                               cx + 8, cy + 11, cx + 8, cy + 5, cx - 2, cy + 5}));
            break;
        case 1:  // continue: play
            iconFill(cr, poly({cx - 9, cy - 13, cx + 13, cy, cx - 9, cy + 13}));
            break;
        case 2:  // save: a floppy-like case
            // Case, then the shutter at its top, then the label in the lower half; the later fills
            // lie on the case.
            iconFill(cr, rrect(cx - 12, cy - 12, 24, 24, 3), hex(0x3a6a9a));
            iconFill(cr, rect(cx - 7, cy - 12, 14, 8), hex(0xd0d0d0));
            iconFill(cr, rect(cx - 8, cy + 2, 16, 10), pal::white);
            break;
        case 3:  // right arrow
            iconFill(cr, poly({cx - 12, cy - 5, cx + 2, cy - 5, cx + 2, cy - 12, cx + 14, cy,
                               cx + 2, cy + 12, cx + 2, cy + 5, cx - 12, cy + 5}));
            break;
    }
}

void flagButton(cairo_t* cr, bool english) {
    plateButton(cr, 0, 0, 100, 60, hex(0x3a4a2a));
    Save s(cr);
    // The clip should be the flag's rounded rectangle alone, so any earlier path is dropped first.
    cairo_new_path(cr);
    rrect(12, 10, 42, 32, 4)(cr);
    cairo_clip(cr);
    if (english) {
        // Stylised stripes and a blue corner: not a real flag.
        for (int i = 0; i < 7; ++i)
            flat(cr, rect(12, 10 + i * 32.0 / 7, 42, 32.0 / 7), i % 2 ? pal::white : hex(0xc0392b));
        // Covers the left ends of the upper stripes, so it must follow the loop. The stripes are
        // 32.0 / 7, about 4.57 px high; even ones are red, which puts red at both top and bottom.
        flat(cr, rect(12, 10, 18, 16), hex(0x2a4a8a));
    } else {
        flat(cr, rect(12, 10, 42, 11), pal::white);
        flat(cr, rect(12, 21, 42, 11), hex(0x2a5aa8));
        // Three bands of 11 make 33 px for a flag 32 px high, and the clip cuts off the last
        // pixel.
        flat(cr, rect(12, 32, 42, 11), hex(0xc0392b));
    }
    // The clip has to go before the label: the text at x = 76 lies outside the flag, which ends at
    // 54, and would not show at all. The outline would lose the outer half of its stroke.
    cairo_reset_clip(cr);
    line(cr, rrect(12, 10, 42, 32, 4), pal::outline, 2);
    text(cr, english ? "EN" : "RU", 76, 35, 20, pal::white, 0.5, 2.5);
}

// The empty groove; the filled part (Sn_fill) is laid over it up to the level.
void sliderTrack(cairo_t* cr) {
    shape(cr, rrect(1, 2, 238, 12, 6), hex(0x1a1e14), 0, 0, 2);
    // The groove is 232 x 6 at (4, 5), the same size as the picture from sliderFill. To cover it,
    // the fill has to be laid 4 px right and 5 px down from the track's corner. Resize both
    // together.
    flat(cr, rrect(4, 5, 232, 6, 3), hex(0x3a4030));
    // Nine marks split the groove into tenths of 23.2 px, from x = 27.2 to 212.8.
    for (int i = 1; i < 10; ++i) line(cr, segment(4 + i * 23.2, 5, 4 + i * 23.2, 11), alpha(hex(0x1d1f1a), 0.5), 1);
}

// The filled part of the groove, from its left end; the game shows as much of it as the level.
void sliderFill(cairo_t* cr) {
    // The gradient spans the full 232 px, not the part that is shown, so a low level stays green
    // and the yellow appears only towards the right end.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 232, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.42, 0.24);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.76, 0.19);
    cairo_new_path(cr);
    rrect(0, 0, 232, 6, 3)(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    flat(cr, rrect(2, 1, 228, 2, 1), alpha(pal::white, 0.25));
}

// The frame around the language button that is chosen.
void languageFrame(cairo_t* cr) {
    // The picture is 8 px larger on each side than the 100 x 60 language buttons. The 6 px glow
    // fills its outer 6 px, which leaves a 2 px gap around a centred button.
    line(cr, rrect(3, 3, 110, 70, 12), alpha(pal::uiYellow, 0.35), 6);
    line(cr, rrect(3, 3, 110, 70, 12), pal::uiYellow, 3);
    // Covers the outermost 1.5 px and meets the yellow line, which spans 1.5 to 4.5 px from the
    // edge.
    line(cr, rrect(0.75, 0.75, 114.5, 74.5, 14), alpha(pal::outline, 0.8), 1.5);
}

// Restore progress: a cloud with a down arrow in a round inset; the caption is laid on the
// plate's right part by the game.
void restoreProgress(cairo_t* cr) {
    plateButton(cr, 0, 0, 240, 72, hex(0x4e9a2e));
    shape(cr, circle(38, 34, 25), hex(0x2e5e1a), 0, 0, 2);
    iconFill(cr, [](cairo_t* c) {
        // The helpers add to one path, so the three puffs and the flat base are painted as a
        // single cloud by one iconFill call.
        circle(30, 33, 9)(c);
        circle(41, 28, 11)(c);
        circle(50, 35, 8)(c);
        rrect(23, 33, 34, 10, 5)(c);
    });
    // Shares x = 38 with the inset's centre and is drawn over the cloud, with its tip at y = 54,
    // below the cloud's base at 43.
    iconFill(cr, poly({34, 37, 42, 37, 42, 45, 47, 45, 38, 54, 29, 45, 34, 45}), pal::uiYellow);
}

void sliderMarker(cairo_t* cr) {
    // The tip is at x = 12, the middle of the 24 px width, so the marker's centre line is what
    // points at the level.
    shape(cr, poly({2, 4, 22, 4, 22, 22, 12, 30, 2, 22}), pal::uiYellow, 2, 1.5, 2);
    line(cr, segment(8, 10, 8, 18), alpha(hex(0x1d1f1a), 0.6), 1.5);
    line(cr, segment(12, 10, 12, 18), alpha(hex(0x1d1f1a), 0.6), 1.5);
    line(cr, segment(16, 10, 16, 18), alpha(hex(0x1d1f1a), 0.6), 1.5);
}

void speakerIcon(cairo_t* cr, bool music) {
    if (music) {
        iconFill(cr, ellipse(14, 34, 7, 5.5));
        iconFill(cr, ellipse(34, 30, 7, 5.5));
        // Stem, beam and stem in one stroke. The stems stand 6 px right of each head's centre,
        // within the head's radius of 7, and so stay attached to them.
        iconStroke(cr, polyline({20, 34, 20, 10, 40, 6, 40, 30}), 3);
    } else {
        iconFill(cr, poly({6, 16, 14, 16, 26, 6, 26, 38, 14, 28, 6, 28}));
        // Both sound waves are centred on (26, 22), the middle of the speaker's open side, and
        // span 0.8 radians above and below the horizontal.
        iconStroke(cr, [](cairo_t* c) { cairo_arc(c, 26, 22, 8, -0.8, 0.8); }, 2.5);
        iconStroke(cr, [](cairo_t* c) { cairo_arc(c, 26, 22, 14, -0.8, 0.8); }, 2.5);
    }
}

void plusMinus(cairo_t* cr, bool plus) {
    roundButton(cr, 22, 22, 20, hex(0x3a4a2a));
    iconStroke(cr, segment(13, 22, 31, 22), 5);
    // The minus bar is shared; the plus only adds an upright of the same length through the same
    // centre (22, 22).
    if (plus) iconStroke(cr, segment(22, 13, 22, 31), 5);
}

void otherGame(cairo_t* cr, int n) {
    const double w = 300, h = 110;
    Save s(cr);
    // The rounded clip shapes the whole scene, so the drawing below may run past the card's edges
    // freely. It has to start from an empty path.
    cairo_new_path(cr);
    rrect(2, 2, w - 4, h - 4, 12)(cr);
    cairo_clip(cr);
    if (n == 0) {
        // Jets over a sea at dusk.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.36, 0.62);
        // The last stop is at 0.7, or y = 77, which is below the sea's edge at 62. The sky is
        // therefore seen only up to about four fifths of the way to full orange.
        cairo_pattern_add_color_stop_rgb(g, 0.7, 0.96, 0.62, 0.40);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        flat(cr, rect(0, 62, w, 50), hex(0x2a4a7a));
        // % and * have equal rank and group from the left, so this is (i % 2) * 6: the waves
        // alternate between y = 68 and 74.
        for (int i = 0; i < 4; ++i) line(cr, segment(20 + i * 70, 68 + i % 2 * 6, 60 + i * 70, 68 + i % 2 * 6), alpha(pal::white, 0.4), 2);
        for (int k = 0; k < 3; ++k) {
            Save sv(cr);
            // Jets at (90, 26), (150, 36) and (210, 46), each drawn around its own origin. Save
            // undoes the shift and turn after each one, and the small negative turn lifts the
            // nose, which points right.
            cairo_translate(cr, 90 + k * 60, 26 + k * 10);
            cairo_rotate(cr, -0.15);
            shape(cr, poly({-30, 0, 20, -4, 34, 0, 20, 4}), hex(0x8a96a0), 1.5, 1);
            shape(cr, poly({-4, 0, -14, -16, -8, -16, 8, 0}), hex(0x6e7a84), 1, 0.6);
            shape(cr, poly({-26, 0, -32, -10, -27, -10, -20, 0}), hex(0x6e7a84), 1, 0.6);
            line(cr, segment(-32, 1, -70, 3), alpha(pal::white, 0.6), 2);
        }
    } else {
        // Tanks rolling over desert dunes.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.80, 0.92);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.90, 0.70);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        flat(cr, circle(262, 24, 14), hex(0xfff3b0));
        shape(cr, [=](cairo_t* c) {
            // The dunes run 5 px past the left, right and bottom edges, so the clip hides the
            // outline there and only the crest shows.
            cairo_move_to(c, -5, 82);
            cairo_curve_to(c, 80, 50, 200, 90, w + 5, 60);
            cairo_line_to(c, w + 5, h + 5);
            cairo_line_to(c, -5, h + 5);
            cairo_close_path(c);
        }, hex(0xd8b070), 3, 1.5);
        drawHero(cr, 6, 88, 54, 0.5);
        drawEnemy(cr, 15, 214, 58, 0.42);
    }
    // A dark band along the bottom: the game writes the game's name on its left part, the play
    // badge sits at its right end, clear of the picture above.
    flat(cr, rect(0, h - 32, w, 32), alpha(hex(0x1d1f1a), 0.72));
    line(cr, segment(0, h - 32, w, h - 32), alpha(pal::uiYellow, 0.8), 1.5);
    // The clip follows the same rounded rectangle as the frame strokes below and would cut away
    // the outer half of each.
    cairo_reset_clip(cr);
    line(cr, rrect(2, 2, w - 4, h - 4, 12), pal::uiBevel, 5);
    line(cr, rrect(2, 2, w - 4, h - 4, 12), pal::outline, 2);
    // The badge spans x = 234 to 286 and y = 82 to 104, inside the dark band that starts at y =
    // 78. It is measured from w and h, like the triangle, so both stay in the corner if the card
    // is resized.
    flat(cr, rrect(w - 66, h - 28, 52, 22, 8), pal::uiYellow);
    line(cr, rrect(w - 66, h - 28, 52, 22, 8), pal::outline, 2);
    iconFill(cr, poly({w - 46, h - 24, w - 33, h - 17, w - 46, h - 10}));
}

void spinner(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        // Eight dots on a circle of radius 17 around (26, 26), one each 45 degrees. They grow
        // clockwise from radius 2.5 to 5.65 and turn from olive to yellow, like a tail behind the
        // largest dot.
        double a = i * PI / 4;
        double cx = 26 + std::cos(a) * 17, cy = 26 + std::sin(a) * 17;
        // 7.0 keeps the division in floating point. With an integer 7 the first seven dots would
        // all get the colour for 0.
        shape(cr, circle(cx, cy, 2.5 + i * 0.45), mix(hex(0x6f7d4a), pal::uiYellow, i / 7.0), 0,
              0, 1.5);
    }
}

}  // namespace

ART_MODULE(m4_screens) {
    addSprite("COM_back0000", Sheet::Menu, 192, 300, 0, 0, [](cairo_t* cr) { boardHalf(cr); },
              "left half of the result board (mirrored for the right half)");
    // A function that takes just the context is passed as it is; those that need a size, colour or
    // flag are wrapped in a lambda that fills it in. The names given to addSprite here include the
    // 0000 ending, while addAnim gets a bare name and a frame count.
    addSprite("COM_star0000", Sheet::Menu, 120, 120, 0, 0, starMedal, "won mission: star medal");
    addSprite("FAIL_scull0000", Sheet::Menu, 120, 120, 0, 0, skull,
              "lost mission: skull over crossed rifles");
    addSprite("COM_line0000", Sheet::Menu, 126, 26, 0, 0, ornament,
              "laurel ornament under the medal (mirrored pair)");
    addSprite("E_title0000", Sheet::Menu, 420, 260, 0, 0, victory,
              "ending picture: the flag raised over the freed city");
    // The size is given twice, to addSprite and to plateIcon. Both must agree, or the plate is cut
    // off or leaves an empty margin.
    addSprite("btn_quit0000", Sheet::Menu, 110, 56, 0, 0,
              [](cairo_t* cr) { plateIcon(cr, 110, 56, hex(0xa83a2a), 0); }, "quit button");
    addSprite("btn_continue0000", Sheet::Menu, 110, 56, 0, 0,
              [](cairo_t* cr) { plateIcon(cr, 110, 56, hex(0x4e9a2e), 1); }, "continue button");
    addSprite("btn_save0000", Sheet::Menu, 80, 48, 0, 0,
              [](cairo_t* cr) { plateIcon(cr, 80, 48, hex(0x3a6a9a), 2); }, "editor: save button");
    addSprite("btnRight0000", Sheet::Menu, 60, 48, 0, 0,
              [](cairo_t* cr) { plateIcon(cr, 60, 48, hex(0x5a6b34), 3); },
              "editor: scroll right (mirrored: left)");
    // The literal is split on purpose: a hex escape takes in all hex digits that follow, so the
    // zeros written directly after \xBA would be read as part of that escape.
    addSprite("btn_her_\xD0\xBE\xD0\xBA" "0000", Sheet::Menu, 140, 50, 0, 0,
              [](cairo_t* cr) { plateButton(cr, 0, 0, 140, 50, hex(0x4e9a2e)); },
              "OK / Back button, label added by the game");
    addSprite("btn_restore_prog0000", Sheet::Menu, 240, 72, 0, 0, restoreProgress,
              "restore progress button: the cloud; the caption is laid on by the game");
    addSprite("connect0000", Sheet::Menu, 52, 52, 26, 26, [](cairo_t* cr) {
                  // The pivot is the middle of the 52 px picture, so the spinner turns on the
                  // spot. The shift back lets the dots be placed from the top left corner.
                  cairo_translate(cr, -26, -26);
                  spinner(cr);
              },
              "busy spinner (turned by the game)");
    addSprite("Btn_English0000", Sheet::Menu, 100, 60, 0, 0,
              [](cairo_t* cr) { flagButton(cr, true); }, "English language button");
    addSprite("Btn_Russian0000", Sheet::Menu, 100, 60, 0, 0,
              [](cairo_t* cr) { flagButton(cr, false); }, "Russian language button");
    addSprite("Sn_line0000", Sheet::Menu, 240, 16, 0, 0, sliderTrack, "volume slider track");
    addSprite("Sn_level0000", Sheet::Menu, 24, 32, 0, 0, sliderMarker, "volume slider marker");
    // Must keep the size of the groove in sliderTrack, 232 x 6, or a full level would not end
    // where the track ends.
    addSprite("Sn_fill0000", Sheet::Menu, 232, 6, 0, 0, sliderFill,
              "volume slider: the filled part of the track (shown up to the level)");
    addSprite("Btn_langSel0000", Sheet::Menu, 116, 76, 0, 0, languageFrame,
              "frame around the chosen language button");
    addAnim("Sn_pic", 2, Sheet::Menu, 46, 44, 0, 0,
            [](cairo_t* cr, int f) { speakerIcon(cr, f == 1); },
            "slider icons: 0 effects (speaker), 1 music (note)");
    addSprite("Btn_min0000", Sheet::Menu, 44, 44, 0, 0,
              [](cairo_t* cr) { plusMinus(cr, false); }, "volume down");
    addSprite("Btn_max0000", Sheet::Menu, 44, 44, 0, 0,
              [](cairo_t* cr) { plusMinus(cr, true); }, "volume up");
    addSprite("Game10000", Sheet::Menu, 300, 110, 0, 0,
              [](cairo_t* cr) { otherGame(cr, 0); }, "other game: jets over the sea");
    addSprite("Game20000", Sheet::Menu, 300, 110, 0, 0,
              [](cairo_t* cr) { otherGame(cr, 1); }, "other game: desert tanks");
}
