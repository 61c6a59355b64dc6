#pragma once
#include <cstdint>

namespace eng {

// The millisecond counter the game reads.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;
};

// Advanced by hand: tests and bots.
class ManualClock : public Clock {
public:
    std::int64_t now() const override { return t_; }
    void set(std::int64_t ms) { t_ = ms; }
    void advance(std::int64_t ms) { t_ += ms; }

private:
    std::int64_t t_ = 0;
};

// The logic clock of the fixed-step loop: step n is at floor(n * 1000 / 60) ms, so 60 steps are
// exactly one second and time never drifts from the per-frame speeds.
class StepClock : public Clock {
public:
    static constexpr int kStepsPerSecond = 60;
    std::int64_t now() const override { return steps_ * 1000 / kStepsPerSecond; }
    void step() { ++steps_; }
    std::int64_t steps() const { return steps_; }

private:
    std::int64_t steps_ = 0;
};

}  // namespace eng
