#pragma once
#include "Draw.h"

// Colours of one vehicle: the hero's olive drab, the enemy's sand grey, or burnt for a wreck.
namespace art {

struct Paint {
    Col body, dark, band, glass, tyre, hub, metal;
    bool hero = true;
    bool burnt = false;
};

Paint heroPaint();
Paint enemyPaint();
Paint burnt(Paint p);

void wheel(cairo_t* cr, const Paint& p, double cx, double cy, double r, double rot = 0);
// Scorch marks, holes and a curl of smoke over a wreck's box.
void scorch(cairo_t* cr, double x, double y, double w, double h, unsigned seed);
// An enemy's red band along a path's clip region.
void bandStripe(cairo_t* cr, const Paint& p, double x, double y, double w, double h);

}  // namespace art
