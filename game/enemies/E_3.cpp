/*
 * Runs a fixed gun that fires four shots of 15 and then waits 3000. Both ways of dying meet in
 * wreck(), but only machinegun() adds a sound and an effect first. update() makes two passes per
 * frame, so the pass after the last shot can end the burst in the same frame.
 */
#include "enemies/E_3.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "effects/Effect.h"

E_3::E_3() {
    _index = 2;
    _life = 400;
    _cn = 50;
    _aDelay = 3000;
    _targets = {3, 0, 2, 4, 5, 6, 1};
    _damages = {15, 15, 15, 15, 15, 15, 15};
    _burst = 4;
    _numShot = _burst;
}

void E_3::init(int posX, int posY) {
    _legs = addClip("dz1", 12, 0, 0, false);
    _body = addClip("dz_eff", 12, -30, -6, false);
    _body->visible = false;
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX + 36, posY + 36 - halfHeight("dz1"));
}

void E_3::update() {
    EnBase::update();
    secondPass();
}

void E_3::init_attack() {
    fixedInitAttack();
}
void E_3::attack() {
    fixedAttack();
}
void E_3::stop_attack() {
    fixedStopAttack();
}

void E_3::machinegun(int n) {
    if (!takeHit(n)) return;
    if (GV::sound) GV::sound->playSFX("h_destroy");
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_3_", 24);
    wreck();
}

void E_3::explosion(int n) {
    if (takeHit(n)) wreck();
}

// Call it only after takeHit() returned true: it checks nothing itself and ends in die().
void E_3::wreck() {
    debris(0, 0, "dz1_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0);         // D1
    debris(0, 0, "dz1_p0000", false, -5, 0.3, -10, 0.8, -4, 0.4, 0, 2);  // D2
    debris(0, 0, "dz1_p0000", true, 6, 0.3, -8, 0.8, -4, 0.4, 0, 2);     // D3
    die();
}
