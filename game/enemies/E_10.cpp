/*
 * Runs a fixed gun that fires five shots of 20 without aiming and then waits 2000. Its _body is a
 * firing effect, hidden until an engagement shows it, and update() makes two passes of search and
 * attack per frame.
 */
#include "enemies/E_10.h"

#include "core/GV.h"

E_10::E_10() {
    _index = 2;
    _life = 600;
    _cn = 60;
    _aDelay = 2000;
    _targets = {3, 6, 0, 2, 4, 5, 1};
    _damages = {20, 20, 20, 20, 20, 20, 20};
    _burst = 5;
    _numShot = _burst;
}

void E_10::init(int posX, int posY) {
    _legs = addClip("dz3", 12, 0, 0, false);
    _body = addClip("dz_eff", 12, -36, -10, false);
    _body->visible = false;
    create_hitbox(-10, -30, 30, 60);
    // The picture is raised by half its height: one 40 px high gives y = posY + 16.
    EnBase::init(posX + 36, posY + 36 - halfHeight("dz3"));
}

void E_10::update() {
    EnBase::update();
    secondPass();
}

void E_10::init_attack() {
    fixedInitAttack();
}
void E_10::attack() {
    fixedAttack();
}
void E_10::stop_attack() {
    fixedStopAttack();
}

// Gun hits and blasts end the same way.
void E_10::machinegun(int n) {
    explosion(n);
}

void E_10::explosion(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "dz3_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0);  // Z1
    die();
}
