// Level tiles (35 x 35, top-left pivot). Edges that face open air carry the outline; seams
// between neighbours do not, and scattered details wrap around, so tiles join seamlessly.
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Registry.h"

using namespace art;

namespace {

// Side of a tile. Changing it alone does not resize the set: the sprite registrations use a
// literal 35, and several patterns have steps such as 17.5, 11.67 and 7 chosen to divide it.
constexpr double T = 35;

// Bit flags for the sides that face open air, combined with |. A value of 0 means the tile is
// enclosed and gets no outline.
enum Open { kTop = 1, kLeft = 2, kRight = 4, kBottom = 8 };

// Draws fn at the tile and at its wrapped copies, so details cross edges seamlessly.
void wrapped(cairo_t* cr, const std::function<void(cairo_t*)>& fn) {
    // Runs fn nine times, at offsets of -35, 0 and 35 on both axes. A spot of radius 4 at x 34
    // sticks out 3 px on the right, and the copy at x -1 shows that missing part on the left. For
    // this to match, fn must draw exactly the same thing on every call.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Save s(cr);
            cairo_translate(cr, dx * T, dy * T);
            fn(cr);
        }
}

// Sets a clip without saving the state, so it holds for whatever the caller draws next. Many tiles
// draw past their edges on purpose and rely on this having been called first.
void clipTile(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, T, T);
    cairo_clip(cr);
}

void edgeLines(cairo_t* cr, int open, double inset = 1) {
    if (open & kTop) line(cr, segment(0, inset, T, inset), pal::outline, 2, false);
    if (open & kBottom) line(cr, segment(0, T - inset, T, T - inset), pal::outline, 2, false);
    if (open & kLeft) line(cr, segment(inset, 0, inset, T), pal::outline, 2, false);
    if (open & kRight) line(cr, segment(T - inset, 0, T - inset, T), pal::outline, 2, false);
}

// Soil with pebbles and roots.
void soil(cairo_t* cr, unsigned seed, Col base = pal::earth) {
    flat(cr, rect(0, 0, T, T), base);
    wrapped(cr, [=](cairo_t* c) {
        // The generator must be created inside the lambda. Each of the nine copies then replays
        // the same numbers; one shared generator would scatter every copy differently and break
        // the seams.
        Rng rng(seed);
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(0, T), y = rng.range(0, T);
            flat(c, ellipse(x, y, rng.range(2, 4), rng.range(1.2, 2.2)), darker(base, 0.22));
        }
        // These draws continue the same sequence, so adding, removing or reordering a draw above
        // changes the pebbles and the root of every existing seed.
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(0, T), y = rng.range(0, T);
            shape(c, ellipse(x, y, 2.2, 1.6), hex(0x8a8070), 0.8, 0.5, 1.0);
        }
        double x = rng.range(0, T), y = rng.range(0, T);
        line(c, polyline({x, y, x + 5, y + 3, x + 9, y + 2}), darker(base, 0.35), 1.2);
    });
}

// Grass lip over the top of a tile; corner tiles round the open side.
void grassTop(cairo_t* cr, int open) {
    auto lip = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // Open sides are pulled in by 2 px, matching the body in earthTile; closed sides run to
        // the tile edge to meet the neighbour.
        double l = (open & kLeft) ? 2 : 0, r = (open & kRight) ? T - 2 : T;
        cairo_move_to(c, l, 10);
        cairo_line_to(c, l, 3);
        cairo_line_to(c, r, 3);
        cairo_line_to(c, r, 10);
        // Walks from right to left in steps of 5, alternating the fringe between y 14 and 12: x 35
        // gives 7 % 2 = 1 and so 14, x 30 gives 12. Both ends return to y 10, so the lips of
        // neighbouring tiles meet at the same height.
        for (double x = r; x > l; x -= 5) cairo_line_to(c, x - 2.5, 12 + ((int(x) / 5) % 2) * 2);
        cairo_line_to(c, l, 10);
        cairo_close_path(c);
    };
    flat(cr, lip, pal::jungle3);
    flat(cr, rect((open & kLeft) ? 2 : 0, 3, T, 3), pal::jungle4);
    // Five blades 7 px apart from x 3 to 31. The next tile's first blade falls at 38, so the
    // spacing carries on over the seam.
    for (double x = 3; x < T; x += 7) flat(cr, poly({x, 4, x + 2, 0.5, x + 3, 4}), pal::jungle4);
    line(cr, segment((open & kLeft) ? 2 : 0, 3, (open & kRight) ? T - 2 : T, 3), pal::outline, 2,
         false);
}

// Builds the ground shape, clips to it, paints soil, shading and grass inside, then lifts the clip
// and strokes the open sides. The top line comes from grassTop, which is why the outline below
// leaves it out.
void earthTile(cairo_t* cr, int open, unsigned seed, bool grass) {
    Save s(cr);
    auto body = [=](cairo_t* c) {
        double l = (open & kLeft) ? 2 : 0, r = (open & kRight) ? T - 2 : T;
        // With grass the body starts at y 3, level with the upper edge of the lip. An open bottom
        // ends at T - 4 = 31, leaving room for the hanging roots.
        double t = grass ? 3 : ((open & kTop) ? 2 : 0), b = (open & kBottom) ? T - 4 : T;
        double rr = 6;
        cairo_new_sub_path(c);
        // A corner is rounded only when both of its sides are open; otherwise the path runs into
        // the square corner so that it joins the neighbour.
        cairo_move_to(c, l + ((open & kLeft) && (open & kTop) ? rr : 0), t);
        cairo_line_to(c, r - ((open & kRight) && (open & kTop) ? rr : 0), t);
        if ((open & kRight) && (open & kTop)) cairo_arc(c, r - rr, t + rr, rr, -PI / 2, 0);
        cairo_line_to(c, r, b);
        cairo_line_to(c, l, b);
        // For a grassy top-left tile the arc is centred on (8, 9) and ends at (8, 3), the point
        // where the path began.
        if ((open & kLeft) && (open & kTop)) cairo_arc(c, l + rr, t + rr, rr, PI, 1.5 * PI);
        cairo_close_path(c);
    };
    // Drops any path left over from earlier drawing, which would otherwise become part of the
    // clip.
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    soil(cr, seed);
    // Shading is drawn while the body clip is active, so on an open right side only x 29 to 33 of
    // this strip shows, and it follows the rounded corner.
    if (open & kRight) flat(cr, rect(T - 6, 0, 6, T), alpha(pal::earthDark, 0.6));
    if (open & kBottom) {
        flat(cr, rect(0, T - 8, T, 8), alpha(pal::earthDark, 0.6));
    }
    if (grass) grassTop(cr, open);
    // A stroke is centred on its path, so with the body clip still set the outer half of the
    // outline would be cut away.
    cairo_reset_clip(cr);
    outlineOnly(cr, [=](cairo_t* c) {
        // These bounds repeat those in the body lambda above and must stay equal to them, or the
        // outline will leave the edge of the soil.
        double l = (open & kLeft) ? 2 : 0, r = (open & kRight) ? T - 2 : T;
        double b = (open & kBottom) ? T - 4 : T;
        if (open & kLeft) {
            cairo_move_to(c, l, grass ? 8 : 0);
            cairo_line_to(c, l, b);
        }
        if (open & kRight) {
            cairo_move_to(c, r, grass ? 8 : 0);
            cairo_line_to(c, r, b);
        }
        if (open & kBottom) {
            cairo_move_to(c, l, b);
            cairo_line_to(c, r, b);
        }
    });
    // The roots start at T - 4, the same height as the lowered bottom edge, so the two have to be
    // changed together.
    if (open & kBottom) {
        // Roots hanging under the platform.
        for (double x : {7.0, 19.0, 29.0})
            line(cr, polyline({x, T - 4, x + 1, T - 1, x - 1, T + 1}), pal::earthDark, 1.5);
    }
}

void woodCrate(cairo_t* cr, Col c) {
    shape(cr, rect(1, 1, T - 2, T - 2), c, 3, 1.2);
    shape(cr, rect(5, 5, T - 10, T - 10), darker(c, 0.1), 0, 0, 1.5);
    // The wide dark stroke goes first and the narrower light one over it, which leaves a dark rim
    // of 0.75 px along both sides of the brace.
    line(cr, segment(6, 6, T - 6, T - 6), darker(c, 0.35), 3.0, false);
    line(cr, segment(6, 6, T - 6, T - 6), lighter(c, 0.1), 1.5, false);
    for (double x : {3.0, T - 3}) {
        for (double y : {3.0, T - 3}) flat(cr, circle(x, y, 1.1), hex(0x3a2a1a));
    }
}

void stoneBricks(cairo_t* cr, Col c, unsigned seed, int open) {
    flat(cr, rect(0, 0, T, T), c);
    for (int r = 0; r < 3; ++r) {
        double y = r * 11.67;
        for (int k = -1; k < 3; ++k) {
            // Two stones span a tile and odd rows shift by half a stone. Starting at k = -1 fills
            // the gap this opens on the left: in row 1 that stone starts at -8.75, exactly 35 px
            // before the one at 26.25, so the cut halves complete each other across the seam.
            double x = k * 17.5 + (r % 2) * 8.75;
            shape(cr, rrect(x + 0.8, y + 0.8, 16, 10, 2.5), mix(c, hex(0x9a9a90), (k + r) % 2 * 0.15),
                  1.8, 0.8, 1.2);
        }
    }
    // A seed of 0 switches the green spots off, as the grass-topped stone tile does.
    if (seed) {
        Rng rng(seed);
        for (int i = 0; i < 4; ++i)
            flat(cr, circle(rng.range(2, 33), rng.range(2, 33), rng.range(2, 4)),
                 alpha(pal::jungle3, 0.8));
    }
    edgeLines(cr, open);
}

void registerJungle() {
    struct J {
        // The code forms the sprite's name and is also what addTile receives. Jungle and city
        // tiles share the J_tiles name, so codes must be unique over both tables: 1 to 16 here, 17
        // to 34 for the city, 0 for the empty cell.
        int code;
        const char* kind;
        std::function<void(cairo_t*)> fn;
    };
    const J tiles[] = {
        {1, "top", [](cairo_t* c) { earthTile(c, kTop, 1, true); }},
        {2, "top-left", [](cairo_t* c) { earthTile(c, kTop | kLeft, 2, true); }},
        {3, "top-right", [](cairo_t* c) { earthTile(c, kTop | kRight, 3, true); }},
        {4, "middle", [](cairo_t* c) { earthTile(c, 0, 4, false); }},
        {5, "edge-left", [](cairo_t* c) { earthTile(c, kLeft, 5, false); }},
        {6, "edge-right", [](cairo_t* c) { earthTile(c, kRight, 6, false); }},
        {7, "bottom", [](cairo_t* c) { earthTile(c, kBottom, 7, false); }},
        {8, "block", [](cairo_t* c) { earthTile(c, kTop | kLeft | kRight | kBottom, 8, true); }},
        {9, "crate", [](cairo_t* c) { woodCrate(c, pal::wood); }},
        {10, "platform",
         [](cairo_t* c) {
             for (double x : {5.0, 27.0}) shape(c, rect(x, 10, 4, 25), pal::woodDark, 1, 0.5, 1.5);
             // Wider than the tile by 2 px on both sides, so the plank's side outlines fall
             // outside and are clipped off; a row of platforms then reads as one long plank. Other
             // platforms and ledges here use the same trick.
             shape(c, rect(-2, 2, T + 4, 9), pal::wood, 2, 1);
             for (double x : {11.0, 23.0}) line(c, segment(x, 3, x, 10), pal::woodDark, 1.2);
             line(c, segment(0, 2, T, 2), pal::outline, 2, false);
         }},
        {11, "block", [](cairo_t* c) { stoneBricks(c, hex(0x7e7f72), 11, kTop | kLeft | kRight | kBottom); }},
        {12, "top",
         [](cairo_t* c) {
             // No open sides are passed, because grassTop draws the top outline itself, over the
             // lip.
             stoneBricks(c, hex(0x7e7f72), 0, 0);
             grassTop(c, kTop);
         }},
        {13, "middle", [](cairo_t* c) { stoneBricks(c, hex(0x74756a), 13, 0); }},
        {14, "wall",
         [](cairo_t* c) {
             flat(c, rect(0, 0, T, T), hex(0x6a5a2a));
             // Five columns of 7 px fill the 35 px. The joint line drops 3 px per column, from y
             // 12 to 24, so the joints do not form one straight row.
             for (int i = 0; i < 5; ++i) {
                 double x = i * 7;
                 shape(c, rect(x + 0.5, -2, 6, T + 4), mix(hex(0xb8a050), hex(0x9a8a40), i % 2), 1.5,
                       0.8, 1.2);
                 line(c, segment(x + 0.5, 12 + i * 3, x + 6.5, 12 + i * 3), hex(0x5a4a20), 1.2);
             }
         }},
        {15, "block",
         [](cairo_t* c) {
             for (int r = 0; r < 3; ++r)
                 for (int k = -1; k < 3; ++k)
                     shape(c, rrect(k * 17.5 + (r % 2) * 8.75, r * 11.6 + 0.5, 17.5, 11, 4.5),
                           mix(hex(0xc2ae7c), hex(0xa8945e), (k + r) % 2), 1.5, 0.8, 1.5);
         }},
        {16, "platform",
         [](cairo_t* c) {
             shape(c, rrect(-3, 3, T + 6, 14, 7), hex(0x7a5230), 2.5, 1.2);
             for (double x : {6.0, 20.0, 30.0})
                 line(c, segment(x, 6, x + 4, 6), alpha(hex(0x4a301a), 0.8), 1.2);
             shape(c, ellipse(T - 2, 10, 3, 6), hex(0xb08050), 0.8, 0.5, 1.2);
         }},
    };
    for (const auto& t : tiles) {
        // Copies the function out of the local table so that the drawing lambda owns it.
        auto fn = t.fn;
        addSprite(frameName("J_tiles", t.code), Sheet::Art, 35, 35, 0, 0,
                  [fn](cairo_t* cr) {
                      clipTile(cr);
                      fn(cr);
                  },
                  std::string("jungle tile: ") + t.kind);
        // The second value tells the sets apart: 1 for jungle, 2 for city and 0 for the empty
        // cell.
        addTile({t.code, 1, t.kind});
    }
}

void concrete(cairo_t* cr, Col c, unsigned seed) {
    flat(cr, rect(0, 0, T, T), c);
    wrapped(cr, [=](cairo_t* cc) {
        // Seeded inside the lambda for the same reason as in soil: all wrapped copies must be
        // identical.
        Rng rng(seed);
        for (int i = 0; i < 6; ++i)
            flat(cc, circle(rng.range(0, T), rng.range(0, T), rng.range(0.6, 1.4)),
                 darker(c, 0.25));
        double x = rng.range(0, T), y = rng.range(0, T);
        line(cc, polyline({x, y, x + 4, y + 5, x + 3, y + 10}), alpha(darker(c, 0.4), 0.8), 1.0);
    });
    // Only the bottom and right sides get a joint line. The neighbours supply the other two, so
    // each joint is drawn once and does not double in width.
    line(cr, segment(0, T - 0.5, T, T - 0.5), alpha(darker(c, 0.3), 0.6), 1.0, false);
    line(cr, segment(T - 0.5, 0, T - 0.5, T), alpha(darker(c, 0.3), 0.6), 1.0, false);
}

void bricks(cairo_t* cr, int open) {
    flat(cr, rect(0, 0, T, T), hex(0x6a4434));
    for (int r = 0; r < 5; ++r)
        for (int k = -1; k < 4; ++k) {
            // Five rows of 7 px and three bricks of 11.67 px fill the tile. Odd rows shift by
            // about half a brick, and k starts at -1 to cover the left edge. The base colour shows
            // through the gaps as mortar.
            double x = k * 11.67 + (r % 2) * 5.8, y = r * 7;
            flat(cr, rect(x + 0.7, y + 0.7, 10.3, 5.6),
                 mix(pal::brick, hex(0x9a6a50), ((k * 7 + r * 3) % 5) / 5.0));
            flat(cr, rect(x + 0.7, y + 0.7, 10.3, 1.2), alpha(lighter(pal::brick, 0.25), 0.7));
        }
    edgeLines(cr, open);
}

void steelPlate(cairo_t* cr, int open) {
    shape(cr, rect(0, 0, T, T), hex(0x6d7378), 2.5, 1.2, 0);
    line(cr, rect(3, 3, T - 6, T - 6), alpha(pal::outline, 0.35), 1.0);
    for (double x : {5.5, T - 5.5})
        for (double y : {5.5, T - 5.5}) shape(cr, circle(x, y, 1.6), hex(0x8e959a), 0, 0, 1.0);
    line(cr, segment(8, 26, 27, 9), alpha(pal::white, 0.15), 3);
    // Edge lines come last so that the plate's shading and highlight cannot cover the outline.
    edgeLines(cr, open);
}

void registerCity() {
    struct C {
        int code;
        const char* kind;
        std::function<void(cairo_t*)> fn;
    };
    // Returns a drawing function for the given open sides. Both values are captured by copy, since
    // the parameters are gone by the time the tile is drawn.
    auto slab = [](int open, unsigned seed) {
        return [open, seed](cairo_t* c) {
            concrete(c, pal::concrete2, seed);
            if (open & kTop) {
                shape(c, rect(-2, 1, T + 4, 7), pal::concrete3, 1.5, 1.0, 0);
                line(c, segment(0, 8, T, 8), alpha(pal::outline, 0.6), 1.2, false);
            }
            if (open & kLeft) flat(c, rect(0, 0, 4, T), lighter(pal::concrete2, 0.15));
            if (open & kRight) flat(c, rect(T - 5, 0, 5, T), darker(pal::concrete2, 0.2));
            edgeLines(c, open);
        };
    };
    const C tiles[] = {
        {17, "top", slab(kTop, 17)},
        {18, "top-left", slab(kTop | kLeft, 18)},
        {19, "top-right", slab(kTop | kRight, 19)},
        {20, "middle", slab(0, 20)},
        {21, "middle", [](cairo_t* c) { bricks(c, 0); }},
        {22, "top",
         [](cairo_t* c) {
             // The ledge would cover a top line drawn by bricks, so none is requested here and the
             // same line is stroked after the ledge.
             bricks(c, 0);
             shape(c, rect(-2, 1, T + 4, 7), pal::concrete3, 1.5, 1.0, 0);
             line(c, segment(0, 1, T, 1), pal::outline, 2, false);
             line(c, segment(0, 8, T, 8), alpha(pal::outline, 0.6), 1.2, false);
         }},
        {23, "block", [](cairo_t* c) { steelPlate(c, kTop | kLeft | kRight | kBottom); }},
        {24, "platform",
         [](cairo_t* c) {
             Col g = hex(0x8a4a2a);
             shape(c, rect(-2, 2, T + 4, 5), g, 1.5, 1.0);
             shape(c, rect(-2, 20, T + 4, 5), g, 1.5, 1.0);
             shape(c, rect(-2, 6, T + 4, 15), darker(g, 0.25), 0, 0, 0);
             // The zigzag starts and ends at y 7 on the two tile edges, so the lattice runs on
             // unbroken through a row of girders.
             line(c, polyline({0, 7, 8.75, 20, 17.5, 7, 26.25, 20, 35, 7}), g, 3.0, false);
             for (double x : {4.0, 13.0, 22.0, 31.0}) flat(c, circle(x, 4.5, 0.9), hex(0x3a2010));
             line(c, segment(0, 2, T, 2), pal::outline, 2, false);
             line(c, segment(0, 25, T, 25), pal::outline, 2, false);
         }},
        {25, "top",
         [](cairo_t* c) {
             {
                 // Keeps the concrete below y 12, so the area above the rubble stays transparent.
                 // The clip ends with this block, because the rubble rises above that line; its
                 // lower part, down to y 16, hides the straight cut.
                 Save s(c);
                 cairo_rectangle(c, 0, 12, T, T - 12);
                 cairo_clip(c);
                 concrete(c, hex(0x7e7f7c), 25);
             }
             shape(c, poly({-2, 12, 4, 6, 10, 9, 15, 3, 22, 8, 28, 4, 37, 10, 37, 16, -2, 16}),
                   hex(0x8e8e88), 1.5, 1.0);
             shape(c, poly({6, 10, 12, 6, 16, 11}), pal::brick, 0, 0, 1.2);
             line(c, polyline({24, 8, 27, 0, 30, -2}), hex(0x4a3020), 1.5);
         }},
        {26, "middle",
         [](cairo_t* c) {
             concrete(c, hex(0x7e7f7c), 26);
             Rng rng(26);
             for (int i = 0; i < 5; ++i) {
                 // Pieces reach at most 4 px from their centre, so centres between 4 and 31 keep
                 // them inside the tile and no wrapping is needed.
                 double x = rng.range(4, 31), y = rng.range(4, 31);
                 shape(c, poly({x - 4, y + 2, x - 2, y - 3, x + 3, y - 3, x + 4, y + 2}),
                       i % 2 ? pal::brick : pal::concrete3, 0.8, 0.5, 1.0);
             }
         }},
        {27, "wall",
         [](cairo_t* c) {
             concrete(c, hex(0xa49e90), 27);
             shape(c, rect(8, 7, 19, 20), hex(0x1e2430), 0, 0, 2.0);
             flat(c, rect(10, 9, 7, 7), hex(0x3a4a5a));
             // The window bars use the wall's own colour and are drawn over the glass, splitting
             // it into four panes.
             line(c, segment(17.5, 7, 17.5, 27), hex(0xa49e90), 1.5);
             line(c, segment(8, 17, 27, 17), hex(0xa49e90), 1.5);
             shape(c, rect(6, 26, 23, 3), pal::concrete3, 0, 0, 1.2);
         }},
        {28, "block",
         [](cairo_t* c) {
             shape(c, rect(1, 1, T - 2, T - 2), pal::concrete2, 3, 1.2);
             line(c, polyline({8, 1, 13, 12, 10, 20, 16, 34}), alpha(pal::outline, 0.7), 1.2);
             // Starts at (13, 12), a point on the first crack, so the two read as one crack that
             // forks.
             line(c, polyline({13, 12, 24, 15, 34, 11}), alpha(pal::outline, 0.7), 1.0);
         }},
        {29, "wall",
         [](cairo_t* c) {
             Col k = hex(0x2f6a8a);
             flat(c, rect(0, 0, T, T), k);
             // Seven ribs at a 5 px pitch fill the width evenly, so the ribbing continues into the
             // next tile. The dark bands drawn afterwards cover the rib ends at top and bottom.
             for (double x = 0; x < T; x += 5)
                 flat(c, rect(x + 1, 2, 2.5, T - 4), lighter(k, 0.15));
             flat(c, rect(0, 0, T, 3), darker(k, 0.3));
             flat(c, rect(0, T - 3, T, 3), darker(k, 0.3));
         }},
        {30, "crate",
         [](cairo_t* c) {
             shape(c, rect(1, 1, T - 2, T - 2), hex(0x55603a), 3, 1.2);
             line(c, rect(5, 5, T - 10, T - 10), alpha(pal::outline, 0.5), 1.2);
             flat(c, rect(9, 14, 17, 7), hex(0xd8c890));
             line(c, segment(11, 17.5, 24, 17.5), hex(0x3a3a2a), 1.2);
         }},
        {31, "platform",
         [](cairo_t* c) {
             shape(c, rect(-2, 2, T + 4, 6), hex(0x6d7378), 1.2, 0.8);
             for (double x = 1; x < T; x += 4) line(c, segment(x, 3, x, 7), hex(0x3a3e42), 1.0);
             for (double x : {4.0, 30.0}) shape(c, rect(x, 8, 3, 27), hex(0x55595e), 0.8, 0.5, 1.2);
             line(c, segment(0, 2, T, 2), pal::outline, 2, false);
             line(c, segment(0, 8, T, 8), pal::outline, 1.5, false);
         }},
        {32, "block",
         [](cairo_t* c) {
             // The tapered shape does not fill the square, so the corners beside it stay
             // transparent.
             shape(c, poly({4, T, 9, 22, 12, 4, 23, 4, 26, 22, 31, T}), pal::concrete3, 3, 1.2);
             flat(c, rect(10, 12, 15, 3), hex(0xd9a42a));
             flat(c, rect(9, 18, 17, 3), hex(0xd9a42a));
         }},
        {33, "edge-left",
         [](cairo_t* c) {
             bricks(c, 0);
             // The strip covers the outermost bricks, so the outline is left out of the bricks
             // call and drawn after the strip.
             flat(c, rect(0, 0, 5, T), hex(0x5a382a));
             edgeLines(c, kLeft);
         }},
        {34, "edge-right",
         [](cairo_t* c) {
             bricks(c, 0);
             flat(c, rect(T - 5, 0, 5, T), hex(0x4a2e22));
             edgeLines(c, kRight);
         }},
    };
    for (const auto& t : tiles) {
        auto fn = t.fn;
        addSprite(frameName("J_tiles", t.code), Sheet::Art, 35, 35, 0, 0,
                  [fn](cairo_t* cr) {
                      // The clip must be set before the tile is drawn, as the ledges and girders
                      // overshoot the sides.
                      clipTile(cr);
                      fn(cr);
                  },
                  std::string("city tile: ") + t.kind);
        addTile({t.code, 2, t.kind});
    }
}

}  // namespace

ART_MODULE(a6_tiles) {
    addSprite("J_tiles0000", Sheet::Art, 35, 35, 0, 0,
              [](cairo_t* cr) {
                  flat(cr, rect(0, 0, T, T), alpha(pal::white, 0.06));
                  // The half-pixel inset places the 1 px line exactly on the outermost row and
                  // column of pixels.
                  line(cr, rect(0.5, 0.5, T - 1, T - 1), alpha(pal::white, 0.45), 1.0, false);
              },
              "editor: empty cell");
    addTile({0, 0, "empty"});
    registerJungle();
    registerCity();
}
