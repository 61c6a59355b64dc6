/*
 * Runs a ground vehicle that launches one homing rocket per engagement and reloads for 5000. The
 * engagement just sets the moment of firing, since the rocket searches for itself; the pod then
 * stays hidden for 2000.
 */
#include "enemies/E_13.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "enemies/ERocketJeep.h"

E_13::E_13() {
    _index = 3;
    _life = 800;
    _cn = 80;
    _aDelay = 5000;
    _targets = {3, 5, 6, 4, 0, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0, 0};
}

void E_13::init(int posX, int) {
    _legs = addClip("en_13_body", 12, 0, 0, false);
    _gun = addClip("e13gun", 12, 26, -30, false);
    create_hitbox(-20, -30, 50, 70);
    // The level's y is ignored: a picture 60 px high puts y at grY - 28.
    EnBase::init(posX + 50, GV::grY - halfHeight("en_13_body") + 2);
}

void E_13::update() {
    EnBase::update();
    secondPass();
    if (!_isFree) refillPod(*_gun, _isEmpty, _gunTime);
}

void E_13::attack() {
    launcherAttack();
}

void E_13::launch(Unit&) {
    // The rocket picks its own target.
    ERocketJeep::make(static_cast<int>(x) + 35, static_cast<int>(y) - 42, -1.8);
    if (GV::sound) GV::sound->missle();
    emptyPod(*_gun, _isEmpty, _gunTime);
}

void E_13::machinegun(int n) {
    if (!takeHit(n)) return;
    vehicleDeath("en_13_body_d0000", "h5weel0000");
    die();
}

void E_13::explosion(int n) {
    machinegun(n);
}
