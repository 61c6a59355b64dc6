/*
 * Lobs a grenade to endX with three overlapping flights, spinning it at each update. explosion()
 * draws the effect, shakes the stage, deals _damages through blast() and then frees the grenade.
 */
#include "heroes/Grenade.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"

std::shared_ptr<Grenade> Grenade::make(int posX, int posY, int endX, int power) {
    auto g = std::make_shared<Grenade>();
    g->init(posX, posY, endX, power);
    return g;
}

void Grenade::init(int posX, int posY, int endX, int power) {
    _power = power;
    create_hitbox(-40, -20, 80, 20);
    launch(posX, posY, "grenade0000", 0.5, 0.5);
    _sprite->rotation = -1.7;
    drawHitbox();
    // The fall starts where the rise ends (start values are read after the delay).
    flight(0.7, eng::Transition::EaseOutSine, false).animate(eng::Prop::Y, 150);
    // 0.7 s of delay and 0.9 s of fall match the 1.6 s of the x flight, so both end together.
    flight(0.9, eng::Transition::EaseInQuad, false).animate(eng::Prop::Y, GV::grY).delay(0.7);
    flight(1.6, eng::Transition::Linear, true).animate(eng::Prop::X, endX);
}

void Grenade::update() {
    if (_isFree) return;
    // The spin is a fixed step per update, not scaled by elapsed time.
    _sprite->rotation += 0.2;
}

void Grenade::explosion() {
    if (_isFree) return;
    Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_1_", 24);
    GV::game->shake();
    blast(_damages);
    if (GV::sound) GV::sound->expl_1();
    free();
}
