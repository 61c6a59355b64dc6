/*
 * Steers a homing rocket that flies 5 px per update and turns gradually towards _ang. About every
 * 50 ms update looks for a target or aims anew at the one it has, and within 50 px it damages that
 * hero and bursts. If the target is lost, the rocket dives and goes off in the ground. Its own
 * explosion deals no damage; the hit is dealt in update beforehand.
 */
#include "enemies/ERocketJeep.h"

#include <cmath>

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "enemies/HeroList.h"
#include "engine/assets/AssetManager.h"
#include "heroes/HeroBase.h"

std::shared_ptr<ERocketJeep> ERocketJeep::make(int posX, int posY, double heading) {
    auto r = std::make_shared<ERocketJeep>();
    r->init(posX, posY, heading);
    return r;
}

void ERocketJeep::init(int posX, int posY, double) {
    x = posX;
    y = posY;
    rotation = 0;
    const auto frames = GV::assets->sharedFrames("e13bullet");
    _sprite =
        std::make_shared<eng::Image>(frames->empty() ? GV::assets->placeholder() : frames->front());
    _sprite->pivotX = _sprite->texture()->width;  // the tail, so the nose leads to the left
    _sprite->pivotY = static_cast<int>(_sprite->texture()->height / 2);
    _sprite->touchable = false;
    addChild(_sprite);
    auto self = sharedAs<ERocketJeep>();
    HeroList::addToObjects(self,
                           std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(this)));
}

void ERocketJeep::find_target() {
    // The order of _targets is the priority: the first class with a live hero supplies the target,
    // the one farthest right. If every list is empty nothing is set, and the next check searches
    // again.
    for (int c : _targets) {
        if (c < 0 || c >= static_cast<int>(GV::her_arr.size())) continue;
        const auto& list = GV::her_arr[c];
        if (list.empty()) continue;
        // A whole-pixel running best: a later hero within the best's pixel replaces it.
        int best = -500;
        std::shared_ptr<HeroBase> candidate;
        for (const auto& hero : list) {
            if (!hero || hero->_isFree) continue;
            // After a hero at 300.7 the best is 300, so a later one at 300.2 still takes over.
            // Heroes at -500 or further left are not picked.
            if (hero->x > best) {
                candidate = hero;
                best = static_cast<int>(hero->x);
            }
        }
        if (candidate) {
            _en = candidate;
            hasTarget_ = true;
            return;
        }
        _isEnd = true;
    }
}

void ERocketJeep::update() {
    if (_isFree) return;
    // The picture faces left at rotation 0, so the step is subtracted: rotation 0 moves x by -5.
    x -= std::cos(rotation) * 5;
    y -= std::sin(rotation) * 5;
    rotation = Amath::stepToR(rotation, _ang, 0.1);

    if (!_isEnd && _check_time < GV::real_time) {
        if (!hasTarget_) find_target();
        if (hasTarget_) {
            auto t = _en.lock();
            if (t && !t->_isFree) {
                // The half-turn makes up for the subtracted step. For a hero straight to the right
                // the angle is 0, _ang becomes 3.14, and x then grows by about 5 per update.
                _ang = Amath::getAngle(x, y, t->x, t->y) + 3.14;
                if (Amath::distance(x, y, t->x, t->y) < 50) {
                    const int cls = t->_index;
                    // A class outside the damage table takes 0, yet the rocket still bursts.
                    const int dmg =
                        cls >= 0 && cls < static_cast<int>(_damages.size()) ? _damages[cls] : 0;
                    t->explosion(dmg);
                    explosion();
                    // The burst has released the sprite and the target, so nothing below may run
                    // for this rocket.
                    return;
                }
            } else {
                // A target that died or vanished is not replaced: _isEnd stops further searches
                // and starts the dive.
                _en.reset();
                hasTarget_ = false;
                _isEnd = true;
            }
        }
        _check_time = GV::real_time + 50;
    }

    if (!hasTarget_ && y > GV::grY) {
        // Nobody to home on and already in the ground: go off there rather than burrow on.
        explosion();
        return;
    }

    if (_isEnd) {
        // Nearly straight down: at -1.5 a step is about 0.35 px left and 4.99 px down. The
        // rotation still gets there gradually, by stepToR.
        _ang = -1.5;
        if (y > GV::grY) {
            explosion();
            return;
        }
    }

    if (_timer < GV::real_time) {
        Effect::make(static_cast<int>(x), static_cast<int>(y), "R_Fire", 12);
        _timer = GV::real_time + 100;
    }
}

void ERocketJeep::explosion() {
    if (_isFree) return;
    // Keeps the rocket alive until the method returns, since free takes it out of the lists that
    // may own it.
    auto self = sharedAs<ERocketJeep>();
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    if (GV::game) GV::game->shake();
    if (GV::sound) GV::sound->expl_1();
    free();
}

void ERocketJeep::free() {
    if (_isFree) return;
    _isFree = true;
    auto self = sharedAs<ERocketJeep>();
    HeroList::removeFromObjects(*this, this);
    _sprite.reset();
    _en.reset();
    hasTarget_ = false;
}
