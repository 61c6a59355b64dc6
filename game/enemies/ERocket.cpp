/*
 * Flies a rocket in a straight line and bursts it at its aim point. A tween does the moving and
 * calls explosion on arrival, while update just leaves the smoke trail. The blast hits overlapping
 * heroes of one class, then free cancels the tween and takes the rocket out of the object lists.
 */
#include "enemies/ERocket.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "enemies/HeroList.h"
#include "engine/assets/AssetManager.h"
#include "heroes/DebugBox.h"
#include "heroes/HeroBase.h"

std::shared_ptr<ERocket> ERocket::make(int posX, int posY, int endX, int endY, int index) {
    auto r = std::make_shared<ERocket>();
    r->init(posX, posY, endX, endY, index);
    return r;
}

void ERocket::init(int posX, int posY, int endX, int endY, int index) {
    x = posX;
    y = posY;
    _index = index;
    _p1 = {-30, -30};
    _p2 = {60, 60};
    _sprite = std::make_shared<eng::Image>(GV::assets->getTexture("h4bullet0000"));
    _sprite->pivotX = 0;  // the tail sits at the rocket's point, the nose ahead of it
    _sprite->pivotY = static_cast<int>(_sprite->texture()->height / 2);
    _sprite->rotation = Amath::getAngle(posX, posY, endX, endY);
    _sprite->touchable = false;
    addChild(_sprite);
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
    auto self = sharedAs<ERocket>();
    // The second pointer shares ownership with self but points at the IGameObject base, so either
    // list entry keeps the whole rocket alive.
    HeroList::addToObjects(self,
                           std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(this)));
    std::weak_ptr<ERocket> weak = self;
    // The duration is fixed, so a farther aim point means a faster rocket: 600 px takes the same
    // second as 300. The weak pointer keeps the callback from owning the rocket.
    GV::tweens->tween(self, 1.0, eng::Transition::Linear).moveTo(endX, endY).onComplete([weak] {
        if (auto r = weak.lock()) r->explosion();
    });
}

void ERocket::update() {
    if (_isFree) return;
    if (_timer < GV::real_time) {
        Effect::make(static_cast<int>(x), static_cast<int>(y), "Fire", 12);
        _timer = GV::real_time + 100;
    }
}

void ERocket::explosion() {
    if (_isFree) return;
    auto self = sharedAs<ERocket>();
    Effect::make(static_cast<int>(x), static_cast<int>(y), "Expl_2_", 24);
    if (GV::game) GV::game->shake();
    Amath::HeldBox own(*this);
    // Runs from the end because a hit may remove the hero from the list; entries that then move
    // down have already been visited.
    for (int i = HeroList::size() - 1; i >= 0; --i) {
        const HeroBase* seen = HeroList::peek(i);
        if (!seen || seen->_isFree || seen->_index != _index) continue;
        if (!Amath::overlap(own.get(), Amath::boxOnStage(*seen))) continue;
        HeroList::at(i)->explosion(100);  // held through the hit, which may free it
    }
    if (GV::sound) GV::sound->expl_1();
    free();
}

void ERocket::free() {
    if (_isFree) return;
    // Set before the teardown, so a repeated call to free, explosion or update returns at once.
    _isFree = true;
    auto self = sharedAs<ERocket>();  // the lists may hold the last references
    if (GV::tweens) GV::tweens->removeTweens(this);
    HeroList::removeFromObjects(*this, this);
    _sprite.reset();
}
