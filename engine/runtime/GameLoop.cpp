#include "engine/runtime/GameLoop.h"

#include <cmath>

namespace eng {

int GameLoop::stepsFor(double realSeconds) {
    // A clock that jumps back (or a bad reading) adds nothing.
    if (realSeconds > 0 && std::isfinite(realSeconds)) acc_ += realSeconds;
    // A hair of tolerance, so exactly 1/60 s per display frame is one step every frame and not
    // now and then none and then two.
    constexpr double kTolerance = 1e-7;
    int steps = static_cast<int>(std::floor((acc_ + kTolerance) / kStepSeconds));
    if (steps > maxSteps_) {
        // A stall: run a few steps now and forget the rest of it.
        steps = maxSteps_;
        acc_ = 0;
        return steps;
    }
    acc_ -= steps * kStepSeconds;
    if (acc_ < 0) acc_ = 0;
    return steps;
}

}  // namespace eng
