#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

class HeroBase;

// A mine thrown in a lob to its landing x; it goes off where it lands and hurts every hero whose
// box overlaps its own.
class Mine : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::Image> _sprite;
    bool _isFree = false;
    int _oldX = 0, _oldY = 0;  // position at the previous frame, for turning the picture
    int _index = 0;            // the class of the thrower's target; kept, not used for damage
    eng::Point _p1, _p2;

    static std::shared_ptr<Mine> make(int posX, int posY, int endX, int index);
    void init(int posX, int posY, int endX, int index);
    void update() override;
    void explosion();
    void free() override;

  protected:
    virtual int damageTo(const HeroBase& hero) const;
    void launch(int posX, int posY, int endX);
};
