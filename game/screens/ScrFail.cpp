/*
 * Shows the lost-mission board over a nearly transparent sheet and leads back to the map on a tap.
 * draw() builds it, activation() adds it to the game and starts the slide, and the tap listener is
 * attached only when the board has arrived.
 */
#include "screens/ScrFail.h"

#include "core/GV.h"
#include "core/Game.h"
#include "screens/Progress.h"
#include "screens/ScreenManager.h"

void ScrFail::draw() {
    _back = std::make_shared<eng::Quad>(GV::scr_X, GV::scr_Y, 0x000000);
    _back->alpha = 0.01;
    addChild(_back);
    _board = std::make_unique<ResultBoard>("FAIL_scull0000", false);
    _sprite = _board->sprite;
    addChild(_sprite);
    nameButton("board", _sprite);
    // Sets the texts that remain when the language is 0.
    setTexts(1);
    translate();
}

void ScrFail::setTexts(int lang) {
    const bool ru = lang == 2;
    _board->heading->setText(ru ? "МИССИЯ \n ПРОВАЛЕНА" : "MISSION \n FAILED");
    _board->tapLine->setText(ru ? "нажми для \n продолжения" : "tap to continue");
}

void ScrFail::translate() {
    if (const int lang = Progress::language()) setTexts(lang);
}

void ScrFail::activation() {
    if (GV::game) GV::game->addChild(sharedAs<ScrBase>());
    std::weak_ptr<ScrFail> weak = sharedAs<ScrFail>();
    // Without tweens this callback runs inside the call. The weak pointer lets it do nothing if
    // the screen has gone by the time the slide ends.
    _board->slideIn([weak] {
        if (auto self = weak.lock()) self->init_btn();
    });
    // The four-second darkening runs on its own; the tap does not wait for it.
    if (GV::tweens) GV::tweens->tween(_back, 4.0).fadeTo(0.7);
}

void ScrFail::init_btn() {
    handlers_.clear();
    handlers_.on(_sprite, eng::Event::TOUCH, [this](eng::Event& e) { onTouch(e); });
}

void ScrFail::onTouch(eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    if (!te || !te->getTouch(_sprite.get(), eng::TouchPhase::Ended)) return;
    deactivation();
    if (GV::SM) GV::SM->transition_screen("Map");
}

void ScrFail::deactivation() {
    handlers_.clear();
}

void ScrFail::free() {
    handlers_.clear();
    // Stops the slide and the darkening, which may still be running after an early tap.
    if (GV::tweens) {
        if (_back) GV::tweens->removeTweens(_back.get());
        if (_sprite) GV::tweens->removeTweens(_sprite.get());
    }
    removeChildren(true);
    ScrBase::free();
}
