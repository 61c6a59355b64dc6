#pragma once

namespace eng {
class DisplayObject;
}
class Unit;
class HeroBase;

// Everything that lives in one of the battlefield's object lists.
class IGameObject {
public:
    virtual ~IGameObject() = default;
    virtual void update() = 0;
    // Leaves its list and the display; runs once (guarded by the object's _isFree).
    virtual void free() = 0;
    // The object's own picture on the battlefield when the object is one (units, projectiles,
    // mines), and the object as a unit or a hero: the per-frame code reads them without a cast.
    virtual eng::DisplayObject* displayObject() { return nullptr; }
    virtual Unit* toUnit() { return nullptr; }
    virtual HeroBase* toHero() { return nullptr; }
};
