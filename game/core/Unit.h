#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"

// The combat model both sides share: a display container on a battlefield layer that is also
// a game object. HeroBase and EnBase derive from it. Other objects refer to a unit through a
// weak_ptr (or shared_ptr cleared in free) and test _isFree before using it.
class Unit : public eng::Sprite, public IGameObject {
public:
    eng::DisplayObject* displayObject() override { return this; }
    Unit* toUnit() override { return this; }
    std::shared_ptr<eng::MovieClip> _legs;
    std::shared_ptr<eng::MovieClip> _body;
    bool _isFree = false;
    std::string _state = "move";
    int _index = 0;       // unit class 0..7
    double _speedX = 0;   // px per frame
    int _life = 0;
    int _power = 0;
    int _dist = 0;        // engagement distance, px
    int _aDelay = 0;      // reload, ms
    int _aTime = 0;       // action stamp, game ms
    double _ang = 0;      // aim angle
    bool _isMove = false;
    bool _isAttack = false;
    int _numShot = 0;
    std::weak_ptr<Unit> _en;  // current target
    int _maxY = 0;
    eng::Point _p1, _p2;      // hit box corners, local
    std::vector<int> _targets, _damages;

    // The kind's name for reports and logs ("H_1", "E_3"); each kind overrides it.
    virtual const char* kindName() const { return "Unit"; }
    // Damage intakes: a gun hit and an explosive hit of n life points.
    virtual void machinegun(int n) { (void)n; }
    virtual void explosion(int n) { (void)n; }
    virtual void destroy() {}
    virtual void find_enemy() {}
    virtual void init_attack() { _isAttack = true; }
    virtual void stop_attack() {
        _isAttack = false;
        _en.reset();
    }
    virtual void attack() {}
    virtual void move() {}
    void create_hitbox(double x1, double y1, double x2, double y2) {
        _p1 = {x1, y1};
        _p2 = {x2, y2};
    }
    // The target if it is still on the battlefield, else nullptr.
    std::shared_ptr<Unit> liveTarget() const {
        auto t = _en.lock();
        return (t && !t->_isFree) ? t : nullptr;
    }
    // As the lists hold us.
    std::shared_ptr<IGameObject> asGameObject() {
        auto self = sharedAs<Unit>();
        return std::shared_ptr<IGameObject>(self, static_cast<IGameObject*>(self.get()));
    }
    std::shared_ptr<Unit> asUnit() { return sharedAs<Unit>(); }
};

// The list entry as a unit, sharing the entry's ownership; null when it is not one.
inline std::shared_ptr<Unit> unitOf(const std::shared_ptr<IGameObject>& o) {
    Unit* u = o ? o->toUnit() : nullptr;
    return u ? std::shared_ptr<Unit>(o, u) : nullptr;
}
