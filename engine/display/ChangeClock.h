#pragma once
#include <cstdint>

namespace eng {

// The clock of everything a frame shows: a place, a texture, an alpha, a visibility, a colour,
// a text, a child added, removed or moved, a clip's frame, a tween's step. Every such change
// anywhere takes the next tick, so a picture drawn when the clock read t is still right while it
// reads t. A change is one store of a counter: the battle makes thousands a frame.
class ChangeClock {
public:
    static std::uint64_t now() { return clock_; }
    static std::uint64_t tick() { return ++clock_; }

private:
    static inline std::uint64_t clock_ = 1;
};

// A number or flag that a frame shows (alpha, visible, colour). It reads as a plain T; a write
// that changes it ticks the change clock (a write of the same value changes nothing).
template <class T>
class DrawnValue {
public:
    DrawnValue(T v) : v_(v) {}  // NOLINT: set like the plain field it stands for
    DrawnValue(const DrawnValue& o) : v_(o.v_) {}
    operator T() const { return v_; }
    T get() const { return v_; }
    DrawnValue& operator=(T v) {
        if (!(v == v_)) {
            v_ = v;
            ChangeClock::tick();
        }
        return *this;
    }
    DrawnValue& operator=(const DrawnValue& o) { return *this = o.v_; }
    DrawnValue& operator+=(T d) { return *this = static_cast<T>(v_ + d); }
    DrawnValue& operator-=(T d) { return *this = static_cast<T>(v_ - d); }
    DrawnValue& operator*=(T d) { return *this = static_cast<T>(v_ * d); }

private:
    T v_;
};

}  // namespace eng
