#pragma once
#include <cstddef>

namespace eng {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;

private:
    friend class Juggler;
    // Where a juggler last saw this entry: a place at or past the one it holds now (entries only
    // move toward the front of a juggler's list). Only a hint: the search covers the whole list.
    std::size_t jugglerSlot_ = 0;
};

}  // namespace eng
