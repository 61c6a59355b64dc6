/*
 * Sets up the sniper and runs his engagement as two states. init_attack() fixes the angle and
 * starts a 300 ms "aim"; attack() turns the body until that time is over, then fires in the "shot"
 * state. _aTime holds first the end of the aim and afterwards the end of the reload.
 */
#include "heroes/H_2.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "heroes/HeroDebris.h"

void H_2::init() {
    _index = 1;
    _life = 100;
    _speedX = Amath::random(30, 35) / 10.0;
    _dist = Amath::random(220, 350);
    _aDelay = 10000;
    _targets = {0, 1, 5};
    _damages = {100, 100, 100};
    _maxY = GV::grY - 23;
    create_hitbox(-10, -20, 30, 40);
    _legs = makeClip("her_2_legs", 5, true, 0, 0);
    _legs->stop();
    _body = makeClip("her_2_body", 24, false, 0, -10);
    _body->stop();
    GV::game->lay_3->addChild(shared_from_this());
    HeroBase::init();
}

void H_2::init_attack() {
    _isAttack = true;
    if (auto t = liveTarget()) _ang = Amath::getAngle(x, y, t->x, t->y);
    _state = "aim";
    _aTime = GV::real_time + 300;
    _isMove = false;
    _legs->pause();
}

void H_2::attack() {
    if (dropFreedTarget()) return;
    if (_state == "aim") {
        _body->rotation = Amath::stepToR(_body->rotation, _ang, 0.04);
        if (_aTime < GV::real_time) _state = "shot";
    } else if (_state == "shot") {
        auto t = liveTarget();
        _body->setCurrentFrame(0);
        _body->play();
        t->machinegun(_power);
        // The hit goes straight to the target, so a body that has not finished turning does not
        // spoil the shot.
        stop_attack();
        // 10000 ms normally, 5000 ms with _isRush at 2.
        _aTime = GV::real_time + reload();
        if (GV::sound) GV::sound->SniperH();
    }
}

void H_2::die(bool) {
    // Either intake leaves the same picture.
    if (GV::sound) GV::sound->dieh1();
    throwDebris(HeroDebris::S1);
    throwDebris(HeroDebris::S2);
    free();
}
