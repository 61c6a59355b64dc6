// Level editor: the selection marker, layer buttons and the enemy and object palettes.
#include <algorithm>
#include <cstdio>

#include "Registry.h"
#include "Ui.h"
#include "Units.h"

using namespace art;

namespace art {
// Declared in namespace art and not in the unnamed namespace below, which would give them internal
// linkage and make them different functions.
void drawSceneryIcon(cairo_t* cr, int code, double x, double y, double w, double h);
int sceneryCount();
}  // namespace art

namespace {

void paletteCell(cairo_t* cr) {
    shape(cr, rrect(1, 1, 34, 34, 4), hex(0x2e3524), 0, 0, 1.5);
    flat(cr, rrect(3, 3, 30, 30, 3), hex(0x3e4a30));
}

void emptyCell(cairo_t* cr) {
    paletteCell(cr);
    iconStroke(cr, segment(11, 11, 25, 25), 2.5, hex(0xd0d0c8));
    iconStroke(cr, segment(25, 11, 11, 25), 2.5, hex(0xd0d0c8));
}

// Fits the enemy's bounding box into the 30 x 30 inner field and centres it there, with a clip for
// strokes that reach past the box.
void enemyIcon(cairo_t* cr, int code) {
    paletteCell(cr);
    Save s(cr);
    // Clears any path left over from earlier drawing, which would otherwise become part of the
    // clip.
    cairo_new_path(cr);
    rrect(3, 3, 30, 30, 3)(cr);
    cairo_clip(cr);
    Box b = enemyBox(code);
    double sc = std::min(30 / (b.x1 - b.x0), 30 / (b.y1 - b.y0));
    // The cap keeps small enemies from being blown up: a 60 x 40 box gets 0.5, while a 20 x 20 box
    // would get 1.5 and is held at 1.2.
    sc = std::min(sc, 1.2);
    // Subtracting the scaled box centre brings it to (18, 18), the middle of the cell, wherever
    // the figure's own origin lies.
    drawEnemy(cr, code, 18 - (b.x0 + b.x1) / 2 * sc, 18 - (b.y0 + b.y1) / 2 * sc, sc);
}

}  // namespace

ART_MODULE(m6_editor) {
    addSprite("select0000", Sheet::Menu, 36, 36, 0, 0,
              [](cairo_t* cr) {
                  line(cr, rrect(1.5, 1.5, 33, 33, 4), hex(0x1d1f1a), 4);
                  line(cr, rrect(1.5, 1.5, 33, 33, 4), pal::uiYellow, 2.5);
              },
              "editor: palette selection marker");
    addSprite("btn_green0000", Sheet::Menu, 72, 32, 0, 0,
              [](cairo_t* cr) { plateButton(cr, 0, 0, 72, 32, hex(0x4e9a2e)); },
              "editor: current layer button (label by the game)");
    addSprite("btn_grey0000", Sheet::Menu, 72, 32, 0, 0,
              [](cairo_t* cr) { plateButton(cr, 0, 0, 72, 32, hex(0x6e7073)); },
              "editor: other layer button (label by the game)");
    addAnim("R_en", 17, Sheet::Menu, 36, 36, 0, 0,
            [](cairo_t* cr, int f) {
                if (f == 0) emptyCell(cr);
                else enemyIcon(cr, f);
            },
            "editor: enemy palette, one per enemy code (0 erases)");
    // Object codes start at 1 because frame 0 is the eraser, hence n + 1 frames, with the frame
    // number passed on as the code.
    int n = sceneryCount();
    addAnim("Ob_btn", n + 1, Sheet::Menu, 36, 36, 0, 0,
            [](cairo_t* cr, int f) {
                if (f == 0) {
                    emptyCell(cr);
                    return;
                }
                paletteCell(cr);
                drawSceneryIcon(cr, f, 4, 4, 28, 28);
            },
            "editor: scenery object palette, one per object code (0 erases)");
}
