/*
 * Lives in the game's object list until its end time, repeating the heart sound, then sets
 * GV::_isRush back to 1 and removes itself.
 */
#include "support/Rush.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"

void Rush::init() {
    _time = GV::real_time + 10000;
    GV::game->objs.add(shared_from_this());
}

void Rush::update() {
    if (_isFree) return;
    if (_tHeart < GV::real_time) {
        if (GV::sound) GV::sound->playSFX("heart");
        _tHeart = GV::real_time + 400;
    }
    if (_time < GV::real_time) {
        GV::_isRush = 1;
        free();
    }
}

void Rush::free() {
    if (_isFree) return;
    _isFree = true;
    // Keeps the object alive through its own removal, as update() may still be running on it.
    auto keep = shared_from_this();
    if (GV::game) GV::game->objs.remove(this);
}
