/*
 * Runs a helicopter that drifts up and down while its gunner fires bursts of five and reloads for
 * 2000. Two passes per frame let the aiming begin in the same frame that finds the target.
 */
#include "enemies/E_9.h"

#include "core/GV.h"

E_9::E_9() {
    _index = 4;
    _life = 400;
    _cn = 70;
    _aDelay = 2000;
    _targets = {3, 0, 2, 4, 5, 6, 1};
    _damages = {10, 10, 10, 10, 10, 10, 10};
    _burst = 5;
    _numShot = _burst;
}

void E_9::init(int posX, int posY) {
    _legs = addClip("en_9_body", 12, 0, 0, false);
    _body = addClip("en_1_body", 24, -18, 10, false);  // the door gunner
    _vint = addClip("e9vint", 24, 0, -30, true);
    _rul = addClip("e9rul", 12, 62, -12, true);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX, posY);
    // Starts from the y set by EnBase::init, so the level's height is just where the first drift
    // begins.
    startBobbing();
}

void E_9::update() {
    EnBase::update();
    secondPass();
}

void E_9::init_attack() {
    burstInitAttack();
    _body->play();
}

void E_9::attack() {
    burstAttack(false);
}

void E_9::stop_attack() {
    burstStopAttack();
    _body->stop();
}

void E_9::machinegun(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_9_body_d0000", true, 0, 0, 0, 0.8, -4, 0.4, 0, 0);  // F1
    die();
}

void E_9::explosion(int n) {
    machinegun(n);
}
