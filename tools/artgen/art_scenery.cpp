// Scenery objects: jungle set (codes 1-14) and city set (15-28). Each picture is 35k + 5 tall
// and stands on its bottom edge (the last 5 px sink into the ground strip).
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Registry.h"
#include "Vehicles.h"

using namespace art;

namespace {

// One scenery entry. rows counts 35 px steps of height and w is the width in pixels. fn draws into
// a box from 0,0 to w,h, where h is 35 * rows + 5, so 6 rows give 215. The same fn serves the
// sprite and the palette icon.
struct Obj {
    int code, rows, w;
    const char* what;
    // A std::function lets plain functions share the table with lambdas that fix an extra argument
    // such as a colour or a flag.
    std::function<void(cairo_t*, double w, double h)> fn;
};

void leafBlob(cairo_t* cr, double x, double y, double r, Col c) {
    shape(cr, circle(x, y, r), c, 3.0, 1.5, 2.0);
}

// The trunk stands centred on bx and leans right, so its top is centred on bx + 15. The bark rings
// and the crown below both rely on that offset of 15.
void palmTree(cairo_t* cr, double w, double h) {
    double bx = w * 0.45, top = 30;
    auto trunk = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, bx - 7, h);
        cairo_curve_to(c, bx - 6, h * 0.6, bx + 4, h * 0.35, bx + 12, top);
        cairo_line_to(c, bx + 18, top + 2);
        cairo_curve_to(c, bx + 12, h * 0.35, bx + 6, h * 0.6, bx + 7, h);
        cairo_close_path(c);
    };
    shape(cr, trunk, hex(0x8a6a3e), 3.0, 1.2);
    for (double y = top + 14; y < h - 6; y += 11) {
        double t = (y - top) / (h - top);
        double cx = bx + 15 - t * 15;
        line(cr, segment(cx - 7, y, cx + 7, y - 3), alpha(hex(0x5a4426), 0.8), 1.5);
    }
    double cx = bx + 15, cy = top;
    for (int i = 0; i < 7; ++i) {
        double a = -PI / 2 + (i - 3) * 0.5;
        // The middle frond is 46 long and the outer ones 37. The 20 added to ey below makes them
        // hang: the outermost tips end about 19 px under the crown, the middle one about 5 px
        // above it.
        double len = 46 - std::abs(i - 3) * 3;
        double ex = cx + std::cos(a) * len * 1.1, ey = cy + std::sin(a) * len * 0.55 + 20;
        auto frond = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, cx, cy);
            cairo_curve_to(c, cx + std::cos(a) * len * 0.5, cy - 14, ex, ey - 10, ex, ey);
            // The return curve ends 5 px below the start, which gives the frond its thickness at
            // the crown.
            cairo_curve_to(c, ex - std::cos(a) * 10, ey - 2, cx + std::cos(a) * len * 0.4, cy - 2,
                           cx, cy + 5);
            cairo_close_path(c);
        };
        shape(cr, frond, i % 2 ? pal::jungle2 : pal::jungle3, 2.5, 1.2);
    }
    // The nuts go on after the fronds so that they cover the point where the fronds meet.
    for (int i = 0; i < 3; ++i) shape(cr, circle(cx - 4 + i * 5, cy + 6, 4), hex(0x6a4a22), 1, 0.8, 1.5);
}

void broadTree(cairo_t* cr, double w, double h) {
    double bx = w / 2;
    shape(cr, poly({bx - 9, h, bx - 6, h * 0.45, bx + 6, h * 0.45, bx + 10, h}), hex(0x6e4e30),
          3.0, 1.2);
    shape(cr, poly({bx - 10, h, bx - 18, h - 2, bx - 6, h - 14}), hex(0x6e4e30), 1.5, 0.8);
    shape(cr, poly({bx + 9, h, bx + 18, h - 1, bx + 6, h - 16}), hex(0x6e4e30), 1.5, 0.8);
    // The branch is stroked twice along one path: 6 wide in the outline colour, then 3.5 wide in
    // wood, leaving a 1.25 px rim on each side. Both calls need the same points. Several drawings
    // below use the same method.
    line(cr, polyline({bx, h * 0.55, bx - 26, h * 0.42}), pal::outline, 6);
    line(cr, polyline({bx, h * 0.55, bx - 26, h * 0.42}), hex(0x6e4e30), 3.5);
    // Each entry is an x offset in pixels from the centre, a height as a fraction of h, and a
    // radius in pixels. At 140 by 180 the first gives a circle at 32,72 with radius 28. Offsets
    // and radii don't scale with w, so a narrower picture would cut the crown off.
    const double blobs[][3] = {{-38, 0.40, 28}, {36, 0.38, 30}, {-10, 0.22, 36},
                               {20, 0.2, 30},   {-30, 0.2, 24}, {0, 0.42, 32}};
    for (auto& b : blobs) leafBlob(cr, bx + b[0], h * b[1], b[2], pal::jungle2);
    // The highlights need a pass of their own, since drawn together with the blobs they would be
    // partly covered by the next blob.
    for (auto& b : blobs) flat(cr, circle(bx + b[0] - 6, h * b[1] - 8, b[2] * 0.45), pal::jungle3);
    Rng rng(4);
    for (int i = 0; i < 10; ++i)
        flat(cr, circle(bx + rng.range(-55, 55), h * rng.range(0.1, 0.5), 2.5), pal::jungle4);
}

// The side blobs sit as far above the bottom edge as their radius, so they just touch it: with h =
// 40 the left one is centred at 23.2 with radius 16.8. The main blob comes after them and hides
// where they meet.
void bush(cairo_t* cr, double w, double h, Col c) {
    leafBlob(cr, w * 0.3, h - h * 0.42, h * 0.42, darker(c, 0.1));
    leafBlob(cr, w * 0.68, h - h * 0.40, h * 0.40, darker(c, 0.05));
    leafBlob(cr, w * 0.5, h - h * 0.58, h * 0.5, c);
    flat(cr, circle(w * 0.44, h - h * 0.78, h * 0.18), lighter(c, 0.15));
}

void fern(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 7; ++i) {
        // Seven leaves spread from the middle of the bottom edge in steps of 0.34 radians, up to
        // 1.02 to either side of upright. Their tips lie on a circle of radius 0.95 h around that
        // point.
        double a = -PI / 2 + (i - 3) * 0.34;
        double ex = w / 2 + std::cos(a) * h * 0.95, ey = h + std::sin(a) * h * 0.95;
        auto leaf = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, w / 2 - 3, h);
            cairo_curve_to(c, w / 2 + std::cos(a) * h * 0.3 - 6, h - h * 0.5, ex - 6, ey + 6, ex,
                           ey);
            cairo_curve_to(c, ex + 6, ey + 8, w / 2 + std::cos(a) * h * 0.3 + 6, h - h * 0.4,
                           w / 2 + 3, h);
            cairo_close_path(c);
        };
        shape(cr, leaf, i % 2 ? pal::jungle2 : pal::jungle3, 2, 1);
    }
}

// Corners mix small pixel margins with fractions of w and h, so one outline serves both the 50 by
// 40 rock and the 90 by 75 boulder.
void rock(cairo_t* cr, double w, double h, bool moss) {
    shape(cr, poly({2, h, 4, h * 0.45, w * 0.3, 3, w * 0.7, h * 0.12, w - 3, h * 0.5, w - 2, h}),
          hex(0x8a8a80), 4.0, 1.5);
    line(cr, polyline({w * 0.3, 6, w * 0.42, h * 0.5, w * 0.38, h - 4}), alpha(pal::outline, 0.4),
         1.2);
    if (moss) {
        flat(cr, ellipse(w * 0.42, h * 0.16, w * 0.2, 5), pal::jungle3);
        flat(cr, ellipse(w * 0.7, h * 0.24, w * 0.12, 4), pal::jungle4);
    }
}

void crateStack(cairo_t* cr, double w, double h, Col c) {
    auto crate = [&](double x, double y, double s) {
        shape(cr, rect(x, y, s, s), c, 3, 1.2);
        line(cr, rect(x + 4, y + 4, s - 8, s - 8), alpha(pal::outline, 0.5), 1.2);
        line(cr, segment(x + 4, y + 4, x + s - 4, y + s - 4), darker(c, 0.3), 2);
    };
    // With w = 72 the lower crates fill x from 1 to 36 and from 36 to 71, so they just meet. The
    // third is 34 tall from h - 70 and so rests on their tops at h - 36. Another width would open
    // a gap or make them overlap.
    crate(1, h - 36, 35);
    crate(w - 36, h - 36, 35);
    crate(w / 2 - 17, h - 70, 34);
}

void barrels(cairo_t* cr, double w, double h, Col c) {
    for (int i = 0; i < 2; ++i) {
        // With w = 50 the drums start at 2 and 26 and are 21 wide, leaving 3 px between them. The
        // yellow label is w / 2 - 16 wide, so w has to stay above 32.
        double x = 2 + i * (w / 2 - 1);
        shape(cr, rrect(x, h - 38, w / 2 - 4, 38, 3), c, 3, 1.2);
        for (double y : {h - 30.0, h - 12.0})
            line(cr, segment(x + 1, y, x + w / 2 - 5, y), darker(c, 0.35), 2, false);
        flat(cr, rect(x + 6, h - 24, w / 2 - 16, 6), alpha(pal::uiYellow, 0.85));
    }
}

void sandbagWall(cairo_t* cr, double w, double h) {
    Col s = hex(0xb9a574);
    int rows = 3;
    for (int r = 0; r < rows; ++r) {
        // Layers are built from the bottom up, 11 px apart with bags 12 tall, so each layer
        // overlaps the one under it by a pixel.
        double y = h - 12 - r * 11;
        // Odd layers start 8 px further right and r * 3 shifts each layer again, so the first bags
        // start at -4, 7 and 2 and the joints don't line up. Bags are 17 wide in steps of 16,
        // which closes the gaps between them.
        for (double x = (r % 2) * 8 - 4; x < w - 4; x += 16)
            shape(cr, rrect(x + r * 3, y, 17, 12, 5), r % 2 ? s : darker(s, 0.06), 1.5, 0.8);
    }
}

void stiltHut(cairo_t* cr, double w, double h) {
    Col wood = pal::wood;
    for (double x : {14.0, w - 20})
        shape(cr, rect(x, h * 0.55, 6, h * 0.45), pal::woodDark, 1.5, 0.8);
    shape(cr, rect(6, h * 0.5, w - 12, 8), pal::woodDark, 1.5, 0.8);
    shape(cr, rect(14, h * 0.25, w - 28, h * 0.27), wood, 3, 1.2);
    for (double x = 20; x < w - 20; x += 9)
        line(cr, segment(x, h * 0.26, x, h * 0.51), alpha(pal::woodDark, 0.8), 1.2);
    // The doorway comes after the plank lines, which would otherwise run through it.
    shape(cr, rect(w * 0.4, h * 0.32, 20, h * 0.2), hex(0x2a1e12), 0, 0, 2);
    auto roof = poly({0, h * 0.28, w * 0.5, 2, w, h * 0.28});
    shape(cr, roof, hex(0xc2a24a), 3, 1.5);
    // Each thatch line starts at the eave and ends near the ridge at 30% of its distance from the
    // middle. With w = 130 the line from x = 8 ends at about 47.9, so the lines draw together
    // towards the top.
    for (double x = 8; x < w; x += 10)
        line(cr, segment(x, h * 0.28 - 1, w * 0.5 + (x - w * 0.5) * 0.3, 10),
             alpha(hex(0x8a6a2a), 0.8), 1.0);
    line(cr, polyline({w * 0.25, h * 0.52, w * 0.2, h, w * 0.3, h}), pal::outline, 3);
    for (double y = h * 0.6; y < h; y += 12)
        line(cr, segment(w * 0.2 - 2, y, w * 0.3, y), pal::woodDark, 2.0);
}

void watchTower(cairo_t* cr, double w, double h) {
    Col wood = pal::wood;
    line(cr, segment(10, h, 20, 50), pal::outline, 6);
    line(cr, segment(w - 10, h, w - 20, 50), pal::outline, 6);
    line(cr, segment(10, h, 20, 50), wood, 3.5);
    line(cr, segment(w - 10, h, w - 20, 50), wood, 3.5);
    for (double y = 80; y < h; y += 45) {
        // t measures how far down the legs y is, so l and r follow their slant: at h = 215 and y =
        // 80, t is about 0.18 and l about 18.2. The crosses start at 80, 125 and 170, and the
        // lowest ends at 200, above the feet.
        double t = (y - 50) / (h - 50), l = 20 - t * 10, r = w - 20 + t * 10;
        line(cr, segment(l, y, r, y + 30), pal::woodDark, 2.0);
        line(cr, segment(r, y, l, y + 30), pal::woodDark, 2.0);
    }
    // The platform covers y from 34 to 56 and is drawn after the legs, so it hides their upper
    // ends at y = 50.
    shape(cr, rect(8, 34, w - 16, 22), wood, 2.5, 1.2);
    for (double x = 14; x < w - 12; x += 8) line(cr, segment(x, 35, x, 55), pal::woodDark, 1.0);
    shape(cr, poly({2, 22, w / 2, 2, w - 2, 22}), hex(0xc2a24a), 2.5, 1.2);
    line(cr, segment(14, 22, 14, 34), pal::outline, 2);
    line(cr, segment(w - 14, 22, w - 14, 34), pal::outline, 2);
}

void stump(cairo_t* cr, double w, double h) {
    // The log is drawn before the upright stump, which covers its left end.
    shape(cr, rrect(w * 0.35, h - 24, w * 0.62, 22, 10), hex(0x7a5230), 2.5, 1.2);
    shape(cr, ellipse(w * 0.97 - 3, h - 13, 5, 10), hex(0xc89a60), 1, 0.6);
    shape(cr, poly({4, h, 6, h - 30, 22, h - 32, 26, h}), hex(0x6e4e30), 2.5, 1.2);
    shape(cr, ellipse(14, h - 31, 10, 3.5), hex(0xc89a60), 1, 0.6, 1.5);
    flat(cr, ellipse(w * 0.6, h - 26, 8, 3), pal::jungle3);
}

void bamboo(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 6; ++i) {
        // Dividing by 5 puts the six stems from 6 to w - 6, both ends included. Tops cycle through
        // 10, 24 and 38, and joints are counted from each stem's own top, so neighbouring stems
        // don't have joints in one line.
        double x = 6 + i * (w - 12) / 5, top = 10 + (i % 3) * 14;
        shape(cr, rect(x - 3, top, 6, h - top), mix(hex(0xa8b04a), hex(0x8a9a3a), i % 2), 1.5, 0.8);
        for (double y = top + 18; y < h; y += 20)
            line(cr, segment(x - 3, y, x + 3, y), hex(0x5a6a20), 1.5, false);
        flat(cr, poly({x, top + 20, x + 12, top + 12, x + 3, top + 24}), pal::jungle3);
        flat(cr, poly({x, top + 40, x - 12, top + 34, x - 2, top + 45}), pal::jungle2);
    }
}

void dangerSign(cairo_t* cr, double w, double h, bool mine) {
    shape(cr, rect(w / 2 - 2.5, 24, 5, h - 24), pal::woodDark, 1, 0.5);
    shape(cr, poly({w / 2, 2, w - 2, 34, 2, 34}), mine ? hex(0xe8c23a) : hex(0xf4f1e6), 2, 1.2);
    if (mine) {
        flat(cr, circle(w / 2, 22, 5.5), hex(0x1d1f1a));
        flat(cr, rect(w / 2 - 1, 11, 2, 6), hex(0x1d1f1a));
        // A glint in the board's own yellow; change the two together.
        flat(cr, circle(w / 2 - 2, 21, 1.2), hex(0xe8c23a));
    }
}

void lampPost(cairo_t* cr, double w, double h) {
    shape(cr, rect(w / 2 - 3, 16, 6, h - 16), hex(0x3e4246), 1.5, 0.8);
    shape(cr, rect(w / 2 - 6, h - 14, 12, 14), hex(0x3e4246), 1.5, 0.8);
    line(cr, polyline({w / 2, 18, w / 2 + 4, 8, w - 6, 8}), pal::outline, 5);
    line(cr, polyline({w / 2, 18, w / 2 + 4, 8, w - 6, 8}), hex(0x3e4246), 2.5);
    shape(cr, poly({w - 14, 8, w - 2, 8, w - 4, 14, w - 12, 14}), hex(0x55595e), 1, 0.6);
    // The light strip starts at y = 14, exactly where the shade above it ends.
    flat(cr, rect(w - 11, 14, 6, 2), hex(0xf6e39a));
}

void ruinedWall(cairo_t* cr, double w, double h) {
    // The broken top uses fixed x positions up to 90, then w - 4, so the picture has to stay wider
    // than 94 or the outline folds back.
    auto wall = poly({2, h, 2, 30, 14, 18, 22, 34, 34, 8, 46, 20, 58, 12, 64, 40, 80, 30, 90, 50,
                      w - 4, 44, w - 2, h});
    shape(cr, wall, pal::brick, 4, 1.5);
    Save s(cr);
    // The outline is laid down again as a clip, so that bricks, hole and shading stop at the
    // jagged top. Clearing the path first keeps leftover segments out of the clip, and the Save
    // above ends the clip with the function.
    cairo_new_path(cr);
    wall(cr);
    cairo_clip(cr);
    // y / 9 in whole numbers gives the course. Odd courses start 8 px in, half a brick: y = 10
    // starts at 8, y = 19 at 0.
    for (double y = 10; y < h; y += 9)
        for (double x = ((int(y) / 9) % 2) * 8; x < w; x += 16)
            line(cr, rect(x, y, 16, 9), alpha(hex(0x4a2a1e), 0.45), 1.0);
    flat(cr, rect(30, 50, 26, 30), hex(0x1e2024));
    line(cr, rect(30, 50, 26, 30), pal::outline, 2);
    flat(cr, poly({0, h - 20, w, h - 30, w, h, 0, h}), alpha(hex(0x000000), 0.15));
}

void wreckedCar(cairo_t* cr, double w, double h) {
    Paint p = burnt(enemyPaint());
    wheel(cr, p, 20, h - 9, 9, 0);
    // Wheels are drawn before the body so that the body overlaps them.
    wheel(cr, p, w - 22, h - 8, 9, 1);
    auto body = poly({2, h - 10, 4, h - 24, 20, h - 26, 30, h - 38, 58, h - 38, 70, h - 26, w - 3,
                      h - 22, w - 2, h - 10});
    shape(cr, body, hex(0x7a3a2a), 3, 1.2);
    shape(cr, poly({34, h - 34, 56, h - 34, 64, h - 26, 30, h - 26}), hex(0x1e2024), 0, 0, 1.5);
    scorch(cr, 10, h - 36, w - 20, 24, 71);
}

void burntBus(cairo_t* cr, double w, double h) {
    Paint p = burnt(enemyPaint());
    wheel(cr, p, 32, h - 10, 10, 0);
    wheel(cr, p, w - 34, h - 10, 10, 1);
    auto body = rrect(2, 6, w - 4, h - 18, 8);
    shape(cr, body, hex(0xb08a2a), 4, 1.5);
    for (int i = 0; i < 7; ++i) {
        // The span w - 24 is split into seven equal parts, each giving 5 px to the post beside the
        // window. At w = 170 a part is about 20.9 px and its window about 15.9.
        double x = 12 + i * (w - 24) / 7;
        flat(cr, rect(x, 14, (w - 24) / 7 - 5, 22), hex(0x1e2024));
        line(cr, rect(x, 14, (w - 24) / 7 - 5, 22), pal::outline, 1.5);
    }
    flat(cr, rect(2, 44, w - 4, 4), hex(0x6a5a2a));
    scorch(cr, 10, 10, w - 20, h - 24, 72);
    scorch(cr, 40, 20, 60, 30, 73);
}

void fence(cairo_t* cr, double w, double h) {
    Save s(cr);
    cairo_rectangle(cr, 6, 10, w - 12, h - 12);
    cairo_clip(cr);
    // Starting at -h lets lines that begin left of the picture still cross the mesh. With h = 75
    // the first runs from x = -75 to 0. The clip trims whatever falls outside the frame.
    for (double x = -h; x < w + h; x += 8) {
        line(cr, segment(x, 10, x + h, h), alpha(hex(0x8a9096), 0.9), 1.0);
        line(cr, segment(x + h, 10, x, h), alpha(hex(0x8a9096), 0.9), 1.0);
    }
    // Posts and top wire reach outside the mesh box, which starts at x = 6 and y = 10, so the clip
    // has to go before they are drawn.
    cairo_reset_clip(cr);
    for (double x : {3.0, w / 2 - 2, w - 7}) shape(cr, rect(x, 4, 4, h - 4), hex(0x55595e), 1, 0.6);
    line(cr, segment(4, 10, w - 4, 10), hex(0x55595e), 2.5);
    for (double x = 8; x < w - 6; x += 6)
        line(cr, polyline({x, 4, x + 3, 1, x + 6, 4}), hex(0x8a9096), 1.2);
}

void roadSign(cairo_t* cr, double w, double h) {
    shape(cr, rect(w / 2 - 2.5, 30, 5, h - 30), hex(0x8a9096), 1, 0.5);
    // The disc reaches down to y = 34 and hides the top of the post, which starts at 30.
    shape(cr, circle(w / 2, 18, 16), hex(0xd83a2a), 2, 1.2);
    flat(cr, rect(w / 2 - 10, 15, 20, 6), pal::white);
    line(cr, segment(w / 2 - 12, 8, w / 2 + 4, 28), alpha(hex(0x1d1f1a), 0.7), 2.0);
}

void jersey(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 2; ++i) {
        // With w = 80 the blocks start at 2 and 42 and are 36 wide at the foot, leaving 4 px
        // between them. The profile narrows to 16 px at the top.
        double x = 2 + i * w / 2;
        shape(cr, poly({x, h, x + 6, h - 12, x + 10, h - 36, x + w / 2 - 14, h - 36,
                        x + w / 2 - 10, h - 12, x + w / 2 - 4, h}),
              pal::concrete3, 3, 1.2);
        flat(cr, rect(x + 9, h - 26, w / 2 - 22, 4), hex(0xd9a42a));
    }
}

void deadTree(cairo_t* cr, double w, double h) {
    Col c = hex(0x4a3e34);
    line(cr, polyline({w / 2, h, w / 2 - 4, h * 0.4, w / 2 + 6, 10}), pal::outline, 12);
    line(cr, polyline({w / 2, h, w / 2 - 4, h * 0.4, w / 2 + 6, 10}), c, 8);
    // Each branch is a start and an end, both as a pixel offset from the middle and a fraction of
    // h. At 90 by 145 the first runs from 41,72.5 to 9,43.5. The start offsets keep the branches
    // rooted in the bent trunk.
    const double br[][4] = {{-4, 0.5, -36, 0.3}, {-2, 0.35, 30, 0.15}, {0, 0.6, 34, 0.42},
                            {-3, 0.3, -22, 0.1}};
    for (auto& b : br) {
        line(cr, segment(w / 2 + b[0], h * b[1], w / 2 + b[2], h * b[3]), pal::outline, 7);
        line(cr, segment(w / 2 + b[0], h * b[1], w / 2 + b[2], h * b[3]), c, 4);
    }
}

void trafficLight(cairo_t* cr, double w, double h) {
    shape(cr, rect(w / 2 - 2.5, 40, 5, h - 40), hex(0x3e4246), 1, 0.5);
    shape(cr, rrect(w / 2 - 9, 4, 18, 42, 4), hex(0x2a2c2e), 2, 1);
    flat(cr, circle(w / 2, 13, 4.5), hex(0x5a1a14));
    flat(cr, circle(w / 2, 25, 4.5), hex(0x5a4a14));
    flat(cr, circle(w / 2, 37, 4.5), hex(0x1a3a14));
    line(cr, segment(w / 2 - 8, 2, w / 2 + 8, 20), alpha(pal::outline, 0.7), 1.5);
}

void ruinedFacade(cairo_t* cr, double w, double h) {
    auto wall = poly({2, h, 2, 20, 24, 8, 40, 30, 62, 2, 84, 26, 100, 14, 120, 40, w - 2, 30,
                      w - 2, h});
    shape(cr, wall, hex(0x9a968a), 4, 1.5);
    Save s(cr);
    cairo_new_path(cr);
    wall(cr);
    cairo_clip(cr);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            double x = 14 + c * 34, y = 44 + r * 34;
            // Leaves out window rows that would run into the shaded foot of the wall. At h = 215
            // the limit is 185 and the last row is at 180, so all five are drawn; a lower picture
            // would lose rows here.
            if (y > h - 30) continue;
            flat(cr, rect(x, y, 20, 22), hex(0x1e2024));
            line(cr, rect(x, y, 20, 22), pal::outline, 2);
        }
    // The ledges have the windows' spacing of 34 and lie 6 px above each row, so the two loops
    // have to change together.
    for (double y = 38; y < h; y += 34) flat(cr, rect(0, y, w, 3), hex(0x7a766a));
    flat(cr, rect(0, h - 30, w, 30), alpha(hex(0x000000), 0.12));
    scorch(cr, 10, 20, w - 20, 80, 91);
}

void billboard(cairo_t* cr, double w, double h) {
    for (double x : {w * 0.25, w * 0.75}) shape(cr, rect(x - 3, 60, 6, h - 60), hex(0x55595e), 1, 0.5);
    shape(cr, rect(2, 6, w - 4, 60), hex(0xe8e2c8), 3, 1.2);
    flat(cr, rect(8, 12, w - 16, 48), hex(0x8e3b2f));
    flat(cr, starPath(30, 36, 14, 0.45), pal::uiYellow);
    flat(cr, rect(52, 24, w - 64, 7), hex(0xf4f1e6));
    flat(cr, rect(52, 38, w - 74, 7), hex(0xf4f1e6));
    // Torn corner.
    flat(cr, poly({w - 30, 6, w - 2, 6, w - 2, 34}), hex(0x6a6c70));
    line(cr, polyline({w - 30, 6, w - 2, 34}), pal::outline, 2);
}

void dumpster(cairo_t* cr, double w, double h) {
    shape(cr, poly({4, 8, w - 4, 8, w - 8, h, 8, h}), hex(0x3a6a4a), 3, 1.2);
    // The lid comes last and overlaps the top two rows of the body, hiding the seam.
    shape(cr, poly({2, 4, w - 2, 4, w - 2, 10, 2, 10}), hex(0x2a4a34), 1, 0.6);
}

const std::vector<Obj>& objects() {
    // Built on the first call and kept, so the table is ready however early a caller runs, and the
    // returned reference stays good until the program shuts down.
    static const std::vector<Obj> objs = {
        {1, 6, 110, "palm tree", palmTree},
        {2, 5, 140, "broadleaf jungle tree", broadTree},
        {3, 1, 50, "small bush", [](cairo_t* c, double w, double h) { bush(c, w, h, pal::jungle3); }},
        {4, 2, 70, "fern", fern},
        {5, 1, 50, "rock", [](cairo_t* c, double w, double h) { rock(c, w, h, false); }},
        {6, 2, 90, "mossy boulder", [](cairo_t* c, double w, double h) { rock(c, w, h, true); }},
        {7, 2, 72, "crate stack", [](cairo_t* c, double w, double h) { crateStack(c, w, h, pal::wood); }},
        {8, 1, 50, "oil drums", [](cairo_t* c, double w, double h) { barrels(c, w, h, hex(0x4e6a34)); }},
        {9, 1, 80, "sandbag wall", sandbagWall},
        {10, 4, 130, "hut on stilts", stiltHut},
        {11, 6, 70, "watch tower", watchTower},
        {12, 1, 70, "tree stump and log", stump},
        {13, 4, 60, "bamboo clump", bamboo},
        {14, 2, 40, "mine warning sign", [](cairo_t* c, double w, double h) { dangerSign(c, w, h, true); }},
        {15, 5, 40, "street lamp", lampPost},
        {16, 3, 110, "ruined brick wall", ruinedWall},
        {17, 1, 90, "wrecked car", wreckedCar},
        {18, 2, 170, "burnt-out bus", burntBus},
        {19, 2, 110, "chain-link fence", fence},
        {20, 3, 40, "road sign", roadSign},
        {21, 1, 50, "rusty drums", [](cairo_t* c, double w, double h) { barrels(c, w, h, hex(0x35608a)); }},
        {22, 2, 72, "supply crates", [](cairo_t* c, double w, double h) { crateStack(c, w, h, hex(0x5e6a3a)); }},
        {23, 1, 90, "sandbag barricade", sandbagWall},
        {24, 1, 80, "concrete barriers", jersey},
        {25, 4, 90, "dead tree", deadTree},
        {26, 4, 40, "traffic light", trafficLight},
        {27, 6, 150, "ruined building front", ruinedFacade},
        {28, 4, 120, "torn billboard", billboard},
        {29, 1, 60, "dumpster", dumpster},
    };
    return objs;
}

}  // namespace

namespace art {
// Draws scenery object `code` scaled into a box (the editor's palette uses it).
void drawSceneryIcon(cairo_t* cr, int code, double x, double y, double w, double h) {
    // A code that isn't in the table draws nothing. Codes in the table are unique, so at most one
    // entry matches.
    for (const auto& o : objects()) {
        if (o.code != code) continue;
        // The smaller ratio keeps the proportions and fits both sides. The 110 by 215 palm in a 40
        // by 40 box gets 40 / 215, about 0.186, and ends up about 20.5 wide, with the spare width
        // split evenly to centre it.
        double oh = 35.0 * o.rows + 5, s = std::min(w / o.w, h / oh);
        Save sv(cr);
        // The shift comes before the scale so that it counts in the caller's units; the other way
        // round it would be shrunk as well.
        cairo_translate(cr, x + (w - o.w * s) / 2, y + (h - oh * s) / 2);
        cairo_scale(cr, s, s);
        o.fn(cr, o.w, oh);
    }
}
int sceneryCount() { return int(objects().size()); }
}  // namespace art

ART_MODULE(a8_scenery) {
    for (const auto& o : objects()) {
        char name[16];
        // With two-digit codes the name takes 10 characters and its terminator, which fits in the
        // 16 bytes.
        std::snprintf(name, sizeof name, "ob_%02d_0000", o.code);
        double h = 35.0 * o.rows + 5, w = o.w;
        // The lambda takes copies of the function and the size, so it depends on neither the
        // loop's variables nor the table entry when it is called later.
        auto fn = o.fn;
        addSprite(name, Sheet::Art, o.w, int(h), 0, 0, [fn, w, h](cairo_t* cr) { fn(cr, w, h); },
                  o.what);
        // The third value is the set: codes up to 14 go into 1 and all higher ones, 29 included,
        // into 2. A new jungle object numbered after 29 would land in set 2 unless this test
        // changes.
        addScenery({o.code, o.rows, o.code <= 14 ? 1 : 2, o.what});
    }
}
