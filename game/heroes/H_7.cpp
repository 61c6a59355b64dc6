/*
 * Sets up the tank, drives it and fires its shells. init_attack() fixes the gun angle from the
 * turret axis, and attack() turns the gun for 300 ms before it fires from the muzzle. Driving and
 * firing exclude each other, because move() stops while _isAttack is set.
 */
#include "heroes/H_7.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "heroes/HeroDebris.h"
#include "heroes/TankBullet.h"

void H_7::init() {
    _index = 6;
    _life = 1200;
    _speedX = Amath::random(30, 35) / 10.0;
    _dist = Amath::random(200, 300);
    _aDelay = 5000;
    _targets = {6, 3, 2, 5, 1, 0};
    _damages = {0, 0, 0, 0, 0, 0};
    _maxY = GV::grY - 43;
    create_hitbox(-60, -20, 120, 60);
    _body = makeClip("h7gun", 24, false, gunX, gunY);  // behind the hull
    _body->stop();
    _legs = makeClip("her_7_body", 12, true, 0, 0);  // the tracks always run
    GV::game->lay_2->addChild(shared_from_this());
    HeroBase::init();
}

// Unlike the base version this leaves _legs alone, as the tracks do not depend on driving.
void H_7::move() {
    if (_isAttack) return;
    if (x + _dist < GV::enX) x += _speedX;
}

void H_7::init_attack() {
    _isAttack = true;
    if (auto t = liveTarget()) _ang = Amath::getAngle(x + gunX, y + gunY, t->x, t->y);
    _state = "aim";
    _aTime = GV::real_time + 300;
}

eng::Point H_7::muzzlePoint() const {
    const eng::Point p = _body->localToGlobal(_muzzle);
    // Takes the horizontal scroll back out: a global x of 500 with the stage at -300 is
    // battlefield x 800.
    return {p.x - GV::game->_stage->x, p.y};
}

void H_7::attack() {
    if (dropFreedTarget()) return;
    if (_state == "aim") {
        _body->rotation = Amath::stepToR(_body->rotation, _ang, 0.05);
        if (_aTime < GV::real_time) _state = "shot";
    } else if (_state == "shot") {
        auto t = liveTarget();
        _body->setCurrentFrame(0);
        _body->play();
        // Read after the turning is over, so the shell starts where the barrel now points, even if
        // it has not reached _ang.
        const eng::Point m = muzzlePoint();
        TankBullet::make(static_cast<int>(m.x), static_cast<int>(m.y), static_cast<int>(t->x),
                         static_cast<int>(t->y), _power);
        stop_attack();
        _aTime = GV::real_time + reload();
        if (GV::sound) GV::sound->tank_shot();
    }
}

void H_7::die(bool byGun) {
    if (byGun) {
        Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_3_", 24);
        if (GV::sound) GV::sound->expl_1();
    }
    throwDebris(HeroDebris::T1);
    free();
}
