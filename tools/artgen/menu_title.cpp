// Title screen: the game's name, the camouflage backdrops and the title buttons.
#include <cmath>

#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace {

// Paints from back to front, so each later layer covers the earlier ones. Coordinates assume the
// 560 by 160 canvas that the module below registers for this function.
void titleLetters(cairo_t* cr) {
    // A steel plate behind the name, bolted at the corners, with a star badge.
    shape(cr, poly({16, 30, 40, 8, 520, 8, 544, 30, 544, 130, 520, 152, 40, 152, 16, 130}),
          hex(0x3a4330), 4.0, 2.0, 3.0);
    // The inset face uses the same eight points as the bevel line after it; change both together,
    // or the edge highlight leaves the face.
    flat(cr, poly({26, 34, 46, 16, 514, 16, 534, 34, 534, 126, 514, 144, 46, 144, 26, 126}),
         hex(0x2e3524));
    line(cr, poly({26, 34, 46, 16, 514, 16, 534, 34, 534, 126, 514, 144, 46, 144, 26, 126}),
         alpha(pal::uiBevel, 0.9), 2.0);
    for (double x : {40.0, 520.0})
        for (double y : {30.0, 130.0}) shape(cr, circle(x, y, 4), hex(0x8a9468), 1, 0.8, 1.5);
    // Hazard stripes along the bottom edge.
    {
        // The inner block keeps the clip local to the stripes. Were it still active below, the
        // lettering, which sits above y = 132, would be cut away.
        Save s(cr);
        cairo_rectangle(cr, 60, 132, 440, 8);
        cairo_clip(cr);
        flat(cr, rect(60, 132, 440, 8), pal::uiYellow);
        // Each stripe is 8 wide, leans 8 to the right over the band's height and repeats every 16,
        // so half the yellow stays visible. The loop starts at 40 and runs past 500 so that
        // slanted pieces reach both ends: the one at x = 56 spans 56 to 72 and is cut at 60.
        for (double x = 40; x < 520; x += 16)
            flat(cr, poly({x, 140, x + 8, 132, x + 16, 132, x + 8, 140}), hex(0x1d1f1a));
    }
    // The words, heavy and slanted forward, yellow over a dark drop.
    const char* fam = "DejaVu Sans";
    Save s(cr);
    cairo_translate(cr, 280, 0);
    // Cairo reads this as x' = x - 0.12y. With y growing downwards, lower points move further
    // left, which gives the forward slant. The stars are skewed too: the left one, at (-168, 103),
    // lands at 280 - 168 - 12.36 = 99.64.
    cairo_matrix_t skew = {1, 0, -0.12, 1, 0, 0};
    cairo_transform(cr, &skew);
    // The dark copy must come before the yellow one, which then covers all but the offset edge.
    text(cr, "STRIKE", 6, 70, 58, hex(0x1d1f1a), 0.5, 4.0, true, fam);
    text(cr, "STRIKE", 0, 64, 58, pal::uiYellow, 0.5, 4.0, true, fam);
    text(cr, "COLUMN", 5, 124, 50, hex(0x1d1f1a), 0.5, 4.0, true, fam);
    text(cr, "COLUMN", 0, 119, 50, hex(0xf4f1e6), 0.5, 4.0, true, fam);
    // Stars on either side of the second word.
    flat(cr, starPath(-168, 103, 14, 0.42), pal::uiYellow);
    line(cr, starPath(-168, 103, 14, 0.42), hex(0x1d1f1a), 2);
    flat(cr, starPath(168, 103, 14, 0.42), pal::uiYellow);
    line(cr, starPath(168, 103, 14, 0.42), hex(0x1d1f1a), 2);
}

void playButton(cairo_t* cr) {
    // This base ends at y = 78 and the face above it at 72, while their tops differ by only 2, so
    // the button seems to have a thick lower edge.
    shape(cr, rrect(2, 2, 166, 76, 22), hex(0x2e5e1a), 0, 0, 2.5);
    shape(cr, rrect(5, 4, 160, 68, 20), hex(0x5aa02e), 3.0, 2.0, 0);
    flat(cr, rrect(12, 8, 146, 24, 12), alpha(pal::white, 0.22));
    iconFill(cr, poly({34, 22, 58, 38, 34, 54}), pal::white);
    text(cr, "PLAY", 108, 51, 32, pal::white, 0.5, 3.0);
}

// Any kind other than 0 or 1 draws the restore icon.
void smallTitleButton(cairo_t* cr, int kind) {
    roundButton(cr, 35, 35, 33, hex(0x3a4a2a));
    if (kind == 0) {
        // Rate: a star.
        iconFill(cr, starPath(35, 37, 19, 0.45), pal::uiYellow);
    } else if (kind == 1) {
        // More games: four tiles.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                iconFill(cr, rrect(21 + i * 15, 21 + j * 15, 13, 13, 3),
                         (i + j) % 2 ? pal::uiYellow : pal::white);
    } else {
        // Restore: a cloud with a down arrow.
        iconFill(cr, [](cairo_t* c) {
            // The circles and the bar build one path, filled as a single silhouette. The bar gives
            // the flat base at y = 44, and no circle reaches below it (36 + 8 = 44 at most).
            circle(27, 34, 9)(c);
            circle(38, 29, 11)(c);
            circle(47, 36, 8)(c);
            rrect(20, 34, 34, 10, 5)(c);
        });
        // Drawn after the cloud so that the shaft shows on top of it; the tip hangs down to y =
        // 55.
        iconFill(cr, poly({31, 38, 39, 38, 39, 46, 44, 46, 35, 55, 26, 46, 31, 46}),
                 pal::uiYellow);
    }
}

}  // namespace

ART_MODULE(m2_title) {
    addSprite("T_title0000", Sheet::Menu, 560, 160, 0, 0, titleLetters,
              "title picture: STRIKE COLUMN");
    // The size given to camo repeats the sprite's size, so the two have to change together.
    addSprite("TexturGreen0000", Sheet::Menu, 189, 189, 0, 0,
              [](cairo_t* cr) {
                  camo(cr, 189, 189, hex(0x4a5a2c), hex(0x3a4a22), hex(0x6a7a3c), hex(0x2a3418),
                       5);
              },
              "title backdrop tile: green camouflage (tiles seamlessly)");
    addSprite("TexturGrey0000", Sheet::Menu, 189, 189, 0, 0,
              [](cairo_t* cr) {
                  camo(cr, 189, 189, hex(0x5a5e5c), hex(0x464a4a), hex(0x767a76), hex(0x34383a),
                       9);
              },
              "map backdrop tile: grey camouflage (tiles seamlessly)");
    addSprite("Tit_btn_play0000", Sheet::Menu, 170, 80, 0, 0, playButton, "play button");
    addSprite("Tit_btn_rate0000", Sheet::Menu, 70, 70, 0, 0,
              [](cairo_t* cr) { smallTitleButton(cr, 0); }, "rate button");
    addSprite("Tit_btn_more0000", Sheet::Menu, 70, 70, 0, 0,
              [](cairo_t* cr) { smallTitleButton(cr, 1); }, "more games button");
    addSprite("Tit_btn_restore0000", Sheet::Menu, 70, 70, 0, 0,
              [](cairo_t* cr) { smallTitleButton(cr, 2); }, "cloud restore button");
}
