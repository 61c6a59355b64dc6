/*
 * Runs a tank that fires one shell per engagement and reloads for 5000. The shell deals the damage
 * itself, so _damages holds zeros, and on death the hull is thrown without the two wheels that
 * vehicleDeath() adds.
 */
#include "enemies/E_16.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "effects/Effect.h"
#include "enemies/ETankBullet.h"

E_16::E_16() {
    _index = 6;
    _life = 1500;
    _cn = 40;
    _aDelay = 5000;
    // Class 6 is tried first; class 5 is absent and so never picked.
    _targets = {6, 3, 4, 0, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0};
}

void E_16::init(int posX, int) {
    _legs = addClip("en_16_body", 12, 0, 0, false);
    create_hitbox(-20, -30, 50, 70);
    EnBase::init(posX + 50, GV::grY - halfHeight("en_16_body") + 2);
}

void E_16::attack() {
    launcherAttack();
}

void E_16::launch(Unit& target) {
    ETankBullet::make(static_cast<int>(x) - 40, static_cast<int>(y) - 10, target.asUnit());
}

void E_16::machinegun(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_16_body_d0000", false, 0, 0, -5, 0.8, -4, 0, 0, 0);  // B1
    Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_3_", 24);
    if (GV::sound) GV::sound->expl_1();
    die();
}

void E_16::explosion(int n) {
    machinegun(n);
}
