#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"

// A mine the level lays on the ground: it blows up under the first hero that touches it and
// frees itself once it has scrolled out of the view to the left.
class GrMine : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::MovieClip> _sprite;
    bool _isFree = false;
    eng::Point _p1, _p2;

    static std::shared_ptr<GrMine> make(int posX);
    void init(int posX);
    void update() override;
    void free() override;
};
