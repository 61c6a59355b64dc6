/*
 * Moves a shell 15 px to the left per frame, hits the heroes it comes near and ends in a single
 * blast. make() builds the shell and registers it with HeroList, update() flies it and deals the
 * hits, and explosion() shows the effect before free() takes it off the list. Once _isFree is set,
 * later calls return at once.
 */
#include "enemies/ETankBullet.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "enemies/HeroList.h"
#include "engine/assets/AssetManager.h"
#include "heroes/HeroBase.h"

std::shared_ptr<ETankBullet> ETankBullet::make(int posX, int posY,
                                               const std::shared_ptr<Unit>& target) {
    auto b = std::make_shared<ETankBullet>();
    b->init(posX, posY, target);
    return b;
}

void ETankBullet::init(int posX, int posY, const std::shared_ptr<Unit>& target) {
    x = posX;
    y = posY;
    _en = target;
    _sprite = std::make_shared<eng::Image>(GV::assets->getTexture("e16bullet0000"));
    _sprite->pivotX = static_cast<int>(_sprite->texture()->width / 2);
    _sprite->pivotY = static_cast<int>(_sprite->texture()->height / 2);
    _sprite->touchable = false;
    addChild(_sprite);
    // The list gets the same object twice: as the shell, and through an aliasing pointer to its
    // IGameObject base that shares ownership.
    auto self = sharedAs<ETankBullet>();
    HeroList::addToObjects(self,
                           std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(this)));
}

void ETankBullet::update() {
    if (_isFree) return;
    auto self = sharedAs<ETankBullet>();
    x -= 15;
    _isMiss = false;
    // Runs from the end, so a hero that leaves the list during explosion(200) does not make the
    // loop skip another.
    for (int i = HeroList::size() - 1; i >= 0; --i) {
        auto hero = HeroList::at(i);
        if (!hero || hero->_isFree) continue;
        if (Amath::distance(x, y, hero->x, hero->y) < 50) {
            hero->explosion(200);
            _isMiss = true;
        }
    }
    if (_isMiss) explosion();
}

void ETankBullet::explosion() {
    if (_isFree) return;
    auto self = sharedAs<ETankBullet>();
    Effect::make(static_cast<int>(x), GV::grY - 40, "Expl_1_", 24);
    if (GV::sound) GV::sound->expl_1();
    free();
}

void ETankBullet::free() {
    if (_isFree) return;
    _isFree = true;
    // Keeps the shell alive while the list drops its reference.
    auto self = sharedAs<ETankBullet>();
    HeroList::removeFromObjects(*this, this);
    _sprite.reset();
    _en.reset();
}
