/*
 * Runs a helicopter that fires one rocket per engagement while it drifts up and down. launch()
 * hides the pod and update() shows it again 2000 later, well within the 5000 reload, so the pod is
 * a picture and does not gate the firing.
 */
#include "enemies/E_12.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "enemies/ERocket.h"

E_12::E_12() {
    _index = 4;
    _life = 600;
    _cn = 70;
    _aDelay = 5000;
    _targets = {6, 3, 5, 4, 0, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0, 0};
}

void E_12::init(int posX, int posY) {
    _legs = addClip("en_12_body", 12, 0, 0, false);
    _gun = addClip("e12gun", 12, -8, 20, false);
    _vint = addClip("e9vint", 24, 0, -30, true);
    _rul = addClip("e9rul", 12, 62, -12, true);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX, posY);
    // Comes after EnBase::init, because the drift starts from the y set there.
    startBobbing();
}

void E_12::update() {
    EnBase::update();
    secondPass();
    if (!_isFree) refillPod(*_gun, _isEmpty, _gunTime);
}

void E_12::attack() {
    launcherAttack();
}

void E_12::launch(Unit& target) {
    // The rocket gets the target's position at launch and its class index, not the target itself.
    ERocket::make(static_cast<int>(x), static_cast<int>(y) + 15, static_cast<int>(target.x),
                  static_cast<int>(target.y), target._index);
    if (GV::sound) GV::sound->missle();
    emptyPod(*_gun, _isEmpty, _gunTime);
}

void E_12::machinegun(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_12_body_d0000", true, 0, 0, 0, 0.8, -4, 0.4, 0, 0);  // F1
    die();
}

void E_12::explosion(int n) {
    machinegun(n);
}
