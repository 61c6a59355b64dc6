// The ground strip pieces and the two background pictures. Both repeat left to right: the
// ground every 119 px (pieces overlap by one), the backgrounds every 898 px (they overlap by 2).
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Registry.h"

using namespace art;

namespace {

// Random and stepped x positions run over 0 to 119, not over the 120 px picture width, because
// repeatX shifts by this same number. A stone centred at x = 118 then has a copy at x = -1, which
// supplies the part that belongs on the left edge.
constexpr double kGroundPeriod = 119;
constexpr double kBackPeriod = 898;

// Runs fn at x offsets -period, 0 and +period so whatever it draws wraps around.
void repeatX(cairo_t* cr, double period, const std::function<void(cairo_t*)>& fn) {
    // The k = -1 copy brings in what spills over the right edge and the k = +1 copy what spills
    // over the left. fn therefore runs three times and must draw the same thing each time, which
    // is why the callers create their Rng inside the lambda with a fixed seed. A generator kept
    // outside would go on to new numbers and break the seam.
    for (int k = -1; k <= 1; ++k) {
        Save s(cr);
        cairo_translate(cr, k * period, 0);
        fn(cr);
    }
}

// The gradient runs from y0 to y1, but the filled box is 0,0 to w,h. Cairo pads a gradient with
// its end colours, so jungleGround's y0 of 10 leaves the top 10 rows in plain colour a.
void vgrad(cairo_t* cr, double y0, double y1, Col a, Col b, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only ours; without it
    // each call would leak a pattern.
    cairo_pattern_destroy(g);
}

void jungleGround(cairo_t* cr) {
    const double W = 120, H = 180;
    vgrad(cr, 10, H, hex(0x5a3e24), hex(0x2e2014), W, H);
    repeatX(cr, kGroundPeriod, [](cairo_t* c) {
        // The three loops below draw from this one stream, so changing a count in the first moves
        // the stones and roots that follow.
        Rng rng(5);
        for (int i = 0; i < 14; ++i) {
            double x = rng.range(0, kGroundPeriod), y = rng.range(24, 170);
            flat(c, ellipse(x, y, rng.range(3, 7), rng.range(1.5, 3)), alpha(hex(0x24180e), 0.5));
        }
        for (int i = 0; i < 6; ++i) {
            double x = rng.range(0, kGroundPeriod), y = rng.range(22, 90);
            shape(c, ellipse(x, y, rng.range(2.5, 4.5), rng.range(2, 3)), hex(0x7a7060), 1, 0.6,
                  1.2);
        }
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(0, kGroundPeriod), y = rng.range(16, 40);
            line(c, polyline({x, y, x + 6, y + 5, x + 14, y + 4, x + 18, y + 9}),
                 hex(0x3e2a18), 1.6);
        }
    });
    // Grass band with tufts along the top edge.
    flat(cr, rect(0, 0, W, 12), pal::jungle2);
    flat(cr, rect(0, 0, W, 4), pal::jungle4);
    repeatX(cr, kGroundPeriod, [](cairo_t* c) {
        // 119 / 17 is exactly 7, the width of one tuft, so 17 tufts sit edge to edge and the last
        // ends at 119, where the next copy starts.
        for (double x = 0; x < kGroundPeriod; x += 119.0 / 17) {
            flat(c, poly({x, 12, x + 3.5, 17, x + 7, 12}), pal::jungle2);
        }
        Rng rng(9);
        for (int i = 0; i < 9; ++i) {
            double x = rng.range(0, kGroundPeriod);
            flat(c, poly({x, 5, x + 1.5, 0, x + 3, 5}), pal::jungle1);
        }
    });
    line(cr, segment(0, 0.5, W, 0.5), alpha(pal::outline, 0.8), 1.5, false);
}

void cityGround(cairo_t* cr) {
    const double W = 120, H = 180;
    vgrad(cr, 0, H, hex(0x45474a), hex(0x26272a), W, H);
    // Kerb stones, then the road with a dashed line, then broken foundations.
    flat(cr, rect(0, 0, W, 9), pal::concrete3);
    // Covers rows 7 to 10, hiding the lowest two rows of the strip above and reaching one row
    // below it.
    flat(cr, rect(0, 7, W, 3), pal::concrete1);
    repeatX(cr, kGroundPeriod, [](cairo_t* c) {
        for (double x = 0; x < kGroundPeriod; x += 119.0 / 4)
            line(c, segment(x, 1, x, 9), alpha(pal::outline, 0.5), 1.2, false);
        // Dashes start at 4 and 63.5 and are 32 long, leaving gaps of 27.5. The next copy starts
        // at 123, so the gap across the seam is the same.
        for (double x = 4; x < kGroundPeriod; x += 119.0 / 2)
            flat(c, rect(x, 26, 32, 3), hex(0xd9c24a));
        Rng rng(3);
        for (int i = 0; i < 40; ++i)
            flat(c, circle(rng.range(0, kGroundPeriod), rng.range(12, 176), rng.range(0.5, 1.3)),
                 alpha(hex(0x6a6c70), 0.6));
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(0, kGroundPeriod), y = rng.range(40, 150);
            line(c, polyline({x, y, x + 5, y + 4, x + 7, y + 11, x + 13, y + 14}),
                 alpha(hex(0x18191b), 0.7), 1.2);
        }
    });
    // Strips of one colour across the full width look alike at both edges, so they need no
    // repeatX.
    flat(cr, rect(0, 48, W, 3), alpha(hex(0x18191b), 0.5));
    line(cr, segment(0, 0.5, W, 0.5), alpha(pal::outline, 0.8), 1.5, false);
}

// A rolling silhouette: the sum of a few sines whose periods divide the picture's period.
double ridge(double x, double base, double amp, int k1, int k2, double ph) {
    // k1 and k2 count whole waves across 898 px; being integers, they make the height at x and x +
    // 898 equal. A k1 of 2 gives waves 449 px long.
    double a = 2 * PI * x / kBackPeriod;
    // The weights 0.6 and 0.4 add up to 1, so the line stays within base plus or minus amp: 250
    // and 40 give 210 to 290. Y grows downwards, hence the minus sign.
    return base - amp * (0.6 * std::sin(k1 * a + ph) + 0.4 * std::sin(k2 * a + ph * 1.7));
}

// Fills from the ridge line down to h. The outline runs from -2 to 902, just outside the 900 px
// picture, so its side edges stay out of view. ridge is periodic by itself, so this is called
// without repeatX.
void fillRidge(cairo_t* cr, double base, double amp, int k1, int k2, double ph, Col c,
               double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, -2, h);
    for (double x = -2; x <= 902; x += 2) cairo_line_to(cr, x, ridge(x, base, amp, k1, k2, ph));
    cairo_line_to(cr, 902, h);
    cairo_close_path(cr);
    setCol(cr, c);
    cairo_fill(cr);
}

void palm(cairo_t* cr, double x, double y, double h, Col c) {
    line(cr, polyline({x, y, x + 3, y - h * 0.5, x + 8, y - h}), c, 4.0);
    for (int i = 0; i < 6; ++i) {
        // Fans six fronds evenly to both sides of straight up, from -1.375 to +1.375 radians.
        double a = -PI / 2 + (i - 2.5) * 0.55;
        // The added 10 makes the fronds droop: the outermost tips end nearly 8 px below the crown,
        // the middle ones about 1.5 px above it.
        double ex = x + 8 + std::cos(a) * 26, ey = y - h + std::sin(a) * 12 + 10;
        flat(cr,
             [=](cairo_t* cc) {
                 cairo_move_to(cc, x + 8, y - h);
                 cairo_curve_to(cc, x + 8 + std::cos(a) * 12, y - h - 8, ex, ey - 6, ex, ey);
                 cairo_curve_to(cc, ex - 4, ey - 2, x + 8 + std::cos(a) * 10, y - h - 2, x + 8,
                                y - h + 3);
                 cairo_close_path(cc);
             },
             c);
    }
}

void jungleBack(cairo_t* cr) {
    const double W = 900, H = 430;
    vgrad(cr, 0, H, pal::skyJ1, pal::skyJ2, W, H);
    // Sun glow and clouds.
    repeatX(cr, kBackPeriod, [](cairo_t* c) {
        Rng rng(41);
        for (int i = 0; i < 6; ++i) {
            double x = rng.range(0, kBackPeriod), y = rng.range(40, 140), s = rng.range(0.7, 1.3);
            for (int k = 0; k < 4; ++k)
                flat(c, ellipse(x + (k - 1.5) * 22 * s, y - (k % 2) * 8 * s, 26 * s, 14 * s),
                     alpha(pal::white, 0.75));
        }
    });
    // Painted back to front. Each nearer ridge has a lower base and a smaller swing, so it covers
    // the foot of the one behind and leaves its crest showing.
    fillRidge(cr, 250, 40, 2, 5, 0.4, hex(0xa9c9b8), H);
    fillRidge(cr, 295, 32, 3, 7, 1.9, hex(0x7fae84), H);
    fillRidge(cr, 335, 22, 4, 9, 0.8, hex(0x5a8f52), H);
    // Canopy: a row of round crowns, then palms in front.
    repeatX(cr, kBackPeriod, [](cairo_t* c) {
        Rng rng(17);
        for (int i = 0; i < 30; ++i) {
            double x = i * kBackPeriod / 30 + rng.range(-8, 8);
            double y = 372 + rng.range(-14, 8), r = rng.range(20, 34);
            flat(c, circle(x, y, r), hex(0x3f7a32));
            flat(c, circle(x - r * 0.3, y - r * 0.35, r * 0.55), hex(0x4e8a3a));
        }
        for (int i = 0; i < 9; ++i) {
            double x = i * kBackPeriod / 9 + rng.range(0, 40);
            palm(c, x, 400, rng.range(70, 110), hex(0x2f5d2a));
        }
        // This last row has the palms' colour and covers the ground around their feet at y = 400,
        // so the trunks merge into it.
        for (int i = 0; i < 36; ++i) {
            double x = i * kBackPeriod / 36 + rng.range(-6, 6);
            flat(c, circle(x, 414 + rng.range(-6, 4), rng.range(16, 24)), hex(0x2f5d2a));
        }
    });
    flat(cr, rect(0, 418, W, 12), hex(0x264d22));
}

// top and h are both y positions: h is the line the building stands on, not its height.
void building(cairo_t* cr, double x, double w, double top, double h, Col c, Col win,
              bool ruined, unsigned seed) {
    // A generator per building keeps the extra draws of a ruined outline from shifting the
    // caller's later positions.
    Rng rng(seed);
    cairo_new_path(cr);
    if (ruined) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x, top + rng.range(0, 20));
        double steps = std::max(2.0, w / 10);
        for (int i = 1; i <= steps; ++i)
            cairo_line_to(cr, x + w * i / steps, top + rng.range(0, 40));
        cairo_line_to(cr, x + w, h);
    } else {
        cairo_rectangle(cr, x, top, w, h - top);
    }
    cairo_close_path(cr);
    setCol(cr, c);
    cairo_fill(cr);
    for (double yy = top + 12; yy < h - 10; yy += 16)
        for (double xx = x + 6; xx + 6 < x + w - 4; xx += 13) {
            // Drawn before the skip, so a window uses up one number even when it is left out.
            double r = rng.uni();
            // A broken edge can reach down to top + 40. Window rows start at top + 12, 28 and 44,
            // so this drops the first two and the third lies clear of the edge.
            if (ruined && yy < top + 36) continue;
            flat(cr, rect(xx, yy, 6, 8), r < 0.15 ? alpha(hex(0xf2c26a), 0.8) : win);
        }
}

void cityBack(cairo_t* cr) {
    const double W = 900, H = 430;
    vgrad(cr, 0, H, pal::skyC1, pal::skyC2, W, H);
    repeatX(cr, kBackPeriod, [](cairo_t* c) {
        Rng rng(61);
        // Far skyline.
        for (int i = 0; i < 22; ++i) {
            double x = i * kBackPeriod / 22, w = rng.range(34, 52);
            building(c, x, w, rng.range(150, 250), 430, hex(0xaeb3b6), hex(0x9ea3a8), false,
                     100 + i);
        }
        // Smoke columns rising from the fighting.
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(0, kBackPeriod);
            // Nine puffs climb from y = 330 to 106 while the radius grows from 14 to 42 and the
            // opacity falls from 0.28 to 0.12.
            for (int k = 0; k < 9; ++k)
                flat(c, circle(x + k * 7 + std::sin(k) * 6, 330 - k * 28, 14 + k * 3.5),
                     alpha(hex(0x5a5652), 0.28 - k * 0.02));
        }
        // Near skyline, partly ruined.
        for (int i = 0; i < 14; ++i) {
            double x = i * kBackPeriod / 14 + rng.range(-6, 6), w = rng.range(48, 70);
            building(c, x, w, rng.range(220, 320), 430, hex(0x7f8488), hex(0x5e6368),
                     rng.uni() < 0.4, 200 + i);
        }
        // Rubble and street in front.
        for (int i = 0; i < 40; ++i) {
            double x = i * kBackPeriod / 40 + rng.range(-5, 5);
            flat(c, ellipse(x, 420, rng.range(14, 24), rng.range(8, 16)), hex(0x5c5f62));
        }
    });
    // Covers the rubble from its centre line at 420 down, so only the upper halves of the ellipses
    // show.
    flat(cr, rect(0, 420, W, 10), hex(0x4a4c4f));
}

}  // namespace

ART_MODULE(a7_ground) {
    // The 120 and 180 here repeat W and H inside the drawing function, so change them together.
    addSprite("Ground0000", Sheet::Art, 120, 180, 0, 0, jungleGround,
              "jungle ground piece, grass over soil");
    addSprite("Ground0001", Sheet::Art, 120, 180, 0, 0, cityGround,
              "city ground piece, kerb and asphalt");
    // The game registers these as Baсk1 / Baсk2 (Cyrillic es).
    addFile("Ba\xD1\x81k1", "back/back1.png", 900, 430, jungleBack,
            "jungle background: hills and canopy");
    // A hex escape takes in as many hex digits as follow it; the k is not one, so it ends the
    // escape after 81.
    addFile("Ba\xD1\x81k2", "back/back2.png", 900, 430, cityBack,
            "city background: skyline and smoke");
}
