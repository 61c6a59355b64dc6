/*
 * Draws interface parts as stacks of simple shapes, from the outer edge inward: a bevel or backing
 * plate, a shaded face, then outlines and highlights. Sizes inside a part mostly derive from its
 * width, height or radius, so it keeps its look when resized. Shapes are path functions handed to
 * shape, flat and line, or called directly on the context where a gradient fill is needed. The
 * functions share no state, and camo draws its randomness from the seed it is given.
 */
#include "Ui.h"

#include <cmath>

namespace art {

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Col fill, Col bevel) {
    shape(cr, rrect(x, y, w, h, r), bevel, 2.5, 1.5, 2.0);
    // Bevel width: 7% of the shorter side but at least 3, so a 100 pixel side gives 7 and a 40
    // pixel side gives 3. Reducing the inner radius by the same amount keeps both corner curves
    // concentric.
    double b = std::max(3.0, std::min(w, h) * 0.07);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    Col top = lighter(fill, 0.1), bot = darker(fill, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    // Clears any path left by earlier drawing, which the fill would otherwise include.
    cairo_new_path(cr);
    rrect(x + b, y + b, w - 2 * b, h - 2 * b, std::max(1.0, r - b))(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    line(cr, rrect(x + b, y + b, w - 2 * b, h - 2 * b, std::max(1.0, r - b)),
         alpha(pal::outline, 0.7), 1.2);
    // Rivets in the corners of larger panels.
    if (w > 60 && h > 40) {
        // Rivets sit just inside the corners, at 5.5 pixels from each edge for b = 7. Panels with
        // a radius of 10 or more get none, since the rounding takes up that space.
        for (double px : {x + b * 0.5 + 2, x + w - b * 0.5 - 2})
            for (double py : {y + b * 0.5 + 2, y + h - b * 0.5 - 2})
                if (r < 10) flat(cr, circle(px, py, 1.2), darker(bevel, 0.35));
    }
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Col face) {
    shape(cr, circle(cx, cy, r), pal::uiBevel, 2.5, 1.5, 2.0);
    // The light starts at a small circle up and left of the centre. The gradient ends at 0.85 r, a
    // little beyond the 0.8 r face, so the face lies within the shading.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy,
                                                     r * 0.85);
    Col a = lighter(face, 0.18), b = darker(face, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_new_path(cr);
    circle(cx, cy, r * 0.8)(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    line(cr, circle(cx, cy, r * 0.8), alpha(pal::outline, 0.7), 1.2);
    // A glint on the bevel, upper left.
    line(cr,
         [=](cairo_t* c) {
             // Angles run clockwise on screen because y points down, so 1.05 to 1.45 PI is the
             // upper left. The new sub path prevents a line from an earlier point to the arc.
             cairo_new_sub_path(c);
             cairo_arc(c, cx, cy, r * 0.9, PI * 1.05, PI * 1.45);
         },
         alpha(pal::white, 0.45), 1.5);
}

void plateButton(cairo_t* cr, double x, double y, double w, double h, Col face,
                 const std::string& label, double size) {
    shape(cr, rrect(x, y, w, h, h * 0.3), darker(face, 0.35), 0, 0, 2.0);
    // The face leaves 2 pixels of the darker plate above and 4 below, which reads as a raised
    // button with a thicker lower lip.
    shape(cr, rrect(x + 2, y + 2, w - 4, h - 6, h * 0.26), face, 2.0, 1.5, 0);
    flat(cr, rrect(x + 5, y + 4, w - 10, (h - 6) * 0.35, h * 0.15), alpha(pal::white, 0.22));
    // The baseline goes a third of the text size below the middle, about 6 pixels at size 18, so
    // that capitals look vertically centred.
    if (!label.empty()) text(cr, label, x + w / 2, y + h / 2 + size * 0.33, size, pal::white, 0.5, 2.0);
}

void iconStroke(cairo_t* cr, const PathFn& p, double width, Col c) {
    // Three pixels wider than the coloured stroke on top, leaving a dark rim of 1.5 on each side.
    line(cr, p, hex(0x1d1f1a), width + 3);
    line(cr, p, c, width);
}

void iconFill(cairo_t* cr, const PathFn& p, Col c) {
    // The fill covers the inner half of this stroke, so 1.5 pixels of outline remain outside the
    // shape.
    line(cr, p, hex(0x1d1f1a), 3.0);
    flat(cr, p, c);
}

void camo(cairo_t* cr, double w, double h, Col base, Col a, Col b, Col c, unsigned seed) {
    flat(cr, rect(0, 0, w, h), base);
    const Col cols[3] = {a, b, c};
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer has its own seed, so its blotches do not repeat those of another layer, and
        // the same seed gives the same pattern again.
        Rng rng(seed + layer * 31);
        for (int i = 0; i < 9; ++i) {
            double x = rng.range(0, w), y = rng.range(0, h);
            double rx = rng.range(12, 28), ry = rng.range(7, 16), rot = rng.range(0, PI);
            // Every blotch is drawn nine times, shifted by whole tile sizes, so a part cut off at
            // one edge reappears at the opposite one. The random values are drawn before these
            // loops because the copies must be identical.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    Save s(cr);
                    cairo_translate(cr, x + dx * w, y + dy * h);
                    cairo_rotate(cr, rot);
                    flat(cr,
                         [=](cairo_t* cc) {
                             cairo_new_sub_path(cc);
                             for (int k = 0; k < 8; ++k) {
                                 double an = k * PI / 4;
                                 // Eight corners 45 degrees apart, with every second one pulled in
                                 // to 0.7, give a jagged blotch instead of an ellipse.
                                 double rr = (k % 2 ? 0.7 : 1.0);
                                 cairo_line_to(cc, std::cos(an) * rx * rr, std::sin(an) * ry * rr);
                             }
                             cairo_close_path(cc);
                         },
                         cols[layer]);
                }
        }
    }
}

}  // namespace art
