/*
 * Sets up the rifleman and plugs him into the burst code of HeroBase. init_attack() takes the aim,
 * attack() advances the burst once per frame, burstStep() calls back burstShot() for each round,
 * and stop_attack() hands over the refill count.
 */
#include "heroes/H_1.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "heroes/HeroDebris.h"

void H_1::init() {
    _index = 0;
    _life = 150;
    _speedX = Amath::random(40, 45) / 10.0;
    _dist = Amath::random(80, 150);
    _aDelay = 1500;
    _targets = {1, 0, 2, 5, 3, 4, 6};
    _damages = {7, 7, 7, 7, 7, 7, 7};
    _numShot = 0;
    _maxY = GV::grY - 23;
    create_hitbox(-10, -30, 30, 60);
    _legs = makeClip("her_1_legs", 5, true, 0, 0);
    _legs->setFrameDuration(0, 0.1);
    _legs->stop();
    _body = makeClip("her_1_body", 24, false, 0, -10);
    _body->stop();
    GV::game->lay_3->addChild(shared_from_this());
    HeroBase::init();
}

void H_1::init_attack() {
    burstEngage(0, 0);
    // With _isMove cleared, move() plays the legs again at his next step forward; until then they
    // stay paused in mid-stride.
    _isMove = false;
    _legs->pause();
}

void H_1::attack() {
    burstStep(*_body, 0.05);
}

void H_1::stop_attack() {
    // The 3 rounds are refilled only if the burst was used up.
    burstStop(3);
}

void H_1::burstShot(Unit& target) {
    _body->setCurrentFrame(0);
    _body->play();
    target.machinegun(_power);
    if (GV::sound) GV::sound->mgun1();
}

void H_1::die(bool byGun) {
    if (byGun) {
        if (GV::sound) GV::sound->dieh1();
        throwDebris(HeroDebris::A1);
        throwDebris(HeroDebris::A2);
    } else {
        throwDebris(HeroDebris::A3());
        throwDebris(HeroDebris::A2);
    }
    free();
}
