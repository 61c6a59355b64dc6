#pragma once
#include <cairo.h>

// Whole units put together from their registered parts, as the game places them.
namespace art {

// Hero of unit class 0..6 (0 assault, 1 sniper, 2 grenadier, 3 armoured car, 4 anti-air,
// 5 helicopter, 6 tank) with its origin at (x, y).
void drawHero(cairo_t* cr, int unitClass, double x, double y, double scale = 1);
// Enemy by level code 1..16 (16 the ground mine) with its origin at (x, y).
void drawEnemy(cairo_t* cr, int code, double x, double y, double scale = 1);
// Rough size of what drawHero / drawEnemy draw: the box around the origin.
struct Box {
    double x0, y0, x1, y1;
};
Box heroBox(int unitClass);
Box enemyBox(int code);

}  // namespace art
