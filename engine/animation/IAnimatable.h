#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

class Tween;

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;

protected:
    // Set by a tween for itself, so that a juggler tells tweens from other entries without a cast.
    Tween* asTween_ = nullptr;

private:
    friend class Juggler;
    // How many jugglers hold this entry now: one that none holds is not looked for on adding.
    std::uint32_t jugglers_ = 0;
    // Where a juggler last saw this entry: a place at or past the one it holds now (entries only
    // move toward the front of a juggler's list). Only a hint: the search covers the whole list.
    std::size_t jugglerSlot_ = 0;
};

}  // namespace eng
