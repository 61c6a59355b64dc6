#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

// The rocket of the rocket soldier and the rocket helicopter: one straight second of flight to
// its aim point, then a blast that hurts only heroes of the class it was aimed at.
class ERocket : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::Image> _sprite;
    bool _isFree = false;
    int _index = 0;  // the unit class it may hurt
    int _timer = 0;  // next trail puff
    eng::Point _p1, _p2;

    static std::shared_ptr<ERocket> make(int posX, int posY, int endX, int endY, int index);
    void init(int posX, int posY, int endX, int endY, int index);
    void update() override;
    void explosion();
    void free() override;
};
