/*
 * Throws a mine along an arc made of three tweens and sets it off when the horizontal one
 * completes. launch() does the setup shared with subclasses, while update() only turns the picture
 * along the path. explosion() asks damageTo() for the damage to each hero hit, then calls free().
 */
#include "enemies/Mine.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "enemies/HeroList.h"
#include "engine/assets/AssetManager.h"
#include "heroes/DebugBox.h"
#include "heroes/HeroBase.h"

std::shared_ptr<Mine> Mine::make(int posX, int posY, int endX, int index) {
    auto m = std::make_shared<Mine>();
    m->init(posX, posY, endX, index);
    return m;
}

void Mine::init(int posX, int posY, int endX, int index) {
    _index = index;
    launch(posX, posY, endX);
}

void Mine::launch(int posX, int posY, int endX) {
    x = posX;
    y = posY;
    _oldX = posX;
    _oldY = posY;
    _p1 = {-30, -20};
    _p2 = {60, 20};
    _sprite = std::make_shared<eng::Image>(GV::assets->getTexture("e_mina0000"));
    // Cut to a whole pixel: a width of 45 gives a pivot of 22.
    _sprite->pivotX = static_cast<int>(_sprite->texture()->width / 2);
    _sprite->pivotY = static_cast<int>(_sprite->texture()->height / 2);
    _sprite->rotation = -1.7;
    _sprite->touchable = false;
    addChild(_sprite);
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
    auto self = sharedAs<Mine>();
    HeroList::addToObjects(self,
                           std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(this)));
    // Up to the apex, then down to the ground, while gliding to the landing x.
    GV::tweens->tween(self, 0.7, eng::Transition::EaseOutSine).animate(eng::Prop::Y, 100);
    // The 0.7 s delay plus the 0.9 s fall make 1.6 s, so the mine reaches the ground just as the x
    // tween ends and calls explosion().
    GV::tweens->tween(self, 0.9, eng::Transition::EaseInQuad)
        .delay(0.7)
        .animate(eng::Prop::Y, GV::grY);
    // A weak pointer keeps the callback from owning the mine; if the mine is gone by then, nothing
    // happens.
    std::weak_ptr<Mine> weak = self;
    GV::tweens->tween(self, 1.6, eng::Transition::Linear)
        .animate(eng::Prop::X, endX)
        .onComplete([weak] {
            if (auto m = weak.lock()) m->explosion();
        });
}

void Mine::update() {
    if (_isFree) return;
    // The direction runs from the previous position to the present one, so the old position may be
    // overwritten only after this.
    const double dir = Amath::getAngle(_oldX, _oldY, x, y);
    _sprite->rotation = Amath::stepToR(_sprite->rotation, dir, 0.1);
    _oldX = static_cast<int>(x);
    _oldY = static_cast<int>(y);
}

int Mine::damageTo(const HeroBase&) const {
    return 30;
}

void Mine::explosion() {
    if (_isFree) return;
    auto self = sharedAs<Mine>();
    Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_1_", 24);
    Amath::HeldBox own(*this);
    // Runs backwards so that a hero leaving the list during its hit shifts only indexes already
    // visited: without 2, the old 3 becomes 2, and 1 is still next.
    for (int i = HeroList::size() - 1; i >= 0; --i) {
        const HeroBase* seen = HeroList::peek(i);
        if (!seen || seen->_isFree) continue;
        if (!Amath::overlap(own.get(), Amath::boxOnStage(*seen))) continue;
        auto hero = HeroList::at(i);  // held through the hit, which may free it
        hero->explosion(damageTo(*hero));
    }
    if (GV::sound) GV::sound->expl_1();
    free();
}

void Mine::free() {
    if (_isFree) return;
    _isFree = true;
    auto self = sharedAs<Mine>();
    // Drops the flight tweens, so none goes on moving a freed mine.
    if (GV::tweens) GV::tweens->removeTweens(this);
    HeroList::removeFromObjects(*this, this);
    _sprite.reset();
}
