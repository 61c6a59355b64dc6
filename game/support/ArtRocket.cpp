/*
 * Launches a projectile above the view and flies it on a slant to the ground; its explosion
 * damages one enemy drawn from the list, not the nearest one.
 */
#include "support/ArtRocket.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Unit.h"
#include "effects/Effect.h"

std::shared_ptr<ArtRocket> ArtRocket::make(int posX) {
    auto r = std::make_shared<ArtRocket>();
    r->init(posX);
    return r;
}

void ArtRocket::init(int posX) {
    launch(posX, -50, "h4bullet0000", 0, 0.5);
    // Turns the sprite along the path flown below: with posX = 300 it runs from (300, -50) to x =
    // 370 on the ground.
    _sprite->rotation = Amath::getAngle(posX, -50, posX + 70, GV::grY);
    flight(1, eng::Transition::Linear, true).moveTo(posX + 70, GV::grY);
}

void ArtRocket::update() {
    if (_isFree) return;
    trail(_timer, "Fire");
}

void ArtRocket::explosion() {
    if (_isFree) return;
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    GV::game->shake();
    auto& list = GV::game->enemies.objects;
    if (!list.empty()) {
        const int i = Amath::random(0, static_cast<int>(list.size()) - 1);
        if (auto u = unitOf(list[i])) u->explosion(500);
    }
    if (GV::sound) GV::sound->expl_1();
    free();
}
