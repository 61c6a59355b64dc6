/*
 * Builds the helicopter, keeps it flying and fires its rockets. Movement comes from a chain of
 * tweens started by fly(), so move() is empty and _speedX and _dist are 0. update() runs the
 * shared search and attack logic, then turns the tail rotor and refills the pod picture.
 */
#include "heroes/H_6.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "engine/animation/Juggler.h"
#include "heroes/HeroDebris.h"
#include "heroes/Rocket2.h"

void H_6::init() {
    _index = 5;
    _life = 600;
    _speedX = 0;
    _dist = 0;
    _aDelay = 7000;
    _targets = {6, 3, 4, 2};
    _damages = {0, 0, 0, 0};
    _maxY = 100;
    create_hitbox(-60, -20, 120, 60);
    _legs = makeClip("her_6_body", 1, false, 0, 0, true);
    _body = makeClip("h6gun", 1, false, 8, 20, true);  // frame 0 loaded, frame 1 empty
    _rul = makeClip("h6rul", 12, true, -66, -12);
    _vint = makeClip("h6vint", 24, true, 0, -30);
    GV::game->lay_2->addChild(shared_from_this());
    HeroBase::init();
    // The first leg starts from the entry position set by HeroBase::init().
    fly();
}

// One leg of the patrol; the next starts when it ends, for as long as the helicopter lives.
void H_6::fly() {
    // The goal is fixed for the 2 s of a leg: with enX at 1000 it lies at about 700 to 800, and
    // the next leg takes the front's new place into account.
    const double tx = GV::enX - Amath::random(200, 300);
    const double ty = Amath::random(100, 200);
    std::weak_ptr<H_6> w = sharedAs<H_6>();
    GV::tweens->tween(shared_from_this(), 2, eng::Transition::Linear)
        .moveTo(tx, ty)
        .onComplete([w] {
            // The weak pointer and the _isFree test end the chain once the helicopter is gone.
            if (auto h = w.lock(); h && !h->_isFree) h->fly();
        });
}

void H_6::free() {
    if (_isFree) return;
    if (GV::tweens) GV::tweens->removeTweens(this);
    dropClip(_vint);
    dropClip(_rul);
    HeroBase::free();
}

void H_6::update() {
    if (_isFree) return;
    HeroBase::update();
    // If the base update ended in free(), _rul is already reset and must not be touched.
    if (_isFree) return;
    _rul->rotation += 0.8;
    if (_isEmpty && _podTime < GV::real_time) {
        _body->setCurrentFrame(0);
        _isEmpty = false;
    }
}

void H_6::attack() {
    if (dropFreedTarget()) return;
    auto t = liveTarget();
    // The rocket gets the target's position at launch, not the target.
    Rocket2::make(static_cast<int>(x), static_cast<int>(y + 15), static_cast<int>(t->x),
                  static_cast<int>(t->y));
    _body->setCurrentFrame(1);
    _isEmpty = true;
    _aTime = GV::real_time + reload();
    // The pod has its own clock: 2000 ms, or 1000 ms with _isRush at 2. rush() halves _aTime but
    // leaves this one alone.
    _podTime = GV::real_time + 2000 / (GV::_isRush > 0 ? GV::_isRush : 1);
    stop_attack();
    if (GV::sound) GV::sound->missle();
}

void H_6::die(bool byGun) {
    if (byGun) {
        if (GV::sound) GV::sound->expl_1();
        Effect::make(static_cast<int>(x), static_cast<int>(y - 30), "Expl_3_", 24);
    }
    throwDebris(HeroDebris::C1);
    free();
}
