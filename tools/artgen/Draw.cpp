/*
 * Paints vector shapes with cairo in one shared look. A builder such as rect or poly returns a
 * PathFn that paints nothing itself: it appends to the current path when a painter calls it. The
 * painters shape, sticker, flat and line start a new path, run the PathFn, then fill or stroke.
 * One painter may run it several times, so a PathFn must give the same path on each call. Graphics
 * state is undone by cairo_save and cairo_restore, but cairo does not save the path, hence the
 * explicit cairo_new_path calls.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Col hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
Col mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Col darker(Col c, double f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }
Col lighter(Col c, double f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}
Col alpha(Col c, double a) { return {c.r, c.g, c.b, a}; }
void setCol(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace pal {
// The palette is filled by calls to hex at startup. A global initialiser in another source file
// must not read it, since C++ leaves the order between files open; read it inside functions, as
// the kits do.
const Col outline = hex(0x1d1f1a, 0.9);
const Col heroOlive = hex(0x5e7a38), heroKhaki = hex(0xc8b27a), heroDrab = hex(0x5a6b34),
          heroDark = hex(0x3c4a24);
const Col enemyCharcoal = hex(0x3a3d44), enemyBrick = hex(0x8e3b2f), enemySand = hex(0xa49a7e),
          enemyDark = hex(0x26282d);
const Col skin = hex(0xe0ae80), skinEnemy = hex(0xd49a6a), gunMetal = hex(0x4a4d50),
          gunDark = hex(0x2c2e30), steel = hex(0x8a9096), white = hex(0xffffff),
          black = hex(0x000000);
const Col jungle1 = hex(0x2f5d2a), jungle2 = hex(0x3f7a32), jungle3 = hex(0x5f9a3c),
          jungle4 = hex(0x8fbf4a), earth = hex(0x6b4a2b), earthDark = hex(0x4a321d),
          skyJ1 = hex(0x9fd3e0), skyJ2 = hex(0xe8f4d8);
const Col concrete1 = hex(0x6e7073), concrete2 = hex(0x929491), concrete3 = hex(0xb9bbb7),
          brick = hex(0x8a5a44), asphalt = hex(0x3b3d40), skyC1 = hex(0x9aa3ad),
          skyC2 = hex(0xd9d4c8);
const Col fireCore = hex(0xfff3b0), fireOrange = hex(0xff9a2e), fireRed = hex(0xd9442a),
          smoke = hex(0x4a4440);
const Col uiPanel = hex(0x2e3524), uiBevel = hex(0x6f7d4a), uiYellow = hex(0xf2c230),
          uiRed = hex(0xc0392b), uiGreen = hex(0x4e9a2e);
const Col wood = hex(0x9a6a3a), woodDark = hex(0x6e4824), rust = hex(0x8b4a26);
}  // namespace pal

// Converts the device diagonal (d, d), towards the lower right, into user units. Translation has
// no effect on a distance. At a plain scale of 2, d = 3 gives (1.5, 1.5).
static void devVec(cairo_t* cr, double d, double& x, double& y) {
    x = d;
    y = d;
    cairo_device_to_user_distance(cr, &x, &y);
}

void shape(cairo_t* cr, const PathFn& path, Col fill, Look look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    if (look.shade <= 0 && look.hi <= 0) {
        setCol(cr, fill);
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        setCol(cr, look.hi > 0 ? lighter(fill, 0.22) : fill);
        cairo_paint(cr);
        double hx, hy;
        // The light rim is what stays uncovered: the whole clip area was painted lighter, and now
        // a copy in the base colour is laid over it, hi pixels to the lower right.
        devVec(cr, look.hi, hx, hy);
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_new_path(cr);
        path(cr);
        setCol(cr, fill);
        cairo_fill(cr);
        cairo_restore(cr);
        if (look.shade > 0) {
            double sx, sy;
            devVec(cr, look.shade, sx, sy);
            // The dark rim needs its own group, because CLEAR on the picture itself would erase
            // what is already painted. The group starts all dark, a copy shifted to the upper left
            // is cut out, and the strip left over is painted onto the shape. Popping the group
            // also undoes its operator and translation.
            cairo_push_group(cr);
            setCol(cr, darker(fill, 0.2));
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_translate(cr, -sx, -sy);
            cairo_new_path(cr);
            cairo_set_fill_rule(cr, rule);
            path(cr);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        }
    }
    // The clip must end before the outline is drawn, because half of that stroke lies outside the
    // path.
    cairo_restore(cr);
    if (look.outline > 0) outlineOnly(cr, path, look.outline);
}

void shape(cairo_t* cr, const PathFn& path, Col fill, double shade, double hi, double outline) {
    shape(cr, path, fill, Look{shade, hi, outline});
}

void flat(cairo_t* cr, const PathFn& path, Col fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setCol(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void line(cairo_t* cr, const PathFn& path, Col c, double width, bool round) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // The points are already fixed in device space, so resetting the matrix now leaves them in
    // place and makes width mean pixels at any scale. Before path(cr), it would lose the caller's
    // position and rotation.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setCol(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void outlineOnly(cairo_t* cr, const PathFn& path, double width) {
    line(cr, path, pal::outline, width, true);
}

PathFn rect(double x, double y, double w, double h) {
    return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

PathFn rrect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // A radius above half the shorter side would make the corner arcs overlap, so a 10 by 4
        // box with r = 3 gets 2.
        double rr = std::min(r, std::min(w, h) / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -PI / 2, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, PI / 2);
        cairo_arc(cr, x + rr, y + h - rr, rr, PI / 2, PI);
        cairo_arc(cr, x + rr, y + rr, rr, PI, 1.5 * PI);
        cairo_close_path(cr);
    };
}

PathFn circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        // Without a new sub-path, cairo_arc would draw a line from the previous point to the
        // circle when both joins two paths.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        cairo_close_path(cr);
    };
}

PathFn ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

PathFn poly(std::initializer_list<double> xy) {
    // The list's storage ends with the caller's expression, but the PathFn may run later, so the
    // numbers are copied. The loop ignores an odd last number.
    std::vector<double> v(xy);
    return [v](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (size_t i = 0; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
        cairo_close_path(cr);
    };
}

PathFn polyline(std::initializer_list<double> xy) {
    std::vector<double> v(xy);
    return [v](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (size_t i = 0; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
    };
}

PathFn segment(double x1, double y1, double x2, double y2) {
    return [=](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    };
}

PathFn starPath(double cx, double cy, double r, double inner, int points, double rot) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < points * 2; ++i) {
            double rr = (i % 2 == 0) ? r : r * inner;
            double a = rot + i * PI / points;
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
    };
}

PathFn both(PathFn a, PathFn b) {
    return [a, b](cairo_t* cr) {
        a(cr);
        b(cr);
    };
}

void heroStar(cairo_t* cr, double cx, double cy, double r) {
    // A white ring with a white star inside it.
    cairo_save(cr);
    // Both circles run the same way round, so the default winding rule would fill the whole disc.
    // Even-odd leaves only the band from 0.78 r to r, and flat inherits the rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    flat(cr, both(circle(cx, cy, r), circle(cx, cy, r * 0.78)), hex(0xf4f1e6));
    cairo_restore(cr);
    flat(cr, starPath(cx, cy, r * 0.74, 0.42), hex(0xf4f1e6));
    line(cr, circle(cx, cy, r + 0.3), alpha(pal::outline, 0.5), 1.0);
}

static void selectFont(cairo_t* cr, double size, bool bold, const char* family) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& s, double size, bool bold, const char* family) {
    cairo_save(cr);
    selectFont(cr, size, bold, family);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Col fill,
          double align, double outline, bool bold, const char* family) {
    cairo_save(cr);
    selectFont(cr, size, bold, family);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    cairo_move_to(cr, x - e.x_advance * align, y);
    cairo_text_path(cr, s.c_str());
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (outline > 0) {
        cairo_append_path(cr, p);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        // The fill drawn afterwards covers the inner half of the stroke, so double the width
        // leaves outline pixels around the letters.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setCol(cr, hex(0x1d1f1a));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_append_path(cr, p);
    setCol(cr, fill);
    cairo_fill(cr);
    cairo_path_destroy(p);
    cairo_restore(cr);
}

}  // namespace art

namespace art {

PathFn capsule(double x1, double y1, double x2, double y2, double r) {
    return [=](cairo_t* cr) {
        double a = std::atan2(y2 - y1, x2 - x1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x2, y2, r, a - PI / 2, a + PI / 2);
        cairo_arc(cr, x1, y1, r, a + PI / 2, a + 1.5 * PI);
        cairo_close_path(cr);
    };
}

void solveJoint(double hx, double hy, double fx, double fy, double l1, double l2, double bendSign,
                double& jx, double& jy) {
    double dx = fx - hx, dy = fy - hy;
    double d = std::sqrt(dx * dx + dy * dy);
    d = std::min(d, l1 + l2 - 0.01);
    // Keeps the divisions below finite: with hip and foot on one spot, dx and dy are 0 and the
    // joint falls on the hip.
    d = std::max(d, 0.01);
    double vx = dx / d, vy = dy / d;
    // By the law of cosines, a runs along the line from hip to foot and h is the joint's offset
    // from it. Hip (0, 0), foot (0, 20) and two bones of 11.5 give a = 10 and h = sqrt(132.25 -
    // 100) = 5.68, so bendSign 1 puts the joint at (5.68, 10).
    double a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    jx = hx + vx * a + vy * h * bendSign;
    jy = hy + vy * a - vx * h * bendSign;
}

}  // namespace art

namespace art {

void sticker(cairo_t* cr, const PathFn& path, Col fill, double shade, double hi, double outline) {
    if (outline > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_identity_matrix(cr);
        // The fill covers the inner half, so an outline of 2 gives a 3.2 pixel stroke with 1.6
        // showing outside. Inner edges of overlapping parts vanish the same way.
        cairo_set_line_width(cr, outline * 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setCol(cr, hex(0x1d1f1a, 0.92));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    shape(cr, path, fill, Look{shade, hi, 0});
}

}  // namespace art
