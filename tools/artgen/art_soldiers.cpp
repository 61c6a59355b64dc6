// Foot soldiers of both sides: legs, bodies (pivot at the shoulder) and what they leave behind.
#include <cmath>

#include "Figures.h"
#include "Registry.h"

using namespace art;

namespace {

// Used twice in registerLegs, as the number of frames registered and as the cycle length given to
// drawLegs, so the walk always spans exactly the frames that exist.
constexpr int kLegFrames = 8;
// Hero bodies are drawn on a canvas reaching from 12 px behind the shoulder to 36 px ahead.
constexpr int kBodyW = 50, kBodyH = 38, kBodyPX = 12, kBodyPY = 24;

// Flips x about the current origin, so a figure drawn with +x ahead comes out facing left. Cairo
// applies a transform only to later drawing, so this has to be called before the figure is drawn.
void mirror(cairo_t* cr) { cairo_scale(cr, -1, 1); }

// Layers run from back to front: far arm, torso, rifle, near arm, flash. The near arm has to
// follow the rifle so that its hand lies over the weapon. Frame 0 is rest, 1 and 2 are the shot,
// and 3 leaves smoke.
void assaultBody(cairo_t* cr, const Kit& k, int f, bool enemy) {
    // The recoil offset goes into both hands, the rifle and the flash alike, which keeps the grip
    // on the weapon. In frame 1 the rifle starts at -7.5 and the flash at 19.
    double rec = (f == 1) ? -1.5 : (f == 2 ? -0.8 : 0);
    drawArm(cr, k, -1, -0.5, 5 + rec, 3, true);
    drawTorso(cr, k);
    if (enemy)
        rifleEnemy(cr, -6 + rec, 1);
    else
        rifleHero(cr, -6 + rec, 1);
    drawArm(cr, k, 1, 0, 14 + rec, 3);
    muzzleFlash(cr, 20.5 + rec, 1, 13, f == 1 ? 1 : (f == 2 ? 2 : 0));
    if (f == 3) smokeWisp(cr, 23, -1, 2.2, 0.6);
}

// Built like assaultBody, with a longer recoil and one more frame for the smoke to drift.
void sniperBody(cairo_t* cr, const Kit& k, int f) {
    double rec = (f == 1) ? -2 : (f == 2 ? -1 : 0);
    drawArm(cr, k, -1, -0.5, 6 + rec, 3, true);
    drawTorso(cr, k);
    sniperRifle(cr, -7 + rec, 1);
    drawArm(cr, k, 1, 0, 15 + rec, 3);
    muzzleFlash(cr, 28.5 + rec, 1, 15, f == 1 ? 1 : (f == 2 ? 2 : 0));
    // The wisp moves ahead and up with the frame: frame 3 puts it at (34, -4) with 3.7 and 0.65,
    // frame 4 at (35, -5) with 4.1 and 0.35.
    if (f >= 3) smokeWisp(cr, 31 + f, -1 - f, 2.5 + f * 0.4, f == 3 ? 0.65 : 0.35);
}

// The frame number indexes both hand tables without a check, so it must stay within 0 to 5. The
// six frames registered for her_3_body have to match the table length.
void grenadierBody(cairo_t* cr, int f) {
    Kit k = grenadierKit();
    // Near hand by frame, relative to the shoulder with y pointing down: it swings back, rises to
    // its highest point at (-3, -14) in frame 3, then comes forward and drops.
    static const double hand[6][2] = {{5, 6}, {-6, 5}, {-9, -6}, {-3, -14}, {10, -10}, {12, 1}};
    static const double far[6][2] = {{6, 2}, {7, 1}, {9, -2}, {10, -3}, {4, 3}, {3, 5}};
    // Rifle slung across the back.
    {
        // The slung rifle needs its own shift and turn. Save ends with the block, so the arms and
        // torso drawn next are back in shoulder coordinates, and being later they cover the rifle.
        Save s(cr);
        cairo_translate(cr, -2, 4);
        cairo_rotate(cr, -0.9);
        rifleHero(cr, -10, 0);
    }
    drawArm(cr, k, -1, -0.5, far[f][0], far[f][1], true);
    drawTorso(cr, k);
    // Grenades clipped to the vest.
    grenadeShape(cr, -3, 5, 2.0);
    grenadeShape(cr, 1, 5.5, 2.0);
    drawArm(cr, k, 1, 0, hand[f][0], hand[f][1]);
    // Up to frame 3 the grenade follows the hand at an offset of (1, -2). In frame 4 it has left
    // the hand, which is at (10, -10), and is placed at (16, -13). Frame 5 shows no grenade.
    if (f <= 3) grenadeShape(cr, hand[f][0] + 1, hand[f][1] - 2, 2.6, f * 0.5);
    if (f == 4) grenadeShape(cr, 16, -13, 2.6, 2.2);
}

void aaBody(cairo_t* cr) {
    Kit k = heroKit();
    // Changes a local copy of the kit, so other figures built from heroKit() keep their gear
    // colour.
    k.gear = hex(0xb8a26a);
    drawArm(cr, k, -1, -0.5, 6, 1, true);
    drawTorso(cr, k);
    {
        Save s(cr);
        // With y pointing down, a negative angle lifts the front end, here by about 16 degrees.
        // Only the tube, its yellow band and the sight turn; the near arm is drawn after the block
        // in level coordinates.
        cairo_rotate(cr, -0.28);
        sticker(cr,
                [](cairo_t* c) {
                    rrect(-16, -8.5, 40, 7, 2)(c);
                    rect(22, -9.5, 4, 9)(c);
                    rect(-18, -9.5, 4, 9)(c);
                    rect(3, -1.5, 3, 5)(c);
                },
                hex(0x55603a), 1.5, 0.8);
        flat(cr, rect(-9, -8, 3, 6), pal::uiYellow);
        sticker(cr, rrect(6, -14, 6, 5, 1), hex(0x2c2e30), 0.8, 0.5);
    }
    drawArm(cr, k, 1, 0, 9, -4);
}

void gunnerBody(cairo_t* cr, int f) {
    Kit k = gunnerKit();
    drawArm(cr, k, -1, -0.5, 5, 3.5, true);
    drawTorso(cr, k);
    double jit = (f == 2) ? -1 : (f == 1 ? -0.5 : 0);
    machineGun(cr, -6 + jit, 1.5);
    drawArm(cr, k, 1, 0, 12 + jit, 4);
    // Flash variants run 0, 1, 2, 1 over the four frames. Frame 3 reuses variant 1 but with 11
    // instead of 14 and no recoil, so it differs from frame 1.
    int v = f == 0 ? 0 : (f == 2 ? 2 : 1);
    muzzleFlash(cr, 27.5 + jit, 1.6, f == 3 ? 11 : 14, v);
}

void rocketeerBody(cairo_t* cr, int f) {
    Kit k = rocketeerKit();
    drawArm(cr, k, -1, -0.5, 5, 0, true);
    drawTorso(cr, k);
    // Centre line of the tube. The tube, warhead, flash, smoke and near hand are all placed from
    // it, so moving the launcher means changing this one value; the hand, for instance, lands at y
    // -1.
    double y = -5;
    sticker(cr,
            [=](cairo_t* c) {
                rrect(-16, y - 2.8, 32, 5.6, 2)(c);
                rect(2, y + 2, 3, 5)(c);
                rect(-18, y - 3.5, 4, 7)(c);
            },
            hex(0x4f5a3a), 1.5, 0.8);
    if (f == 0) {
        // The warhead in the tube's mouth.
        sticker(cr,
                [=](cairo_t* c) {
                    poly({15, y - 2.5, 20, y - 4.5, 26, y - 1.5, 26, y + 1.5, 20, y + 4.5, 15,
                          y + 2.5})(c);
                },
                hex(0x5f6b45), 1.2, 0.8);
        flat(cr, rect(19, y - 0.8, 2, 1.6), pal::enemyBrick);
    }
    // The warhead is drawn in frame 0 only. Firing shows a flash at the front and smoke at the
    // rear, because the tube is open at both ends; frame 2 keeps just the thinner rear smoke.
    if (f == 1) {
        muzzleFlash(cr, 17, y, 14, 1);
        smokeWisp(cr, -21, y, 4, 0.8);
    }
    if (f == 2) smokeWisp(cr, -22, y - 2, 5, 0.5);
    drawArm(cr, k, 1, 0, 4, y + 4);
}

// Draws its own bent legs instead of using drawLegs, back leg first and in darker tones so the
// front leg stands out over it. The frame indexes a three-entry hand table, so it must be 0 to 2.
void kneelingThrower(cairo_t* cr, int f) {
    Kit k = enemyKit();
    k.hat = Hat::Beret;
    // Kneeling: back knee on the ground, front foot flat; feet at +23.
    Col t = k.trousers;
    sticker(cr, both(capsule(-2, 9, -8, 20, 3.6), capsule(-8, 20, -16, 21, 3.2)),
            darker(t, 0.22), 1.2, 0.6);
    sticker(cr, rrect(-20, 18.5, 7, 4.5, 1.8), darker(k.boots, 0.2), 1, 0.5);
    sticker(cr, both(capsule(2, 9, 10, 10, 3.6), capsule(10, 10, 10, 21, 3.2)), t, 1.2, 0.6);
    sticker(cr, rrect(7, 18.5, 9, 4.5, 1.8), k.boots, 1, 0.5);
    // Upper body: shoulder at (0, -4) relative to the waist of this crouch.
    Save s(cr);
    // Moves only the upper body, as the legs are already drawn. The Save above has no block of its
    // own and lasts until the function returns.
    cairo_translate(cr, 0, -1);
    static const double hand[3][2] = {{8, 4}, {-8, -2}, {10, -10}};
    drawArm(cr, k, -1, -0.5, 7, 6, true);
    drawTorso(cr, k);
    drawArm(cr, k, 1, 0, hand[f][0], hand[f][1]);
    // The object is placed from the hand position and disappears in frame 2, when it has been
    // thrown.
    if (f < 2) {
        shape(cr, ellipse(hand[f][0] + 2, hand[f][1] - 1, 4.5, 2.5), hex(0x4b5a35), 1, 0.6, 1.5);
        flat(cr, circle(hand[f][0] + 2, hand[f][1] - 3, 0.9), pal::fireRed);
    }
}

// A fallen figure: legs and torso turned by `rot` about the waist.
void fallen(cairo_t* cr, const Kit& k, double rot) {
    Save s(cr);
    // Cairo applies the latest transform to points first, so the shifts below run along the turned
    // body. With rot at -PI/2, the body's up becomes screen left: the figure lies on its back with
    // its head to the left.
    cairo_rotate(cr, rot);
    cairo_translate(cr, 0, -3);
    drawLegs(cr, k, 0);
    Save t(cr);
    // Moves from the waist up to the shoulder, the origin that drawArm and drawTorso expect.
    cairo_translate(cr, 0, -10);
    drawArm(cr, k, -1, -0.5, -4, 8, true);
    drawTorso(cr, k);
    drawArm(cr, k, 1, 0, 5, 9);
}

void registerLegs() {
    struct L {
        const char* name;
        Kit kit;
        const char* what;
    };
    const L legs[] = {{"her_1_legs", heroKit(), "hero soldier legs, walk (0 standing)"},
                      {"her_2_legs", sniperKit(), "sniper legs, walk (0 standing)"},
                      {"en_1_legs", enemyKit(), "enemy soldier legs, walk (0 standing)"}};
    for (const auto& l : legs) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: en_1_legs is mirrored, her_1_legs is not.
        bool enemy = std::string(l.name).rfind("en_", 0) == 0;
        // The table is local to this function, so the drawing lambda captures its own copy of the
        // kit and does not depend on the table's lifetime.
        Kit kit = l.kit;
        addAnim(l.name, kLegFrames, Sheet::Art, 30, 30, 15, 5,
                [kit, enemy](cairo_t* cr, int f) {
                    if (enemy) mirror(cr);
                    drawLegs(cr, kit, f, kLegFrames);
                },
                l.what);
    }
}

void registerBodies() {
    addAnim("her_1_body", 4, Sheet::Art, kBodyW, kBodyH, kBodyPX, kBodyPY,
            [](cairo_t* cr, int f) { assaultBody(cr, heroKit(), f, false); },
            "assault soldier upper body, rifle burst");
    addAnim("her_2_body", 5, Sheet::Art, kBodyW + 4, kBodyH, kBodyPX, kBodyPY,
            [](cairo_t* cr, int f) { sniperBody(cr, sniperKit(), f); }, "sniper, aimed shot");
    // The four extra rows are added to the height and to the pivot alike, so they all go above the
    // shoulder, where the raised hand needs them. The 14 px below the pivot stay as in the other
    // bodies.
    addAnim("her_3_body", 6, Sheet::Art, kBodyW, kBodyH + 4, kBodyPX, kBodyPY + 4,
            [](cairo_t* cr, int f) { grenadierBody(cr, f); }, "grenadier, throw");
    addAnim("her_4_body", 1, Sheet::Art, kBodyW, kBodyH + 6, 20, kBodyPY + 6,
            [](cairo_t* cr, int) { aaBody(cr); }, "anti-air soldier with launcher");
    // Enemies: the same canvas mirrored, pivot at the shoulder.
    const int ew = kBodyW, epx = kBodyW - kBodyPX;
    // Mirroring swaps the room in front and behind, so the pivot moves from 12 to 50 - 12 = 38,
    // leaving 38 px on the left for the weapon.
    addAnim("en_1_body", 4, Sheet::Art, ew, kBodyH, epx, kBodyPY,
            [](cairo_t* cr, int f) {
                mirror(cr);
                assaultBody(cr, enemyKit(), f, true);
            },
            "enemy rifleman upper body, burst");
    addAnim("en_8_body", 4, Sheet::Art, ew, kBodyH, epx, kBodyPY,
            [](cairo_t* cr, int f) {
                mirror(cr);
                gunnerBody(cr, f);
            },
            "enemy machine gunner, firing loop");
    addAnim("en_11_body", 3, Sheet::Art, ew, kBodyH, epx - 2, kBodyPY,
            [](cairo_t* cr, int f) {
                mirror(cr);
                rocketeerBody(cr, f);
            },
            "enemy rocket soldier (0 loaded, 1 fire, 2 empty)");
    addAnim("en_2_body", 3, Sheet::Art, 44, 52, 22, 27,
            [](cairo_t* cr, int f) {
                mirror(cr);
                kneelingThrower(cr, f);
            },
            "enemy mine thrower, kneeling, throw");
}

void registerDebris() {
    auto body = [](const char* name, Kit k, bool enemy, const char* what) {
        addSprite(name, Sheet::Art, 60, 34, 30, 17,
                  [k, enemy](cairo_t* cr) {
                      // Shifted before mirroring, so the offset is in picture directions: right
                      // for heroes, left for enemies, in both cases away from the head. After the
                      // mirror the sign would be reversed.
                      cairo_translate(cr, enemy ? -4 : 4, 2);
                      if (enemy) mirror(cr);
                      fallen(cr, k, -PI / 2);
                  },
                  what);
    };
    body("part_1_10000", heroKit(), false, "fallen assault soldier");
    body("part_2_20000", sniperKit(), false, "fallen sniper");
    body("part_4_10000", heroKit(), false, "fallen anti-air soldier");
    body("en_1_20000", enemyKit(), true, "fallen enemy rifleman");
    body("en_8_20000", gunnerKit(), true, "fallen enemy machine gunner");
    body("en_11_20000", rocketeerKit(), true, "fallen enemy rocket soldier");
    auto hat = [](const char* name, Kit k, const char* what) {
        addSprite(name, Sheet::Art, 26, 18, 13, 11,
                  [k](cairo_t* cr) { drawHat(cr, k, 0, 6); }, what);
    };
    hat("part_1_20000", heroKit(), "hero helmet");
    hat("en_1_10000", enemyKit(), "enemy beret");
    hat("en_2_10000", enemyKit(), "mine thrower's beret");
    addSprite("part_2_10000", Sheet::Art, 44, 14, 22, 7,
              [](cairo_t* cr) { sniperRifle(cr, -18, 1); }, "sniper rifle");
    // The tube lies level here but shares its colours and yellow band with the one in aaBody, so a
    // change of look has to be made in both places.
    addSprite("part_4_20000", Sheet::Art, 46, 16, 23, 8,
              [](cairo_t* cr) {
                  sticker(cr, both(rrect(-19, -3.5, 38, 7, 2), rect(-21, -4.5, 4, 9)),
                          hex(0x55603a), 1.5, 0.8);
                  flat(cr, rect(-12, -3, 3, 6), pal::uiYellow);
              },
              "anti-air launcher tube");
    addSprite("en_8_10000", Sheet::Art, 42, 18, 20, 8,
              [](cairo_t* cr) { machineGun(cr, -17, 0); }, "enemy machine gun");
    addSprite("en_11_10000", Sheet::Art, 40, 14, 20, 7,
              [](cairo_t* cr) {
                  // Same measurements as the tube in rocketeerBody with its centre line at 0,
                  // without the grip.
                  sticker(cr, both(rrect(-16, -2.8, 32, 5.6, 2), rect(-18, -3.5, 4, 7)),
                          hex(0x4f5a3a), 1.5, 0.8);
              },
              "enemy rocket launcher");
}

}  // namespace

// The functions above are private to their namespace, so a new sprite gets registered only if it
// is reached from one of these three calls.
ART_MODULE(a1_soldiers) {
    registerLegs();
    registerBodies();
    registerDebris();
}
