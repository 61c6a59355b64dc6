#include "enemies/E_15.h"

#include "core/GV.h"

E_15::E_15() {
    _index = 2;
    _life = 2800;
    _cn = 30;
    _aDelay = 2500;  // between troopers
}

void E_15::init(int posX, int) {
    _legs = addClip("hm2", 12, 0, 0, false);
    create_hitbox(-40, -30, 80, 60);
    EnBase::init(posX + 55, GV::grY - halfHeight("hm2") + 3);
}

// Never searches or engages, so smoke does not stop it.
void E_15::update() {
    spawnStep(400, _aDelay);
}

// Gun hits and blasts end the same way.
void E_15::machinegun(int n) {
    explosion(n);
}

void E_15::explosion(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "hm2_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0);  // H2
    die();
}
