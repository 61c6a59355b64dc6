/*
 * Builds the armoured vehicle from a gun clip, a one-frame hull and two wheel images, and drives
 * it. Its gun runs on the burst code of HeroBase, with the aim taken from the roof mount. The
 * wheels are its own pictures outside the clip handling, so move() turns them and free() removes
 * them before the base clean-up.
 */
#include "heroes/H_5.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "engine/assets/AssetManager.h"
#include "heroes/HeroDebris.h"

namespace {
std::shared_ptr<eng::Image> wheel(double x, double y) {
    auto w = std::make_shared<eng::Image>(GV::assets->getTexture("h5weel0000"));
    if (const auto& t = w->texture()) {
        // The pivot in the middle makes the wheel turn on its axle; it is cut to whole pixels, so
        // a width of 25 gives 12.
        w->pivotX = static_cast<int>(t->width / 2);
        w->pivotY = static_cast<int>(t->height / 2);
    }
    w->x = x;
    w->y = y;
    w->touchable = false;
    return w;
}
}  // namespace

void H_5::init() {
    _index = 3;
    _life = 500;
    _speedX = Amath::random(40, 45) / 10.0;
    _dist = Amath::random(100, 250);
    _aDelay = 5000;
    _targets = {3, 4, 5, 2, 0, 6, 1};
    _damages = {30, 30, 30, 30, 30, 30, 30};
    // Enters with a full burst, so the first engagement can fire right after the aim.
    _numShot = 5;
    _maxY = GV::grY - 40;
    create_hitbox(-20, -30, 50, 70);
    // Back to front: the gun behind the hull, the hull, the wheels over its lower edge.
    _body = makeClip("h5gun", 24, true, gunX, gunY);
    _body->stop();
    _legs = makeClip("her_5_body", 1, false, 0, 0, true);
    _w1 = wheel(-28, 29);
    _w2 = wheel(28, 29);
    addChild(_w1);
    addChild(_w2);
    GV::game->lay_2->addChild(shared_from_this());
    HeroBase::init();
}

void H_5::free() {
    if (_isFree) return;
    // Walks over the addresses so that reset() empties the members themselves, which move() tests.
    for (auto* w : {&_w1, &_w2}) {
        if (*w) (*w)->removeFromParent(true);
        w->reset();
    }
    HeroBase::free();
}

void H_5::move() {
    if (_isAttack || !_w2) return;
    if (x + _dist < GV::enX) {
        x += _speedX;
        const double r = _w2->rotation + 0.2;
        _w1->rotation = r;
        _w2->rotation = r;
    }
}

void H_5::init_attack() {
    burstEngage(gunX, gunY);
    // The clip loops from here through aim and burst until stop_attack() halts it.
    _body->play();
}

void H_5::attack() {
    burstStep(*_body, 0.05);
}

void H_5::stop_attack() {
    _body->stop();
    burstStop(5);
}

void H_5::burstShot(Unit& target) {
    target.machinegun(_power);
    if (GV::sound) GV::sound->mgun3();
}

void H_5::die(bool byGun) {
    if (byGun) {
        if (GV::sound) GV::sound->expl_1();
        Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_3_", 24);
    }
    throwDebris(HeroDebris::V1);
    throwDebris(HeroDebris::V2);
    throwDebris(HeroDebris::V3);
    free();
}
