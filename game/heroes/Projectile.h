#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/IGameObject.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

class Unit;

// What the heroes' rockets, shells and grenades share: a container on lay_4 in objs holding one
// picture, a hit box, a tweened flight whose end runs explosion(), and a once-only free().
class Projectile : public eng::Sprite, public IGameObject {
  public:
    eng::DisplayObject* displayObject() override { return this; }
    std::shared_ptr<eng::Image> _sprite;
    bool _isFree = false;
    eng::Point _p1, _p2;  // hit box corners, local

    void create_hitbox(int x1, int y1, int x2, int y2) {
        _p1 = {static_cast<double>(x1), static_cast<double>(y1)};
        _p2 = {static_cast<double>(x2), static_cast<double>(y2)};
    }
    void update() override {}
    // The projectile's end: effects, damage, sound, free().
    virtual void explosion() = 0;
    void free() override;

  protected:
    // Places the container, makes its picture (pivot as a fraction of the picture's size) and
    // adds the container to lay_4 and to objs.
    void launch(int posX, int posY, const std::string& texture, double pivotFracX,
                double pivotFracY);
    // A tween of this container on GV::tweens (frozen by the pause); when `last`, its end runs
    // explosion().
    eng::Tween& flight(double seconds, eng::Transition tr, bool last);
    // One puff of `effect` every 100 ms of game time.
    void trail(int& timer, const char* effect);
    // Area damage: every enemy whose hit box overlaps ours, walked from the last to the first
    // (a killed enemy leaves the list during the walk). Classes with a negative entry are left
    // untouched; a 0 entry still calls.
    void blast(const std::array<int, 7>& damages);
    void drawHitbox();
    std::shared_ptr<IGameObject> asGameObject();
};
