#pragma once
#include <memory>
#include <vector>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

class HeroBase;

// The homing rocket of the rocket jeep. It picks its own target (the rightmost hero of the
// first class in its search order that has one), steers toward it and falls once it is lost.
// Its heading is the container's rotation; it flies opposite to it.
class ERocketJeep : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::Image> _sprite;
    bool _isFree = false;
    double _ang = -1.8;  // the heading it steers toward
    std::weak_ptr<HeroBase> _en;
    bool _isEnd = false;
    int _check_time = 0, _timer = 0;
    std::vector<int> _targets = {3, 5, 6, 4, 0, 2, 1};
    std::vector<int> _damages = {100, 100, 100, 100, 100, 100, 200};

    static std::shared_ptr<ERocketJeep> make(int posX, int posY, double heading);
    void init(int posX, int posY, double heading);
    void update() override;
    void explosion();
    void free() override;
    // The target search; exposed for tests of the rightmost-hero rule.
    void find_target();
    bool hasTarget() const { return hasTarget_; }

  private:
    bool hasTarget_ = false;  // _en was set (it may have been freed since)
};
