/*
 * Sets up the missile soldier and fires for him. There is no aiming state: the first attack() step
 * after an engagement launches the rocket, ends the engagement and starts the reload.
 */
#include "heroes/H_4.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "heroes/HeroDebris.h"
#include "heroes/ManRocket.h"

void H_4::init() {
    _index = 4;
    _life = 200;
    _speedX = Amath::random(40, 45) / 10.0;
    _dist = Amath::random(300, 330);
    _aDelay = 9000;
    _targets = {4};
    // This entry only fills _power, which the rocket is not given; its damage is
    // ManRocket::_damage.
    _damages = {0};
    _maxY = GV::grY - 23;
    create_hitbox(-10, -30, 30, 60);
    _legs = makeClip("her_1_legs", 5, true, 0, 0);
    _legs->setFrameDuration(0, 0.1);
    _legs->stop();
    _body = makeClip("her_4_body", 1, false, 0, -10, true);
    GV::game->lay_3->addChild(shared_from_this());
    HeroBase::init();
}

void H_4::attack() {
    // Past this test liveTarget() is not null.
    if (dropFreedTarget()) return;
    ManRocket::make(static_cast<int>(x + 30), static_cast<int>(y - 32), liveTarget());
    stop_attack();
    _aTime = GV::real_time + reload();
    if (GV::sound) GV::sound->missle();
}

void H_4::die(bool byGun) {
    if (byGun && GV::sound) GV::sound->dieh1();
    throwDebris(HeroDebris::M1);
    throwDebris(HeroDebris::M2);
    free();
}
