/*
 * Runs a ground vehicle that fires bursts of five shots worth 20 each and reloads for 5000, with
 * its gun clip playing during the engagement.
 */
#include "enemies/E_5.h"

#include "core/GV.h"

E_5::E_5() {
    _index = 3;
    _life = 600;
    _cn = 10;
    _aDelay = 5000;
    _targets = {3, 5, 4, 0, 2, 6, 1};
    _damages = {20, 20, 20, 20, 20, 20, 20};
    _burst = 5;
    _numShot = _burst;
}

void E_5::init(int posX, int) {
    _body = addClip("e5gun", 24, -6, -22, false);  // mounted behind the cab
    _legs = addClip("en_5_body", 12, 0, 0, false);
    create_hitbox(-20, -30, 50, 70);
    EnBase::init(posX + 50, GV::grY - halfHeight("en_5_body") + 2);
}

// Two passes double the aiming step from 0.05 to 0.1 a frame but not the rate of fire, since a
// shot sets _aTime 300 ahead.
void E_5::update() {
    EnBase::update();
    secondPass();
}

void E_5::init_attack() {
    burstInitAttack();
    _body->play();
}

void E_5::attack() {
    burstAttack(true);
}

void E_5::stop_attack() {
    burstStopAttack();
    _body->stop();
}

void E_5::machinegun(int n) {
    if (!takeHit(n)) return;
    vehicleDeath("en_5_body_d0000", "h5weel0000");
    die();
}

void E_5::explosion(int n) {
    machinegun(n);
}
