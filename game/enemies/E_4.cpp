/*
 * Runs a ground vehicle whose gunner fires bursts of five and reloads for 3000. The gunner's clip
 * plays through the whole engagement, started and stopped around EnBase's burst code.
 */
#include "enemies/E_4.h"

#include "core/GV.h"

E_4::E_4() {
    _index = 3;
    _life = 400;
    _cn = 50;
    _aDelay = 3000;
    _targets = {3, 5, 4, 2, 0, 6, 1};
    // Matched by position in _targets, not by class number: the 15s fall to classes 2, 0 and 1.
    _damages = {7, 7, 7, 15, 15, 7, 15};  // foot units take the heavier hits
    _burst = 5;
    _numShot = _burst;
}

void E_4::init(int posX, int) {
    _body = addClip("en_1_body", 24, 8, -26, false);  // the gunner stands in the hatch
    _legs = addClip("en_4_body", 12, 0, 0, false);
    create_hitbox(-20, -30, 50, 70);
    EnBase::init(posX + 50, GV::grY - halfHeight("en_4_body") + 2);
}

void E_4::init_attack() {
    burstInitAttack();
    _body->play();
}

void E_4::attack() {
    burstAttack(true);
}

void E_4::stop_attack() {
    burstStopAttack();
    _body->stop();
}

void E_4::machinegun(int n) {
    if (!takeHit(n)) return;
    vehicleDeath("en_4_body_d0000", "e4weel0000");
    die();
}

void E_4::explosion(int n) {
    machinegun(n);
}
