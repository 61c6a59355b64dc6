/*
 * Lives in the game's object list for a set time, making a puff at intervals; at the end it clears
 * GV::_isFog and takes itself off the list.
 */
#include "support/Fog.h"

#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"

void Fog::init() {
    _time = GV::real_time + 11000;
    GV::game->objs.add(shared_from_this());
}

void Fog::update() {
    if (_isFree) return;
    if (_time < GV::real_time) {
        GV::_isFog = false;
        free();
        return;
    }
    // _timer starts at 0, so the first puff does not wait out the 200 ms gap.
    if (_timer < GV::real_time) {
        // A cloud in the left half of the view, between y = 200 and the ground.
        const int px = Amath::random(50, GV::cent_X) - static_cast<int>(GV::game->_stage->x);
        const int py = Amath::random(200, GV::grY);
        Effect::make(px, py, "Fog", 3);
        _timer = GV::real_time + 200;
    }
}

void Fog::free() {
    if (_isFree) return;
    _isFree = true;
    // The list may hold the last reference, so this one keeps the object alive until free()
    // returns.
    auto keep = shared_from_this();
    if (GV::game) GV::game->objs.remove(this);
}
