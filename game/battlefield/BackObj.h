#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

// One scenery object of a level (behind or in front of the units). Its position is its top-left
// corner; the picture sits at 0, 0 inside it.
class BackObj : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    int _num = 0;
    std::shared_ptr<eng::Image> _sprite;
    int _width = 0;
    bool _isFree = false;

    // Creates the object and runs init; the caller adds it to a layer.
    static std::shared_ptr<BackObj> make(int x, int y, int code);
    // The picture's name for object code v ("ob_07_0000", "ob_12_0000").
    static std::string textureName(int v);

    void init(int x, int y, int code);  // appends itself to objs of the game
    void update() override;             // freed once wholly left of the screen
    void free() override;
    std::shared_ptr<IGameObject> asGameObject();
};
