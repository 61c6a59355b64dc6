#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

class Unit;

// The enemy tank's shell: flies straight left and hits every hero it passes within 50 px.
class ETankBullet : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::Image> _sprite;
    bool _isFree = false;
    std::weak_ptr<Unit> _en;  // the shooter's target; the shell does not steer
    bool _isMiss = false;     // a hero was hit this frame

    static std::shared_ptr<ETankBullet> make(int posX, int posY,
                                             const std::shared_ptr<Unit>& target);
    void init(int posX, int posY, const std::shared_ptr<Unit>& target);
    void update() override;
    void explosion();
    void free() override;
};
