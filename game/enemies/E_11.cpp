#include "enemies/E_11.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "enemies/ERocket.h"

E_11::E_11() {
    _index = 5;
    _life = 200;
    _cn = 50;
    _aDelay = 6000;
    _targets = {5, 3, 6, 4, 0, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0, 0};
}

void E_11::init(int posX, int posY) {
    _legs = addClip("en_1_legs", 12, 0, kCellFeetDrop, false);
    _body = addClip("en_11_body", 24, 0, -10 + kCellFeetDrop, false, false);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX + 18, posY + 5);
}

void E_11::update() {
    EnBase::update();
    secondPass();
}

void E_11::attack() {
    launcherAttack();
}

void E_11::launch(Unit& target) {
    // The x spread is drawn before the y spread, whatever the compiler's argument order.
    const int aimX = static_cast<int>(target.x) + Amath::random(-20, 20);
    const int aimY = static_cast<int>(target.y) + Amath::random(-20, 20);
    ERocket::make(static_cast<int>(x) - 30, static_cast<int>(y) - 32, aimX, aimY, target._index);
    if (GV::sound) GV::sound->missle();
    _body->setCurrentFrame(0);  // the recoil plays once
    _body->play();
}

// Gun hits and blasts end the same way.
void E_11::machinegun(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_11_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // R1
    debris(0, 0, "en_11_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 1);     // R2
    die();
}

void E_11::explosion(int n) {
    machinegun(n);
}
