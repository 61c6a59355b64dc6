/*
 * Gives overlays their common life: drawBoard places the board above the screen, activation puts
 * the overlay on the game and slides the board to the middle, and init_btn subscribes the buttons
 * when it arrives.
 */
#include "screens/ScrOverlayBoard.h"

#include "core/GV.h"
#include "core/Game.h"
#include "screens/ScreenKit.h"

void ScrOverlayBoard::drawBoard(double coverAlpha, double w, double h, double header) {
    _back = ScreenKit::cover(coverAlpha);
    addChild(_back);
    _sprite = std::make_shared<eng::Sprite>();
    _sprite->x = GV::cent_X;
    _sprite->y = -GV::scr_Y / 2.0;
    addChild(_sprite);
    _sprite->addChild(ScreenKit::board(w, h, header));
}

void ScrOverlayBoard::activation() {
    if (GV::game) GV::game->addChild(sharedAs<ScrOverlayBoard>());
    std::weak_ptr<ScrOverlayBoard> weak = sharedAs<ScrOverlayBoard>();
    // The weak pointer lets the overlay be freed during the slide.
    ScreenKit::slideIn(_sprite, GV::cent_Y, kSlide, [weak] {
        if (auto self = weak.lock()) self->init_btn();
    });
}

void ScrOverlayBoard::init_btn() {
    // A repeated call must not subscribe the buttons twice, or one tap would be answered twice.
    if (!handlers_.empty()) return;
    for (const auto& b : boardButtons())
        handlers_.listen(b, [this](eng::Button* t) { touch_btns(t); });
}

void ScrOverlayBoard::deactivation() {
    handlers_.clear();
}

void ScrOverlayBoard::free() {
    deactivation();
    if (GV::tweens && _sprite) GV::tweens->removeTweens(_sprite.get());
    ScrBase::free();
}
