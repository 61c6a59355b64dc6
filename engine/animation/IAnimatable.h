#pragma once

namespace eng {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace eng
