/*
 * Sets up the grenadier and replaces the class-based search of HeroBase with one by distance.
 * find_enemy() picks the target and calls init_attack(), which notes its x and starts the throw.
 * attack() then passes through "aim", where the grenade is made, and "return", after which the
 * reload begins.
 */
#include "heroes/H_3.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "heroes/Grenade.h"
#include "heroes/HeroDebris.h"

void H_3::init() {
    _index = 2;
    _life = 100;
    _speedX = Amath::random(30, 35) / 10.0;
    _dist = Amath::random(350, 400);
    _aDelay = 5000;
    _maxY = GV::grY - 23;
    create_hitbox(-10, -30, 30, 60);
    _legs = makeClip("her_1_legs", 5, true, 0, 0);
    _legs->setFrameDuration(0, 0.1);
    _legs->stop();
    _body = makeClip("her_3_body", 24, false, 0, -10);
    _body->stop();
    GV::game->lay_3->addChild(shared_from_this());
    HeroBase::init();
}

// The nearest enemy ahead that stands on the ground (not on a raised cell, not flying) and left
// of the target line; the class does not matter.
void H_3::find_enemy() {
    const double line = targetLine();
    int best = 1000;
    const auto& list = GV::game->enemies.objects;
    // An index equal to the list size stands for "nobody found"; equal distances keep the earlier
    // unit, since the test below is strict.
    std::size_t kept = list.size();  // the look calls nothing: the list stays as it is
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Unit* e = list[i] ? list[i]->toUnit() : nullptr;
        if (!e || e->_isFree) continue;
        if (!(e->y > GV::grY - 60) || !(e->x < line)) continue;
        const int d = static_cast<int>(e->x - x);
        if (d < best) {
            best = d;
            kept = i;
        }
    }
    if (kept < list.size()) {
        _en = unitOf(list[kept]);
        init_attack();
    }
}

void H_3::init_attack() {
    _isAttack = true;
    _body->setCurrentFrame(0);
    // The throw clip starts now and the grenade leaves 300 ms later, about 7 frames in at 24 per
    // second.
    _body->play();
    _state = "aim";
    _aTime = GV::real_time + 300;
    _isMove = false;
    _legs->pause();
    if (auto t = liveTarget()) _targX = static_cast<int>(t->x);
}

void H_3::stop_attack() {
    Unit::stop_attack();
    _body->stop();
}

void H_3::attack() {
    if (dropFreedTarget()) return;
    if (_state == "aim") {
        if (_aTime < GV::real_time) {
            _state = "return";
            // He stays engaged for another 500 ms, and move() does nothing while _isAttack is set.
            _aTime = GV::real_time + 500;
            // Uses the x noted at engagement, not the present one: a target seen at 600 draws a
            // grenade to about 580 to 620.
            const int landX = _targX + Amath::random(-20, 20);
            Grenade::make(static_cast<int>(x + 10), static_cast<int>(y - 10), landX, _power);
        }
    } else if (_state == "return") {
        if (_aTime < GV::real_time) {
            stop_attack();
            _aTime = GV::real_time + reload();
        }
    }
}

void H_3::die(bool byGun) {
    if (byGun) {
        if (GV::sound) GV::sound->dieh1();
        throwDebris(HeroDebris::A1);
    } else {
        throwDebris(HeroDebris::A3());
    }
    free();
}
