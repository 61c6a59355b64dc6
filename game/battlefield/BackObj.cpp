/*
 * Puts one scenery picture on the battlefield and enters it in the game's object list; update
 * compares it with the scrolled stage and, once it has passed the left edge, free undoes both.
 */
#include "battlefield/BackObj.h"

#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"

std::shared_ptr<BackObj> BackObj::make(int x, int y, int code) {
    auto o = std::make_shared<BackObj>();
    o->init(x, y, code);
    return o;
}

std::string BackObj::textureName(int v) {
    return (v < 10 ? "ob_0" : "ob_") + std::to_string(v) + "_0000";
}

void BackObj::init(int posX, int posY, int code) {
    x = posX;
    y = posY;
    _num = code;
    if (GV::assets) {
        _sprite = std::make_shared<eng::Image>(GV::assets->getTexture(textureName(code)));
        // Placed by its top-left corner whatever pivot the atlas gives.
        _sprite->pivotX = 0;
        _sprite->pivotY = 0;
        addChild(_sprite);
        _width = _sprite->texture() ? static_cast<int>(_sprite->texture()->width) : 0;
    }
    touchable = false;
    if (GV::game) GV::game->objs.add(asGameObject());
}

void BackObj::update() {
    double stageX = (GV::game && GV::game->_stage) ? GV::game->_stage->x : 0;
    // At x 300 with a width of 80, a stage x of -381 gives -1 and frees the object, while -380
    // still keeps it.
    if (x + stageX + _width < 0) free();
}

void BackObj::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = asGameObject();  // we may be released by the list below
    if (_sprite) {
        _sprite->removeFromParent(true);
        _sprite.reset();
    }
    removeFromParent();
    if (GV::game) GV::game->objs.remove(this);
}

std::shared_ptr<IGameObject> BackObj::asGameObject() {
    auto self = sharedAs<BackObj>();
    // Shares the display object's reference count while pointing at its IGameObject base, so layer
    // and list keep the same object alive.
    return std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(self.get()));
}
