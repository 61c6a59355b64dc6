/*
 * Lays an animated mine on the ground and tests its box against the heroes at each update. make()
 * must put the object in a shared_ptr before init() runs, because init() asks for a shared pointer
 * to itself. Touching a hero and scrolling off to the left both end in free(), which undoes what
 * init() registered.
 */
#include "enemies/GrMine.h"

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "enemies/HeroList.h"
#include "engine/assets/AssetManager.h"
#include "heroes/DebugBox.h"
#include "heroes/HeroBase.h"

std::shared_ptr<GrMine> GrMine::make(int posX) {
    auto m = std::make_shared<GrMine>();
    m->init(posX);
    return m;
}

void GrMine::init(int posX) {
    auto frames = GV::assets->sharedFrames("g_mina");
    // The size of the first texture is read below, so an empty list is replaced by a single
    // placeholder frame.
    if (frames->empty())
        frames = std::make_shared<const std::vector<eng::TexturePtr>>(1, GV::assets->placeholder());
    _sprite = std::make_shared<eng::MovieClip>(std::move(frames), 5);
    _sprite->setLoop(true);
    _sprite->pivotX = _sprite->texture()->width;  // the right end sits at the mine's x
    _sprite->pivotY = 0;
    _sprite->touchable = false;
    _sprite->play();
    if (GV::animationClock) GV::animationClock->add(_sprite);
    addChild(_sprite);
    x = posX;
    y = GV::grY - _sprite->texture()->height + 2;  // sunk 2 px into the ground
    _p1 = {-5, -10};
    _p2 = {10, 20};
    if (GV::debug) DebugBox::attach(*this, _p1, _p2);
    auto self = sharedAs<GrMine>();
    // Both arguments share one ownership count; the second only points at the IGameObject base.
    HeroList::addToObjects(self,
                           std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(this)));
}

void GrMine::update() {
    if (_isFree) return;
    // Holds the mine until update() returns, since free() takes it out of its layer and the
    // objects list.
    auto self = sharedAs<GrMine>();
    // Nothing moves until the first hit, after which the mine is gone: its box is taken once.
    const int i = HeroList::firstTouching(Amath::boxOnStage(*this));
    if (i >= 0) {
        auto hero = HeroList::at(i);
        hero->explosion(500);  // only the first hero it meets
        Effect::make(static_cast<int>(x), GV::grY - 2, "Expl_3_", 24);
        if (GV::game) GV::game->shake();
        if (GV::sound) GV::sound->expl_1();
        free();
        return;
    }
    // The layer's scroll is added to x: a mine at 1000 goes once _stage->x drops below -1050.
    if (x + GV::game->_stage->x < -50) free();
}

void GrMine::free() {
    if (_isFree) return;
    _isFree = true;
    auto self = sharedAs<GrMine>();
    if (_sprite) {
        _sprite->stop();
        if (GV::animationClock) GV::animationClock->remove(_sprite.get());
        _sprite->removeFromParent(true);
        _sprite.reset();
    }
    HeroList::removeFromObjects(*this, this);
}
