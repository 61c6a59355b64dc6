#pragma once
#include <cstddef>
#include <cstdint>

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

private:
    friend class ObjectController;
    // Where its list last saw it: at or past its place now, as members only move toward the
    // front when others leave. Only a hint; the search covers the whole list. For a member
    // left out of its list's walk, its place among those left out.
    std::size_t listSlot_ = 0;
    // Entries of it in lists: with one, the entry found near the noted place is the only one.
    std::uint32_t listEntries_ = 0;
    bool listWaiting_ = false;  // left out of its list's walk until woken
};
