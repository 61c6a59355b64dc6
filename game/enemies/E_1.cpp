/*
 * Sets up a foot soldier that fires three shots worth 7 each and then reloads for 1600 on the
 * GV::real_time clock. Search, aiming and timing run in EnBase; the code here supplies pictures
 * and numbers, restarts the body clip through onShot() and picks the debris for either kind of
 * death.
 */
#include "enemies/E_1.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"

E_1::E_1() {
    _index = 0;
    _life = 100;
    _cn = 25;
    _aDelay = 1600;
    _targets = {3, 0, 2, 4, 5, 6, 1};
    _damages = {7, 7, 7, 7, 7, 7, 7};
    _burst = 3;
    _numShot = _burst;
}

void E_1::init(int posX, int posY) {
    _legs = addClip("en_1_legs", 12, 0, kCellFeetDrop, false);
    _body = addClip("en_1_body", 24, 0, -10 + kCellFeetDrop, false, false);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX + 18, posY + 5);
}

void E_1::init_attack() {
    burstInitAttack();
}
void E_1::attack() {
    burstAttack(false);
}
void E_1::stop_attack() {
    burstStopAttack();
}

void E_1::onShot() {
    _body->setCurrentFrame(0);
    _body->play();
}

void E_1::machinegun(int n) {
    if (!takeHit(n)) return;
    if (GV::sound) GV::sound->dieh1();
    debris(0, 0, "en_1_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // P1
    debris(0, 0, "en_1_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);     // P2
    die();
}

void E_1::explosion(int n) {
    if (!takeHit(n)) return;
    // Throws the body piece with random speeds, where machinegun() uses fixed ones.
    blownTrooper();  // P3
    debris(0, 0, "en_1_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);  // P2
    die();
}
