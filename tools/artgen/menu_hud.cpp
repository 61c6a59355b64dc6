// Mission HUD: unit buttons with portraits, support buttons, pause, the progress arrow,
// the tutorial hand and the round icon buttons shared by the menus.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace {

// A unit portrait inside a w x h window at (x, y): soldiers close up, vehicles whole.
void portrait(cairo_t* cr, int unitClass, double x, double y, double w, double h) {
    Save s(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Classes 0, 1, 2 and 4 are soldiers; the rest are fitted whole by their bounding box.
    bool soldier = unitClass == 0 || unitClass == 1 || unitClass == 2 || unitClass == 4;
    if (soldier) {
        // Soldiers are not fitted: the scale depends on the height alone (54 / 38, about 1.42) and
        // the clip cuts off whatever falls outside the window.
        double sc = h / 38.0;
        drawHero(cr, unitClass, x + w * 0.42, y + h * 0.78, sc);
    } else {
        Box b = heroBox(unitClass);
        // The tighter side decides, with 2% to spare: a 100 x 50 box in a 54 x 54 window gets 0.54
        // * 0.98, about 0.53. The box centre is then moved to the centre of the window.
        double sc = std::min(w / (b.x1 - b.x0), h / (b.y1 - b.y0)) * 0.98;
        drawHero(cr, unitClass, x + w / 2 - (b.x0 + b.x1) / 2 * sc,
                 y + h / 2 - (b.y0 + b.y1) / 2 * sc, sc);
    }
}

// Numbers below 7 are passed to portrait() as the unit class, so the button order and the class
// codes must stay the same. Anything from 7 up draws the empty slot with a plus sign.
void unitButton(cairo_t* cr, int n) {
    panel(cr, 1, 1, 64, 64, 10);
    Save s(cr);
    // The inner circle is centred 7 units above the outer one, which puts the light spot in the
    // upper part of the window.
    cairo_pattern_t* g = cairo_pattern_create_radial(33, 26, 4, 33, 33, 34);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.70, 0.48);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.36, 0.22);
    cairo_new_path(cr);
    rrect(6, 6, 54, 54, 6)(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the source pattern, so this only releases the one
    // held here; leaving it out would leak a pattern for each button.
    cairo_pattern_destroy(g);
    if (n < 7) portrait(cr, n, 6, 6, 54, 54);
    else {
        flat(cr, rrect(6, 6, 54, 54, 6), alpha(hex(0x000000), 0.35));
        line(cr, segment(26, 33, 40, 33), alpha(pal::uiBevel, 0.7), 3);
        line(cr, segment(33, 26, 33, 40), alpha(pal::uiBevel, 0.7), 3);
    }
    // Comes last because the portrait is clipped to a square and would otherwise paint over the
    // rounded border.
    line(cr, rrect(6, 6, 54, 54, 6), alpha(pal::outline, 0.85), 1.5);
}

void smokeIcon(cairo_t* cr, double cx, double cy) {
    // The first entry spells out std::tuple so that the type of the list can be deduced; the
    // others convert to it. Each holds an x offset, a y offset and a radius.
    for (auto [x, y, r] : {std::tuple{-9.0, -6.0, 6.0}, {-3.0, -12.0, 7.0}, {6.0, -9.0, 6.5}})
        iconFill(cr, circle(cx + x, cy + y, r), hex(0xd8d8d4));
    Save s(cr);
    // The puffs are already painted, so only the canister is tilted, and it overlaps them.
    cairo_translate(cr, cx + 2, cy + 6);
    cairo_rotate(cr, 0.3);
    iconFill(cr, rrect(-6, -9, 12, 18, 3), hex(0x6e7d44));
    flat(cr, rect(-6, -3, 12, 3), pal::uiYellow);
    iconFill(cr, rect(-3, -13, 6, 4), hex(0x9a9a90));
}

void syringeIcon(cairo_t* cr, double cx, double cy) {
    Save s(cr);
    cairo_translate(cr, cx, cy);
    // The syringe is drawn lying along the x axis with its needle to the right; about -45 degrees
    // turns the needle to the upper right.
    cairo_rotate(cr, -0.78);
    iconFill(cr, rrect(-12, -5, 22, 10, 2), hex(0xe8f0f0));
    flat(cr, rect(-4, -3.5, 13, 7), hex(0xe0413a));
    for (double x : {-8.0, -4.0, 0.0, 4.0}) line(cr, segment(x, -5, x, -1), hex(0x1d1f1a), 1.0);
    iconFill(cr, rect(10, -2, 5, 4), hex(0xb0b8b8));
    iconStroke(cr, segment(15, 0, 23, 0), 1.5, hex(0xd0d8d8));
    iconFill(cr, rect(-17, -7, 4, 14), hex(0xb0b8b8));
    iconFill(cr, rect(-21, -2, 5, 4), hex(0xb0b8b8));
}

void shellIcon(cairo_t* cr, double cx, double cy) {
    Save s(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.6);
    iconFill(cr,
             [](cairo_t* c) {
                 cairo_new_sub_path(c);
                 cairo_move_to(c, -6, 12);
                 cairo_line_to(c, -6, -4);
                 cairo_curve_to(c, -6, -12, 0, -17, 0, -17);
                 cairo_curve_to(c, 0, -17, 6, -12, 6, -4);
                 cairo_line_to(c, 6, 12);
                 cairo_close_path(c);
             },
             hex(0xc9a13a));
    flat(cr, rect(-6, 4, 12, 3), hex(0x6e4a20));
    iconFill(cr, rect(-7, 12, 14, 4), hex(0x9a7a30));
    // Motion lines: the shell is falling.
    for (double x : {-3.0, 3.0}) iconStroke(cr, segment(x, -22, x, -28), 1.5, pal::uiYellow);
}

// The smoke and the shell are centred 2 units lower than the syringe because their drawings reach
// further above their origin than below it. A number outside 0 to 2 gives a bare button.
void supportButton(cairo_t* cr, int n) {
    roundButton(cr, 28, 28, 26, hex(0x3a4a2a));
    if (n == 0) smokeIcon(cr, 28, 30);
    if (n == 1) syringeIcon(cr, 28, 28);
    if (n == 2) shellIcon(cr, 28, 30);
}

void pauseIcon(cairo_t* cr, double c) {
    iconFill(cr, rrect(c - 9, c - 10, 6, 20, 1.5));
    iconFill(cr, rrect(c + 3, c - 10, 6, 20, 1.5));
}

void gearIcon(cairo_t* cr, double c) {
    iconFill(cr, [=](cairo_t* cc) {
        cairo_new_sub_path(cc);
        // The 32 points are 11.25 degrees apart and come in groups of four, two at radius 14 and
        // two at 10.5, which makes eight teeth. The first line_to starts the outline, since a new
        // sub-path has no current point.
        for (int i = 0; i < 32; ++i) {
            double a = i * PI / 16;
            double r = (i % 4 < 2) ? 14 : 10.5;
            cairo_line_to(cc, c + std::cos(a + PI / 16) * r, c + std::sin(a + PI / 16) * r);
        }
        cairo_close_path(cc);
    });
    // The hub is a dark disc painted over the gear, not a hole, so it does not show the button's
    // own colour.
    flat(cr, circle(c, c, 4.5), hex(0x2e3524));
    line(cr, circle(c, c, 4.5), hex(0x1d1f1a), 1.5);
}

void arrowLeft(cairo_t* cr, double c) {
    iconFill(cr, poly({c - 13, c, c - 1, c - 12, c - 1, c - 5, c + 12, c - 5, c + 12, c + 5,
                       c - 1, c + 5, c - 1, c + 12}));
}

void crossIcon(cairo_t* cr, double c) {
    iconStroke(cr, segment(c - 9, c - 9, c + 9, c + 9), 5);
    iconStroke(cr, segment(c + 9, c - 9, c - 9, c + 9), 5);
}

void trophyIcon(cairo_t* cr, double c) {
    iconFill(cr, poly({c - 11, c - 12, c + 11, c - 12, c + 9, c - 1, c + 3, c + 4, c + 3, c + 8,
                       c + 8, c + 12, c - 8, c + 12, c - 3, c + 8, c - 3, c + 4, c - 9, c - 1}),
             pal::uiYellow);
    iconStroke(cr,
               [=](cairo_t* cc) {
                   cairo_new_sub_path(cc);
                   // The left handle runs through PI and the right one, drawn with arc_negative,
                   // through 0, so both bulge outwards. Each needs its own sub-path, or a line
                   // would join them across the cup.
                   cairo_arc(cc, c - 11, c - 6, 5, PI / 2, 1.5 * PI);
                   cairo_new_sub_path(cc);
                   cairo_arc_negative(cc, c + 11, c - 6, 5, PI / 2, -PI / 2);
               },
               2, pal::uiYellow);
}

void podiumIcon(cairo_t* cr, double c) {
    // All three steps end at c + 12; only their tops differ, with heights of 20 in the middle, 13
    // on the left and 9 on the right.
    iconFill(cr, rect(c - 4, c - 8, 8, 20));
    iconFill(cr, rect(c - 14, c - 1, 9, 13), hex(0xd0d0d0));
    iconFill(cr, rect(c + 5, c + 3, 9, 9), hex(0xd49a5a));
    flat(cr, starPath(c, c - 13, 4.5, 0.45), pal::uiYellow);
}

void infoIcon(cairo_t* cr, double c) {
    iconFill(cr, circle(c, c - 10, 3.5));
    iconFill(cr, rrect(c - 3.5, c - 4, 7, 17, 2));
}

void editorIcon(cairo_t* cr, double c, bool on) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            iconFill(cr, rect(c - 12 + i * 8, c - 12 + j * 8, 7, 7),
                     (i + j) % 2 ? hex(0x8a6a3a) : hex(0x5f9a3c));
    // The dot alone tells the two states apart. It is painted after the 3 x 3 tiles because it
    // covers the lower right one in part.
    flat(cr, circle(c + 10, c + 10, 6), on ? pal::uiGreen : pal::uiRed);
    line(cr, circle(c + 10, c + 10, 6), hex(0x1d1f1a), 2);
}

void hand(cairo_t* cr) {
    // A gloved hand pointing right, the fingertip at the right edge.
    Col glove = hex(0xf4f1e6);
    // The cuff goes first, so the glove hides its right end.
    iconFill(cr, rrect(0, 10, 20, 18, 5), hex(0x5e7a38));
    iconFill(cr,
             [](cairo_t* c) {
                 cairo_new_sub_path(c);
                 cairo_move_to(c, 16, 8);
                 cairo_line_to(c, 46, 8);
                 cairo_curve_to(c, 51, 8, 51, 15, 46, 15);
                 cairo_line_to(c, 32, 15);
                 cairo_curve_to(c, 36, 16, 36, 21, 32, 21);
                 cairo_curve_to(c, 36, 22, 36, 27, 32, 27);
                 cairo_curve_to(c, 35, 28, 34, 33, 30, 33);
                 cairo_line_to(c, 18, 33);
                 cairo_curve_to(c, 14, 33, 14, 8, 16, 8);
                 cairo_close_path(c);
             },
             glove);
    // The creases lie at y = 21 and 27, where the curves of neighbouring folded fingers meet.
    line(cr, segment(22, 21, 32, 21), hex(0x9a9890), 1.2);
    line(cr, segment(22, 27, 31, 27), hex(0x9a9890), 1.2);
    flat(cr, rrect(18, 10, 12, 4, 2), alpha(pal::white, 0.6));
}

}  // namespace

ART_MODULE(m1_hud) {
    addAnim("I_emptyItems", 8, Sheet::Menu, 66, 66, 0, 0,
            [](cairo_t* cr, int f) { unitButton(cr, f); },
            "unit buttons: 0 assault, 1 sniper, 2 grenadier, 3 armoured car, 4 anti-air, "
            "5 helicopter, 6 tank, 7 empty");
    addAnim("SupportPic", 3, Sheet::Menu, 56, 56, 0, 0,
            [](cairo_t* cr, int f) { supportButton(cr, f); },
            "support buttons: 0 smoke grenade, 1 adrenaline syringe, 2 artillery shell");
    // One row for each round button: fn paints the symbol around a centre given as a single
    // coordinate, used for both x and y. It is a plain function pointer, so a lambda in the table
    // must not capture anything.
    struct Icon {
        const char* name;
        void (*fn)(cairo_t*, double);
        const char* what;
    };
    const Icon icons[] = {
        {"btn_pause0000", pauseIcon, "pause button"},
        {"btn_set0000", gearIcon, "settings button"},
        {"btn_back0000", arrowLeft, "back button (mirrored: continue)"},
        {"btn_close0000", crossIcon, "close button"},
        {"btn_ach0000", trophyIcon, "achievements button"},
        {"btn_leader0000", podiumIcon, "leaderboard button"},
        {"btn_inf0000", infoIcon, "unit encyclopedia button"},
        {"btn_redactorOn0000", [](cairo_t* c, double m) { editorIcon(c, m, true); },
         "level editor switch, on"},
        {"btn_redactorOff0000", [](cairo_t* c, double m) { editorIcon(c, m, false); },
         "level editor switch, off"},
    };
    for (const auto& ic : icons) {
        // The callback captures its own copy of the pointer and does not depend on the local
        // table, which ends with this function.
        auto fn = ic.fn;
        addSprite(ic.name, Sheet::Menu, 56, 56, 0, 0,
                  [fn](cairo_t* cr) {
                      roundButton(cr, 28, 28, 26);
                      fn(cr, 28);
                  },
                  ic.what);
    }
    // The offset of 9, 9 puts the origin in the middle of the 18 x 18 picture, so the arrow, drawn
    // around (0, 0), can be turned in place.
    addSprite("triangle0000", Sheet::Menu, 18, 18, 9, 9,
              [](cairo_t* cr) {
                  shape(cr, poly({-6, -7, 7, 0, -6, 7}), pal::uiYellow, 1.5, 1.0, 2.0);
              },
              "progress arrow, pointing right (turned for up/down in the editor)");
    addSprite("Hand0000", Sheet::Menu, 52, 40, 0, 0, [](cairo_t* cr) { hand(cr); },
              "tutorial hand pointing right");
}
