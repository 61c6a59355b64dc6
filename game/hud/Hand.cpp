/*
 * Puts a pointing picture beside the menu's first unit button and swings it until free(). init()
 * reads the button's position once, so the menu must be laid out before make() is called. After
 * that wiggle() restarts itself at each tween's end, while update() only switches visibility.
 */
#include "hud/Hand.h"

#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"
#include "hud/TopMenu.h"

std::shared_ptr<Hand> Hand::make() {
    auto h = std::make_shared<Hand>();
    h->init();
    return h;
}

void Hand::init() {
    auto tex = GV::assets ? GV::assets->getTexture("Hand0000") : nullptr;
    _sprite = std::make_shared<eng::Image>(tex);
    // The right edge at the point: the hand lies left of the button and points at it.
    _sprite->pivotX = tex ? tex->width : 0;
    _sprite->pivotY = 0;
    _sprite->touchable = false;
    double bx = 0, by = 0;
    if (GV::TM && GV::TM->_btn[0]) {
        bx = GV::TM->_btn[0]->x;
        by = GV::TM->_btn[0]->y;
    }
    _sprite->x = bx - 5;
    _sprite->y = by + 15;
    if (GV::game) GV::game->objs.add(shared_from_this());
    if (GV::TM) GV::TM->addChild(_sprite);
    update();
    wiggle();
}

void Hand::wiggle() {
    if (_isFree || !GV::tweens) return;
    // With the button at x = 100 the picture starts at 95, goes to 80, then back to 95, so it
    // never drifts onto the button.
    const double to = _sprite->x + (_isLeft ? -15 : 15);
    _isLeft = !_isLeft;
    std::weak_ptr<Hand> weak = shared_from_this();
    GV::tweens->tween(_sprite, 0.2).animate(eng::Prop::X, to).onComplete([weak] {
        if (auto self = weak.lock()) self->wiggle();
    });
}

void Hand::update() {
    if (_isFree) return;
    _sprite->visible = GV::mon >= 100 && GV::LM && GV::LM->_isMission;
}

void Hand::free() {
    if (_isFree) return;
    _isFree = true;
    // Keeps this object alive to the end of the method, since leaving objs may drop the last
    // reference.
    auto keep = shared_from_this();
    if (_sprite) {
        if (GV::tweens) GV::tweens->removeTweens(_sprite.get());
        _sprite->removeFromParent(true);
    }
    if (GV::game) GV::game->objs.remove(this);
}
