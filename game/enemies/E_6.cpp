/*
 * Runs a trooper that walks toward the hero front, stops to fire three shots and can then walk on.
 * update() moves first and then lets EnBase search or attack; an engagement blocks move(). Speed
 * and stopping distance are drawn per trooper.
 */
#include "enemies/E_6.h"

#include "core/Amath.h"
#include "core/GV.h"

E_6::E_6() {
    _index = 0;
    _life = 200;
    _cn = 15;
    _aDelay = 1000;
    _targets = {3, 0, 2, 4, 5, 6, 1};
    _damages = {7, 7, 7, 7, 7, 7, 7};
    _burst = 3;
    // With 0 shots the aim leads straight to stop_attack(), which loads 3 and sets _aTime 1000
    // ahead.
    _numShot = 0;  // the first engagement only aims, then reloads
    _speedX = Amath::random(30, 35) / 10.0;
    _dist = Amath::random(100, 150);
}

// posX is the building's x + 20; troopers always come out on the ground.
void E_6::init(int posX, int) {
    _legs = addClip("en_1_legs", 5, 0, 0, false);
    // At 5 fps a frame lasts 0.2 s; the first gets half of that.
    _legs->setFrameDuration(0, 0.1);
    _body = addClip("en_1_body", 24, 0, -10, false, false);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX, GV::grY - 23);
}

void E_6::update() {
    move();
    EnBase::update();
}

void E_6::init_attack() {
    burstInitAttack();
    // Cleared so that move() starts the legs again after the engagement.
    _isMove = false;
    _legs->pause();
}

void E_6::attack() {
    burstAttack(false);
}
void E_6::stop_attack() {
    burstStopAttack();
}

void E_6::onShot() {
    _body->setCurrentFrame(0);
    _body->play();
}

void E_6::machinegun(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_1_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // P1
    debris(0, 0, "en_1_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);     // P2
    die();
}

void E_6::explosion(int n) {
    if (!takeHit(n)) return;
    blownTrooper();  // P3
    debris(0, 0, "en_1_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);  // P2
    die();
}
