/*
 * Runs a foot soldier that fires bursts of five shots worth 10 each and reloads for 2000. The body
 * clip plays from init_attack() to stop_attack() instead of restarting per shot, so onShot() is
 * not overridden.
 */
#include "enemies/E_8.h"

#include "audio/MySound.h"
#include "core/GV.h"

E_8::E_8() {
    _index = 0;
    _life = 250;
    _cn = 50;
    _aDelay = 2000;
    _targets = {3, 0, 2, 4, 5, 6, 1};
    _damages = {10, 10, 10, 10, 10, 10, 10};
    _burst = 5;
    _numShot = _burst;
}

void E_8::init(int posX, int posY) {
    _legs = addClip("en_1_legs", 12, 0, kCellFeetDrop, false);
    _body = addClip("en_8_body", 10, 0, -10 + kCellFeetDrop, false);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX + 18, posY + 5);
}

void E_8::init_attack() {
    burstInitAttack();
    _body->play();
}

void E_8::attack() {
    burstAttack(false);
}

void E_8::stop_attack() {
    burstStopAttack();
    // EnBase calls stop_attack() both when the burst is spent and when the target is lost, so the
    // clip stops either way.
    _body->stop();
}

void E_8::machinegun(int n) {
    if (!takeHit(n)) return;
    if (GV::sound) GV::sound->dieh1();
    debris(0, 0, "en_8_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // G1
    debris(0, 0, "en_8_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);     // G2
    die();
}

void E_8::explosion(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_8_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // G1
    debris(0, 0, "en_8_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);     // G2
    die();
}
