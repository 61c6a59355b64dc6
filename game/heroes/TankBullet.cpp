/*
 * Sends a shell to the aim point in 0.3 s; the tween started in init() ends in explosion(), which
 * shakes the game, deals the damage and frees the shell.
 */
#include "heroes/TankBullet.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"

std::shared_ptr<TankBullet> TankBullet::make(int posX, int posY, int endX, int endY, int power) {
    auto b = std::make_shared<TankBullet>();
    b->init(posX, posY, endX, endY, power);
    return b;
}

void TankBullet::init(int posX, int posY, int endX, int endY, int power) {
    _power = power;
    create_hitbox(-30, -30, 60, 60);
    launch(posX, posY, "h7bullet0000", 0.5, 0.5);
    _sprite->rotation = Amath::getAngle(posX, posY, endX, endY);
    drawHitbox();
    flight(0.3, eng::Transition::Linear, true).moveTo(endX, endY);
}

void TankBullet::explosion() {
    if (_isFree) return;
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    GV::game->shake();
    // The 0 entry differs from a negative one: that class still gets its damage call, with zero.
    blast(_damages);
    if (GV::sound) GV::sound->expl_1();
    free();
}
