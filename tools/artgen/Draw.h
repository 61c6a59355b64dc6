#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

// The one drawing style of the game: flat fills, a 2 px near-black outline, a darker rim on
// the side away from the light (lower right) and a thin lighter rim toward it (upper left).
// The rims are measured in device pixels, so mirrored or rotated parts keep the same light.

namespace art {

struct Col {
    double r = 0, g = 0, b = 0, a = 1;
};

Col hex(uint32_t rgb, double a = 1.0);
Col mix(Col a, Col b, double t);
Col darker(Col c, double f = 0.18);
Col lighter(Col c, double f = 0.10);
Col alpha(Col c, double a);
void setCol(cairo_t* cr, Col c);

namespace pal {
extern const Col outline;
extern const Col heroOlive, heroKhaki, heroDrab, heroDark;
extern const Col enemyCharcoal, enemyBrick, enemySand, enemyDark;
extern const Col skin, skinEnemy, gunMetal, gunDark, steel, white, black;
extern const Col jungle1, jungle2, jungle3, jungle4, earth, earthDark, skyJ1, skyJ2;
extern const Col concrete1, concrete2, concrete3, brick, asphalt, skyC1, skyC2;
extern const Col fireCore, fireOrange, fireRed, smoke;
extern const Col uiPanel, uiBevel, uiYellow, uiRed, uiGreen;
extern const Col wood, woodDark, rust;
}  // namespace pal

using PathFn = std::function<void(cairo_t*)>;

struct Look {
    double shade = 3.0;    // width of the dark rim, device px (0: none)
    double hi = 1.2;       // width of the light rim, device px (0: none)
    double outline = 2.0;  // outline width, device px (0: none)
};

// Fill a path in the game's style.
void shape(cairo_t* cr, const PathFn& path, Col fill, Look look = {});
void shape(cairo_t* cr, const PathFn& path, Col fill, double shade, double hi = 1.2,
           double outline = 2.0);
// Flat fill without rims or outline.
void flat(cairo_t* cr, const PathFn& path, Col fill);
// Stroke a path (in device px), e.g. a detail line.
void line(cairo_t* cr, const PathFn& path, Col c, double width, bool round = true);
void outlineOnly(cairo_t* cr, const PathFn& path, double width = 2.0);

// Path builders (they only append to the current path).
PathFn rect(double x, double y, double w, double h);
PathFn rrect(double x, double y, double w, double h, double r);
PathFn circle(double cx, double cy, double r);
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn poly(std::initializer_list<double> xy);
PathFn polyline(std::initializer_list<double> xy);
PathFn segment(double x1, double y1, double x2, double y2);
PathFn starPath(double cx, double cy, double r, double inner = 0.4, int points = 5,
                double rot = -1.5707963267948966);
PathFn both(PathFn a, PathFn b);

// A white five-point star in a white ring (hero vehicles).
void heroStar(cairo_t* cr, double cx, double cy, double r);
// Text as a filled path with an outline; align 0 left, 0.5 centre, 1 right; y is the baseline.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Col fill,
          double align = 0.5, double outline = 2.0, bool bold = true,
          const char* family = "DejaVu Sans");
double textWidth(cairo_t* cr, const std::string& s, double size, bool bold = true,
                 const char* family = "DejaVu Sans");

// Deterministic noise for scattered details.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uni() { return (next() & 0xffffff) / double(0x1000000); }
    double range(double a, double b) { return a + (b - a) * uni(); }
};

constexpr double PI = 3.14159265358979323846;

// Scoped cairo_save / cairo_restore.
struct Save {
    cairo_t* cr;
    explicit Save(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~Save() { cairo_restore(cr); }
};

}  // namespace art

namespace art {
// A rounded bar from (x1, y1) to (x2, y2) of radius r (a limb, a barrel).
PathFn capsule(double x1, double y1, double x2, double y2, double r);
// Knee (or elbow) of a two-bone limb from hip to foot, bending toward +x when bendSign > 0.
void solveJoint(double hx, double hy, double fx, double fy, double l1, double l2, double bendSign,
                double& jx, double& jy);
}  // namespace art

namespace art {
// Like shape(), but the outline is laid under the fill, so the parts of a compound path
// (a rifle made of stock, body and barrel) get one outline around their union.
void sticker(cairo_t* cr, const PathFn& path, Col fill, double shade = 2.0, double hi = 1.0,
             double outline = 2.0);
}  // namespace art
