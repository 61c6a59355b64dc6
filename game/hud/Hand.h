#pragma once
#include <memory>

#include "core/IGameObject.h"
#include "engine/display/Image.h"

// The tutorial hand of the first mission: wiggles beside the first unit button while the
// player can afford it.
class Hand : public IGameObject, public std::enable_shared_from_this<Hand> {
  public:
    std::shared_ptr<eng::Image> _sprite;
    bool _isLeft = true;  // direction of the next wiggle
    bool _isFree = false;

    static std::shared_ptr<Hand> make();
    void init();
    void update() override;  // shown exactly while mon >= 100 and the mission runs
    void free() override;

  private:
    void wiggle();
};
