#include "support/Artillery.h"

#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "support/ArtRocket.h"

void Artillery::init() {
    _time = 0;  // the first rocket leaves on the first update
    GV::game->objs.add(shared_from_this());
}

void Artillery::update() {
    if (_isFree) return;
    if (_time < GV::real_time) {
        // 150 to 300 px right of the view's centre.
        const int px = Amath::random(GV::cent_X + 150, GV::cent_X + 300) -
                       static_cast<int>(GV::game->_stage->x);
        ArtRocket::make(px);
        _time = GV::real_time + 300;
        if (--_num <= 0) free();
    }
}

void Artillery::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = shared_from_this();
    if (GV::game) GV::game->objs.remove(this);
}
