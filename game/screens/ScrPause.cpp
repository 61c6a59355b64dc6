/*
 * Shows the pause board over the battlefield and leads back into the mission or out to the map.
 * Activation adds the overlay to the game and slides the board down, and the buttons are
 * subscribed when the slide ends. Either button first drops the handlers, so one pause gets one
 * answer. Continuing sets GV::isPlay and resumes the tweens before the overlay is closed.
 */
#include "screens/ScrPause.h"

#include "audio/MySound.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "screens/Progress.h"
#include "screens/ScreenManager.h"

namespace {
constexpr double kBoardW = 320, kBoardH = 180;
}

void ScrPause::draw() {
    // Dims the battlefield and, being touchable, keeps every tap from it and the top bar.
    _back = std::make_shared<eng::Quad>(GV::scr_X, GV::scr_Y, 0x000000);
    _back->alpha = 0.6;
    addChild(_back);
    _sprite = std::make_shared<eng::Sprite>();
    _sprite->x = GV::cent_X;
    // The sprite's y is the board's top edge, since the panel is drawn from 0 downwards.
    _sprite->y = -GV::cent_Y;
    addChild(_sprite);
    ScreenArt::panel(*_sprite, -kBoardW / 2, 0, kBoardW, kBoardH);
    auto inner = std::make_shared<eng::Quad>(kBoardW - 40, 64, 0x1f2418);
    inner->x = -kBoardW / 2 + 20;
    inner->y = 20;
    _sprite->addChild(inner);
    _nameTxt = ScreenArt::label(-kBoardW / 2 + 24, 24, kBoardW - 48, 56, 30, ScreenArt::kYellow);
    _nameTxt->setHAlign(eng::HAlign::Center);
    _sprite->addChild(_nameTxt);
    _btnQuit = ScreenArt::button("btn_quit0000", -70, 128);
    _btnContinue = ScreenArt::button("btn_continue0000", 70, 128);
    _sprite->addChild(_btnQuit);
    _sprite->addChild(_btnContinue);
    nameButton("quit", _btnQuit);
    nameButton("continue", _btnContinue);
    _nameTxt->setText("Game Paused");
    translate();
}

void ScrPause::activation() {
    if (GV::game) GV::game->addChild(sharedAs<ScrBase>());
    if (!GV::tweens) {
        init_btn();
        return;
    }
    std::weak_ptr<ScrPause> weak = sharedAs<ScrPause>();
    // Stops with the top 150 above the middle, so the board, 180 high, ends 30 below it. The weak
    // pointer covers an overlay freed during the slide.
    GV::tweens->tween(_sprite, 0.2).animate(eng::Prop::Y, GV::cent_Y - 150).onComplete([weak] {
        if (auto self = weak.lock()) self->init_btn();
    });
}

void ScrPause::init_btn() {
    // Starts from an empty set, so a second call does not double the subscriptions.
    handlers_.clear();
    for (auto* b : {&_btnQuit, &_btnContinue}) {
        eng::DisplayObject* raw = b->get();
        handlers_.on(*b, eng::Event::TRIGGERED, [this, raw](eng::Event&) { touch_btns(raw); });
    }
}

void ScrPause::deactivation() {
    handlers_.clear();
}

void ScrPause::free() {
    handlers_.clear();
    // Stops a slide still under way, which would otherwise go on moving a board that has been
    // taken apart.
    if (GV::tweens && _sprite) GV::tweens->removeTweens(_sprite.get());
    removeChildren(true);
    ScrBase::free();
}

void ScrPause::translate() {
    const int lang = Progress::language();
    // Language 0 keeps the English text set by draw; a value other than 0 or 2 gives English too.
    if (lang) _nameTxt->setText(lang == 2 ? "Пауза" : "Game Paused");
}

void ScrPause::touch_btns(eng::DisplayObject* target) {
    auto self = sharedAs<ScrPause>();  // closing the overlay releases it
    ScreenArt::click();
    deactivation();
    if (target == _btnContinue.get()) {
        GV::isPlay = true;
        if (GV::tweens) GV::tweens->resumeAll();
        if (GV::SM) GV::SM->free_screen();
        // The music restarts only while the level manager's _isTime is set; otherwise the mission
        // goes on without this call.
        if (GV::LM && GV::LM->_isTime && GV::sound) GV::sound->playMusic("game");
    } else if (target == _btnQuit.get()) {
        if (GV::SM) GV::SM->transition_screen("Map");
    }
}
