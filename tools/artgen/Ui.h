#pragma once
#include <string>

#include "Draw.h"

// Menu and HUD building blocks: olive metal panels with a bevel, round icon buttons.
namespace art {

// Panel with a dark fill, a lighter bevel and an outline; r is the corner radius.
void panel(cairo_t* cr, double x, double y, double w, double h, double r,
           Col fill = pal::uiPanel, Col bevel = pal::uiBevel);
// A round button face of radius r centred at (cx, cy).
void roundButton(cairo_t* cr, double cx, double cy, double r, Col face = pal::uiPanel);
// A plate button (rectangular, rounded) with an optional label.
void plateButton(cairo_t* cr, double x, double y, double w, double h, Col face,
                 const std::string& label = "", double size = 18);
// Icon strokes: white with a dark outline, like the font.
void iconStroke(cairo_t* cr, const PathFn& p, double width, Col c = pal::white);
void iconFill(cairo_t* cr, const PathFn& p, Col c = pal::white);
// Camouflage blotches over a rectangle (tileable when seamless is set: blotches wrap).
void camo(cairo_t* cr, double w, double h, Col base, Col a, Col b, Col c, unsigned seed);

}  // namespace art
