/*
 * Flies the homing rocket from launch to explosion. update() moves it along its rotation, turns
 * that toward _ang and, every 50 ms or so, takes a new _ang from the target or gives the target
 * up. Both endings go through explosion(), which shows the blast and frees the rocket.
 */
#include "heroes/ManRocket.h"

#include <cmath>

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Unit.h"
#include "effects/Effect.h"

std::shared_ptr<ManRocket> ManRocket::make(int posX, int posY,
                                           const std::shared_ptr<Unit>& target) {
    auto r = std::make_shared<ManRocket>();
    r->init(posX, posY, target);
    return r;
}

void ManRocket::init(int posX, int posY, const std::shared_ptr<Unit>& target) {
    _en = target;
    launch(posX, posY, "h4bullet0000", 0, 0.5);
    // Starts upward to the right, about 29 degrees above level, since y grows downward.
    rotation = -0.5;
    _ang = -0.5;
}

void ManRocket::update() {
    if (_isFree) return;
    x += std::cos(rotation) * 7;
    y += std::sin(rotation) * 7;
    rotation = Amath::stepToR(rotation, _ang, 0.1);
    if (!_isEnd && _check_time < GV::real_time) {
        auto t = _en.lock();
        if (t && !t->_isFree) {
            _ang = Amath::getAngle(x, y, t->x, t->y);
            if (Amath::distance(x, y, t->x, t->y) < 50) {
                // The locked share t keeps the unit in existence during the hit, even if it is
                // freed by it.
                t->explosion(_damage);
                explosion();
                return;
            }
        } else {
            _en.reset();
            _isEnd = true;
        }
        _check_time = GV::real_time + 50;
    }
    if (_isEnd) {
        // Nearly straight down, a quarter turn being about 1.57; _isEnd is not taken back, so no
        // new target is sought.
        _ang = 1.5;
        if (y > GV::grY) {
            explosion();
            return;
        }
    }
    trail(_timer, "R_Fire");
}

void ManRocket::explosion() {
    if (_isFree) return;
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    GV::game->shake();
    if (GV::sound) GV::sound->expl_1();
    free();
}
