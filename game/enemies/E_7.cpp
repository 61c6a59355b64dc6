/*
 * Runs a building that turns its own life into troopers. spawnStep() takes 200 of the 1200 for a
 * trooper, so an unhurt building can send out six, and damage can leave fewer. wreck() holds the
 * debris and die() for both kinds of death; only machinegun() adds a sound and an effect.
 */
#include "enemies/E_7.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "effects/Effect.h"

E_7::E_7() {
    _index = 2;
    _life = 1200;
    _cn = 10;
    _aDelay = 1000;  // between troopers
}

void E_7::init(int posX, int) {
    _legs = addClip("hm1", 12, 0, 0, false);
    create_hitbox(-40, -30, 80, 60);
    EnBase::init(posX + 55, GV::grY - halfHeight("hm1") + 3);
}

// Never searches or engages, so smoke does not stop it.
void E_7::update() {
    spawnStep(200, _aDelay);
}

void E_7::machinegun(int n) {
    if (!takeHit(n)) return;
    if (GV::sound) GV::sound->playSFX("h_destroy");
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_3_", 24);
    wreck();
}

void E_7::explosion(int n) {
    if (takeHit(n)) wreck();
}

void E_7::wreck() {
    debris(0, 0, "hm1_d0000", true, 0, 0.3, 0, 0.8, 0, 0, 0, 0);           // H1
    debris(0, -30, "dz1_p0000", false, -5, 0.3, -10, 0.8, -4, 0.4, 0, 2);  // D2'
    debris(0, -30, "dz1_p0000", true, 6, 0.3, -8, 0.8, -4, 0.4, 0, 2);     // D3'
    die();
}
