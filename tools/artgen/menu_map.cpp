// Campaign map: episode pictures, the three episode maps with the mission path, mission
// buttons, the lock badge and the briefing pictures.
#include <cmath>

#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace {

// Route points in map pixels (470 x 260), in mission order. routePath uses this one table for all
// three maps, so a moved point changes the jungle, city and mountain routes together, while the
// scenery drawn at fixed coordinates stays where it is.
const double kPoints[10][2] = {{58, 81},   {62, 158},  {128, 204}, {137, 108}, {215, 58},
                               {234, 175}, {285, 115}, {405, 49},  {374, 125}, {384, 201}};

// Paints from the origin of the current coordinates, so a caller that has shifted the context gets
// its sky shifted too. cairo_set_source takes its own reference to the pattern, so the one held
// here must be released after the fill or it leaks.
void sky(cairo_t* cr, double w, double h, Col top, Col bot) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The missile the jungle campaign must stop, standing on its launcher.
void missile(cairo_t* cr, double x, double base, double h) {
    // All sizes derive from h: x is the centre line, base the launcher's foot, and the nose ends
    // at base - h. With base 82 and h 66, as in briefingJungle, the nose is at y = 16 and the body
    // is about 10.6 wide.
    double w = h * 0.16;
    shape(cr, rect(x - w * 1.6, base - h * 0.18, w * 3.2, h * 0.18), hex(0x55524a), 2, 1);
    shape(cr,
          [=](cairo_t* c) {
              cairo_new_sub_path(c);
              // The body starts at 0.16 h, a little below the launcher's top at 0.18 h, so the two
              // overlap and no gap can show between them.
              cairo_move_to(c, x - w / 2, base - h * 0.16);
              cairo_line_to(c, x - w / 2, base - h * 0.8);
              // The second control point lies on the tip itself, and the next curve starts with
              // its first control point there, so the two sides meet in a point instead of a round
              // dome.
              cairo_curve_to(c, x - w / 2, base - h * 0.92, x, base - h, x, base - h);
              cairo_curve_to(c, x, base - h, x + w / 2, base - h * 0.92, x + w / 2, base - h * 0.8);
              cairo_line_to(c, x + w / 2, base - h * 0.16);
              cairo_close_path(c);
          },
          hex(0xe8e6dc), 2.5, 1.2);
    flat(cr, rect(x - w / 2, base - h * 0.5, w, h * 0.06), pal::enemyBrick);
    shape(cr, poly({x - w / 2, base - h * 0.34, x - w * 1.2, base - h * 0.18, x - w / 2,
                    base - h * 0.2}),
          pal::enemyBrick, 0, 0, 1.5);
    shape(cr, poly({x + w / 2, base - h * 0.34, x + w * 1.2, base - h * 0.18, x + w / 2,
                    base - h * 0.2}),
          pal::enemyBrick, 0, 0, 1.5);
}

void episodeJungle(cairo_t* cr, double w, double h) {
    // The last two arguments scale the backdrop with the picture height: framed passes h = 138,
    // which gives 0.46. The escaped bytes belong to the name and have to stay when it is copied.
    drawRegistered(cr, "Ba\xD1\x81k1", 0, 0, 0, h / 300.0 * 1.0, h / 300.0);
    missile(cr, w * 0.62, h * 0.86, h * 0.62);
    drawHero(cr, 0, w * 0.22, h * 0.78, 1.3);
    // The ground goes on after the figures and covers whatever hangs below 0.86 h. The missile's
    // base is at the same height, so it stands exactly on the edge.
    flat(cr, rect(0, h * 0.86, w, h * 0.14), hex(0x3f7a32));
    flat(cr, rect(0, h * 0.86, w, 3), pal::jungle4);
}

void episodeCity(cairo_t* cr, double w, double h) {
    drawRegistered(cr, "Ba\xD1\x81k2", -60, 0, 0, h / 300.0, h / 300.0);
    drawHero(cr, 6, w * 0.5, h * 0.74, 0.62);
    flat(cr, rect(0, h * 0.86, w, h * 0.14), pal::asphalt);
    flat(cr, rect(0, h * 0.86, w, 3), pal::concrete3);
}

void episodeMountains(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x8fb8d8), hex(0xdce8f0));
    // The ridge starts and ends 10 px outside the picture, which puts its side edges beyond the
    // clip set by framed. The two snow caps below repeat the peak points (0.3 w, 0.2 h) and (0.75
    // w, 0.3 h), so a moved peak needs its cap moved as well.
    shape(cr, poly({-10, h, w * 0.3, h * 0.2, w * 0.55, h * 0.6, w * 0.75, h * 0.3, w + 10, h}),
          hex(0x7a7f8a), 4, 1.5);
    flat(cr, poly({w * 0.3, h * 0.2, w * 0.38, h * 0.34, w * 0.3, h * 0.3, w * 0.23, h * 0.35}),
         pal::white);
    flat(cr, poly({w * 0.75, h * 0.3, w * 0.82, h * 0.42, w * 0.75, h * 0.4, w * 0.69, h * 0.43}),
         pal::white);
    flat(cr, rect(0, h * 0.86, w, h * 0.14), hex(0x6a6a5a));
}

// fn draws in its own coordinates from (0, 0) and gets a size 12 px smaller each way: a 150 px
// picture leaves it 138 x 138. Being a plain function pointer, it takes functions but no capturing
// lambdas.
void framed(cairo_t* cr, double w, double h, void (*fn)(cairo_t*, double, double)) {
    shape(cr, rrect(1, 1, w - 2, h - 2, 10), pal::uiBevel, 0, 0, 2);
    {
        // The picture in its own state: the clip and the shift end before the outline.
        Save s(cr);
        // cairo_save does not cover the path, so leftovers from earlier drawing would become part
        // of the clip.
        cairo_new_path(cr);
        rrect(6, 6, w - 12, h - 12, 6)(cr);
        cairo_clip(cr);
        cairo_translate(cr, 6, 6);
        fn(cr, w - 12, h - 12);
    }
    line(cr, rrect(6, 6, w - 12, h - 12, 6), pal::outline, 2);
}

// Path through the ten mission points, dashed like a route drawn on a field map.
void routePath(cairo_t* cr, Col c) {
    // Kept as one lambda because it is stroked twice, and the dark underlay and the dashed line
    // must follow the same curve.
    auto path = [](cairo_t* cc) {
        cairo_move_to(cc, kPoints[0][0], kPoints[0][1]);
        for (int i = 1; i < 10; ++i) {
            // The bend point is the middle of the leg, pushed aside in turn to one side and the
            // other so the route winds. For i = 1 the middle of (58, 81) and (62, 158) is (60,
            // 119.5), which becomes (72, 111.5).
            double mx = (kPoints[i - 1][0] + kPoints[i][0]) / 2 + (i % 2 ? 12 : -12);
            double my = (kPoints[i - 1][1] + kPoints[i][1]) / 2 + (i % 2 ? -8 : 8);
            cairo_curve_to(cc, mx, my, mx, my, kPoints[i][0], kPoints[i][1]);
        }
    };
    line(cr, path, alpha(hex(0x1d1f1a), 0.5), 6);
    // The dash pattern is part of the Cairo state. Without the save and restore it would stay set
    // for strokes that come later.
    cairo_save(cr);
    double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    line(cr, path, c, 3.5, false);
    cairo_restore(cr);
    for (int i = 0; i < 10; ++i) flat(cr, circle(kPoints[i][0], kPoints[i][1], 5), alpha(c, 0.9));
}

void mapPaper(cairo_t* cr, Col land) {
    // Covers the full map, so it has to be the first thing a map draws.
    flat(cr, rect(0, 0, 470, 260), land);
    // Grid of a field map.
    for (double x = 0; x < 470; x += 47) line(cr, segment(x, 0, x, 260), alpha(pal::white, 0.12), 1);
    // Steps of 47 and 52 divide 470 x 260 into ten columns and five rows.
    for (double y = 0; y < 260; y += 52) line(cr, segment(0, y, 470, y), alpha(pal::white, 0.12), 1);
}

void jungleMap(cairo_t* cr) {
    mapPaper(cr, hex(0x5f8a3c));
    // The fixed seed gives the same trees on each run. An extra draw from rng inside the loop
    // would move the trees that follow.
    Rng rng(13);
    // River winding down the map.
    line(cr,
         [](cairo_t* c) {
             cairo_move_to(c, 170, -5);
             cairo_curve_to(c, 150, 60, 200, 110, 170, 150);
             cairo_curve_to(c, 140, 200, 200, 230, 190, 265);
         },
         hex(0x3a7a9a), 12);
    // The same river again, thinner and lighter, which leaves the first stroke visible as banks 3
    // px wide. Both copies of the curve must be changed together. They run from y = -5 to 265 so
    // that the stroke ends lie outside the map.
    line(cr,
         [](cairo_t* c) {
             cairo_move_to(c, 170, -5);
             cairo_curve_to(c, 150, 60, 200, 110, 170, 150);
             cairo_curve_to(c, 140, 200, 200, 230, 190, 265);
         },
         hex(0x6ab0c8), 6);
    for (int i = 0; i < 70; ++i) {
        // Separate declarators are evaluated in order, x before y. As two arguments of one call
        // their order would be left to the compiler, and the layout could differ between builds.
        double x = rng.range(5, 465), y = rng.range(5, 255);
        flat(cr, circle(x, y, rng.range(5, 9)), alpha(hex(0x3f6a2a), 0.9));
        flat(cr, circle(x - 2, y - 2, 3), alpha(hex(0x7aa04a), 0.9));
    }
    // Hills, and the missile base at the last mission.
    shape(cr, poly({420, 20, 470, 10, 470, 90, 430, 80}), hex(0x8a7a4a), 2, 1);
    missile(cr, 440, 70, 50);
    // The route comes after the trees and hills, otherwise they could hide it.
    routePath(cr, hex(0xe8402a));
}

void cityMap(cairo_t* cr) {
    mapPaper(cr, hex(0x7a7c78));
    Rng rng(21);
    // 13 columns by 8 rows. Blocks are at most 30 x 26 on a grid of 38 x 34, so streets stay at
    // least 8 px wide. The last column starts at 462 and runs over the map's edge, where the clip
    // in the "Map" entry cuts it.
    for (double x = 6; x < 470; x += 38)
        for (double y = 6; y < 260; y += 34) {
            double w = 30 - rng.range(0, 6), h = 26 - rng.range(0, 6);
            Col c = rng.uni() < 0.2 ? hex(0x5a5c58) : hex(0xa8a8a0);
            flat(cr, rect(x, y, w, h), c);
            // Green replaces the grey block by painting over it. Each block takes four draws from
            // rng whatever the outcome, so changing a threshold recolours blocks without altering
            // their sizes.
            if (rng.uni() < 0.15) flat(cr, rect(x, y, w, h), hex(0x4a8a3a));
        }
    line(cr,
         [](cairo_t* c) {
             cairo_move_to(c, -5, 230);
             cairo_curve_to(c, 120, 240, 300, 20, 475, 30);
         },
         hex(0x3a6a8a), 14);
    // The presidential palace at the end of the route.
    shape(cr, rect(360, 180, 48, 34), hex(0xf4f1e6), 2, 1);
    // A whole ellipse centred on the wall's top edge, y = 180. Its x = 384 is that of the last
    // entry in kPoints, so the palace has to be moved by hand if that point moves.
    shape(cr, ellipse(384, 180, 12, 9), hex(0xe0dccc), 1, 1);
    flat(cr, rect(382, 162, 2, 12), pal::outline);
    routePath(cr, hex(0xf2c230));
}

void mountainMap(cairo_t* cr) {
    mapPaper(cr, hex(0x9a8a6a));
    // Six hills, alternately at y = 60 and y = 160, each made of four contour rings. The radii
    // shrink from 50 x 30 to 17 x 9; a sixth ring would make them negative.
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k)
            line(cr, ellipse(60 + i * 70, 60 + (i % 2) * 100, 50 - k * 11, 30 - k * 7),
                 alpha(hex(0x5a4a30), 0.6), 1.5);
    routePath(cr, hex(0xe8402a));
}

// The face carries the mission's number (laid on by the game); the state shows as a small badge
// at the lower right, so the number stays readable: a padlock (locked), nothing (open), a tick
// (complete).
void missionButton(cairo_t* cr, int state) {
    Col face = state == 0 ? hex(0x7a7c78) : (state == 1 ? pal::uiYellow : pal::uiGreen);
    // The darker disc is larger and sits 1 px lower than the face, so the rim shows 1.5 px at the
    // top and 3.5 px at the bottom, which makes the button look raised.
    shape(cr, circle(22, 22, 20), darker(face, 0.35), 0, 0, 2);
    shape(cr, circle(22, 21, 17.5), face, 2.5, 1.5, 0);
    flat(cr, ellipse(20, 12, 9, 4), alpha(pal::white, 0.3));
    if (state == 0) {
        shape(cr, circle(34, 33, 8.5), hex(0x4a4c48), 0, 0, 1.5);
        // Cairo's angles grow clockwise on screen because y points down, so PI to 2 * PI is the
        // upper half circle. The lock body drawn next covers the shackle's ends.
        iconStroke(cr, [](cairo_t* c) { cairo_arc(c, 34, 32, 3.2, PI, 2 * PI); }, 1.8,
                   hex(0xd0d0c8));
        iconFill(cr, rrect(29.5, 31.5, 9, 6.5, 1.5), hex(0xd0d0c8));
    } else if (state == 2) {
        shape(cr, circle(34, 33, 8.5), hex(0x2e6a1e), 0, 0, 1.5);
        iconStroke(cr, polyline({30, 33, 33, 36, 38.5, 29.5}), 2.5, pal::white);
    }
}

// The next mission to play: a bright ring around its button and an arrow above it pointing down
// at it. The ring's centre is the picture's pivot (32, 46).
void nextRing(cairo_t* cr) {
    const double cy = 46;
    // Four strokes build the ring: a wide glow, the yellow band, and a dark edge on each side. The
    // band covers radii 25.25 to 28.75 and the edges at 24.5 and 29.5, 1.5 px wide, just touch it.
    // The glow reaches 31, which still fits the 64 px width.
    line(cr, circle(32, cy, 27), alpha(pal::uiYellow, 0.35), 8);
    line(cr, circle(32, cy, 27), pal::uiYellow, 3.5);
    line(cr, circle(32, cy, 29.5), alpha(pal::outline, 0.8), 1.5);
    line(cr, circle(32, cy, 24.5), alpha(pal::outline, 0.8), 1.5);
    shape(cr, poly({21, 2, 43, 2, 43, 5, 32, 16, 21, 5}), pal::uiYellow, 2, 1.5, 2);
}

void lockBadge(cairo_t* cr) {
    // The shackle is drawn first: its ends at y = 20 disappear behind the body, which begins at y
    // = 18.
    iconStroke(cr, [](cairo_t* c) { cairo_arc(c, 22, 20, 10, PI, 2 * PI); }, 5, hex(0xc0c4c8));
    shape(cr, rrect(6, 18, 32, 26, 5), pal::uiYellow, 2.5, 1.5, 2.5);
    flat(cr, circle(22, 28, 3.5), hex(0x3a3020));
    flat(cr, rect(20.5, 29, 3, 8), hex(0x3a3020));
}

void briefingJungle(cairo_t* cr) {
    // The button is drawn before the clip, so its rim stays whole. The scene is then held inside
    // radius 38 of the 48, and Save ends the clip on return.
    roundButton(cr, 50, 50, 48, hex(0x3a5a2a));
    Save s(cr);
    cairo_new_path(cr);
    circle(50, 50, 38)(cr);
    cairo_clip(cr);
    sky(cr, 100, 100, pal::skyJ1, pal::skyJ2);
    flat(cr, circle(50, 110, 50), pal::jungle2);
    missile(cr, 50, 82, 66);
}

void briefingCity(cairo_t* cr) {
    roundButton(cr, 50, 50, 48, hex(0x4a4a44));
    Save s(cr);
    cairo_new_path(cr);
    circle(50, 50, 38)(cr);
    cairo_clip(cr);
    sky(cr, 100, 100, pal::skyC1, pal::skyC2);
    // A domed government building with a flag.
    shape(cr, rect(22, 50, 56, 30), hex(0xf4f1e6), 2, 1);
    // Six columns, from x = 28 to 73, each 4 px wide, so the last ends at 77, just inside the
    // wall's right edge at 78.
    for (double x = 28; x < 76; x += 9) flat(cr, rect(x, 56, 4, 22), hex(0xc8c4b4));
    shape(cr, poly({18, 52, 50, 38, 82, 52}), hex(0xe0dccc), 1.5, 1);
    shape(cr, ellipse(50, 38, 12, 10), hex(0xe8e4d4), 1.5, 1);
    line(cr, segment(50, 28, 50, 14), pal::outline, 2);
    flat(cr, poly({50, 14, 64, 17, 50, 21}), pal::uiYellow);
    flat(cr, rect(0, 80, 100, 20), pal::asphalt);
}

}  // namespace

ART_MODULE(m3_map) {
    // Frame numbers mean the same here and in "Map": 0 jungle, 1 city, 2 mountains. Keep both
    // lists in step when an episode is added or moved.
    addAnim("M_pic", 3, Sheet::Menu, 150, 150, 0, 0,
            [](cairo_t* cr, int f) {
                if (f == 0) framed(cr, 150, 150, episodeJungle);
                if (f == 1) framed(cr, 150, 150, episodeCity);
                if (f == 2) framed(cr, 150, 150, episodeMountains);
            },
            "episode pictures: 0 jungle, 1 city, 2 mountains");
    addAnim("Map", 3, Sheet::Menu, 470, 260, 0, 0,
            [](cairo_t* cr, int f) {
                Save s(cr);
                // Rivers and city blocks run over the map's edge on purpose, and this clip cuts
                // them off.
                cairo_rectangle(cr, 0, 0, 470, 260);
                cairo_clip(cr);
                if (f == 0) jungleMap(cr);
                if (f == 1) cityMap(cr);
                if (f == 2) mountainMap(cr);
                // cairo_reset_clip removes all clips, including one set by the caller, until Save
                // restores the state. The border's 2 px stroke on a rectangle from 1 to 469 then
                // covers the outermost 2 px of the picture.
                cairo_reset_clip(cr);
                line(cr, rect(1, 1, 468, 258), pal::outline, 2);
            },
            "episode maps with the route through the ten mission points");
    addAnim("btn_mission", 3, Sheet::Menu, 44, 44, 0, 0,
            [](cairo_t* cr, int f) { missionButton(cr, f); },
            "mission buttons: 0 locked, 1 open, 2 complete (the number is laid on by the game)");
    addSprite("btn_mission_next0000", Sheet::Menu, 64, 78, 32, 46, [](cairo_t* cr) {
                  // Drawing starts at the pivot (32, 46), so this shift back lets nextRing count
                  // from the picture's top left corner.
                  cairo_translate(cr, -32, -46);
                  nextRing(cr);
              },
              "marker of the next mission to play: a ring and an arrow pointing at it");
    addSprite("EpisodeLock0000", Sheet::Menu, 44, 48, 0, 0, [](cairo_t* cr) { lockBadge(cr); },
              "lock badge of a locked episode");
    addAnim("M_pics", 2, Sheet::Menu, 100, 100, 0, 0,
            [](cairo_t* cr, int f) {
                // Only two frames are registered, and any frame other than 0 draws the city.
                if (f == 0) briefingJungle(cr);
                else briefingCity(cr);
            },
            "briefing pictures: 0 the missile (jungle), 1 the capitol (city)");
}
