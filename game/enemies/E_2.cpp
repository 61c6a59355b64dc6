/*
 * Runs a foot soldier with a single body clip and no _legs, who throws one mine per engagement and
 * then waits 4000. launch() restarts the throw picture, which ends by itself because the clip does
 * not loop.
 */
#include "enemies/E_2.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "enemies/Mine.h"

E_2::E_2() {
    _index = 1;
    _life = 50;
    _cn = 30;
    _aDelay = 4000;
    _targets = {3, 6, 0, 4, 2, 1};
    _damages = {0, 0, 0, 0, 0, 0};
}

void E_2::init(int posX, int posY) {
    _body = addClip("en_2_body", 24, 0, kCellFeetDrop, false, false);
    create_hitbox(-10, -30, 30, 60);
    EnBase::init(posX + 18, posY + 5);
}

void E_2::attack() {
    launcherAttack();
}

void E_2::launch(Unit& target) {
    // The mine is sent 50 px to the right of the target's x and is told the target's class.
    Mine::make(static_cast<int>(x) + 5, static_cast<int>(y) - 7, static_cast<int>(target.x) + 50,
               target._index);
    // The throw plays once; it does not change the timing.
    _body->setCurrentFrame(0);
    _body->play();
}

void E_2::machinegun(int n) {
    if (!takeHit(n)) return;
    if (GV::sound) GV::sound->dieh1();
    debris(0, 0, "en_1_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // P1
    debris(0, 0, "en_2_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 0);     // Q2
    die();
}

// Throws the same pieces as machinegun(), but without the dieh1 sound.
void E_2::explosion(int n) {
    if (!takeHit(n)) return;
    debris(0, 0, "en_1_20000", true, 6, 0.3, -5, 0.8, -4, 0.4, -1.5, 1);  // P1
    debris(0, 0, "en_2_10000", true, 1, 0.3, -3, 0.8, -4, 0.4, 0, 0);     // Q2
    die();
}
