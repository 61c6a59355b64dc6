#pragma once
#include "Draw.h"

// Shared parts of the foot soldiers: both sides are drawn facing right (+x) and the enemy's
// pictures are mirrored as a whole, so one skeleton serves everyone.

namespace art {

enum class Hat { Helmet, NetHelmet, Boonie, Beret, PeakedCap, FlatHelmet };

struct Kit {
    Col jacket, trousers, boots, gear, skin;
    Hat hat = Hat::Helmet;
    Col hatCol, band;
};

Kit heroKit();
Kit sniperKit();
Kit grenadierKit();
Kit enemyKit();
Kit gunnerKit();
Kit rocketeerKit();

// Legs in unit coordinates (waist at 0, feet at +23). frame 0 stands, 1..7 walk.
void drawLegs(cairo_t* cr, const Kit& k, int frame, int frames = 8);
// Torso with the head, in shoulder coordinates (shoulder at 0, waist at +10).
void drawTorso(cairo_t* cr, const Kit& k);
void drawHead(cairo_t* cr, const Kit& k, double cx = 1, double cy = -11);
void drawHat(cairo_t* cr, const Kit& k, double cx = 1, double cy = -11);
void drawArm(cairo_t* cr, const Kit& k, double sx, double sy, double hx, double hy,
             bool back = false);
// Weapons lie along +x at shoulder height; x0 is where the stock ends.
void rifleHero(cairo_t* cr, double x0, double y);
void rifleEnemy(cairo_t* cr, double x0, double y);
void sniperRifle(cairo_t* cr, double x0, double y);
void machineGun(cairo_t* cr, double x0, double y);
void grenadeShape(cairo_t* cr, double cx, double cy, double r, double rot = 0);
// A muzzle flash at (x, y) pointing +x; strength 0..1.
void muzzleFlash(cairo_t* cr, double x, double y, double size, int variant);
void smokeWisp(cairo_t* cr, double x, double y, double r, double a);

}  // namespace art
