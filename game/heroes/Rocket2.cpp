/*
 * Flies a picture straight to the aim point and turns its arrival into area damage: init() sets
 * the hit box and starts the tween, whose end calls explosion().
 */
#include "heroes/Rocket2.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"

std::shared_ptr<Rocket2> Rocket2::make(int posX, int posY, int endX, int endY) {
    auto r = std::make_shared<Rocket2>();
    r->init(posX, posY, endX, endY);
    return r;
}

void Rocket2::init(int posX, int posY, int endX, int endY) {
    create_hitbox(-30, -30, 60, 60);
    // Pivots on the middle of the picture's left edge, so the rotation below swings the picture
    // about the launch point.
    launch(posX, posY, "h6bullet0000", 0, 0.5);
    _sprite->rotation = Amath::getAngle(posX, posY, endX, endY);
    drawHitbox();
    flight(1, eng::Transition::Linear, true).moveTo(endX, endY);
}

void Rocket2::update() {
    if (_isFree) return;
    trail(_timer, "Fire");
}

void Rocket2::explosion() {
    if (_isFree) return;
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    GV::game->shake();
    blast(_damages);
    if (GV::sound) GV::sound->expl_1();
    free();
}
