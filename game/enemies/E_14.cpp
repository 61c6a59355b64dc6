/*
 * Runs a ground vehicle that answers an engagement with three mines around the target's x and then
 * waits 5000. It has no second pass, so the salvo leaves in the frame after the target is found.
 */
#include "enemies/E_14.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "enemies/SystMine.h"

E_14::E_14() {
    _index = 3;
    _life = 900;
    _cn = 80;
    _aDelay = 5000;
    // Class 5 is absent, so find_enemy() never picks it.
    _targets = {3, 6, 4, 0, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0};
}

void E_14::init(int posX, int) {
    _legs = addClip("en_14_body", 12, 0, 0, false);
    create_hitbox(-20, -30, 50, 70);
    EnBase::init(posX + 50, GV::grY - halfHeight("en_14_body") + 2);
}

void E_14::attack() {
    launcherAttack();
}

void E_14::launch(Unit& target) {
    const int sx = static_cast<int>(x) + 5, sy = static_cast<int>(y) - 30;
    const int tx = static_cast<int>(target.x);
    // A target at x 400 gives mines for 300, 400 and 500.
    for (int dx : {-100, 0, 100}) SystMine::make(sx, sy, tx + dx);
    if (GV::sound) GV::sound->missle();  // once for the salvo
}

void E_14::machinegun(int n) {
    if (!takeHit(n)) return;
    vehicleDeath("en_14_body_d0000", "h5weel0000");
    die();
}

void E_14::explosion(int n) {
    machinegun(n);
}
