#pragma once
#include <cstdint>

namespace eng {

// Turns real elapsed time into a whole number of logic steps at 60 per second, keeping the
// remainder in an accumulator. A stall longer than maxSteps steps is clamped, never replayed.
class GameLoop {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    explicit GameLoop(int maxSteps = 4) : maxSteps_(maxSteps) {}
    int stepsFor(double realSeconds);  // how many steps to run now
    void reset() { acc_ = 0; }
    double accumulator() const { return acc_; }

private:
    int maxSteps_;
    double acc_ = 0;
};

}  // namespace eng
