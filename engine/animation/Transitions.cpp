/*
 * Turns linear progress into eased progress and a curve's name into its enum value. Up to
 * rounding, each curve gives 0 at 0 and 1 at 1.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Four arcs of one parabola, each moved so that it joins the last. As s is p squared, the first
// arc reaches 1 at r = 1/p. For r = 0.5 the second arc applies: r becomes about -0.045, and the
// result is 0.7656.
double outBounce(double r) {
    const double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
}  // namespace

double ease(Transition t, double r) {
    constexpr double pi = std::numbers::pi;
    switch (t) {
        case Transition::Linear: return r;
        case Transition::EaseIn: return r * r * r;
        case Transition::EaseOut: {
            double i = r - 1;
            return i * i * i + 1;
        }
        case Transition::EaseInOut:
            // The two cubics meet at r = 0.5, where both give 0.5.
            if (r < 0.5) return 4 * r * r * r;
            else {
                double i = 2 * r - 2;
                return 0.5 * i * i * i + 1;
            }
        case Transition::EaseInQuad: return r * r;
        case Transition::EaseOutQuad: return -r * (r - 2);
        case Transition::EaseInSine: return 1 - std::cos(r * pi / 2);
        case Transition::EaseOutSine: return std::sin(r * pi / 2);
        case Transition::EaseInOutSine: return -0.5 * (std::cos(pi * r) - 1);
        case Transition::EaseOutBack: {
            const double s = 1.70158;
            double i = r - 1;
            // Goes past 1 before it settles: r = 0.5 gives about 1.088.
            return i * i * ((s + 1) * i + s) + 1;
        }
        case Transition::EaseOutBounce: return outBounce(r);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return r;
}

Transition transitionByName(const std::string& name) {
    static const std::pair<const char*, Transition> names[] = {
        {"linear", Transition::Linear},
        {"easeIn", Transition::EaseIn},
        {"easeOut", Transition::EaseOut},
        {"easeInOut", Transition::EaseInOut},
        {"easeInQuad", Transition::EaseInQuad},
        {"easeOutQuad", Transition::EaseOutQuad},
        {"easeInSine", Transition::EaseInSine},
        {"easeOutSine", Transition::EaseOutSine},
        {"easeInOutSine", Transition::EaseInOutSine},
        {"easeOutBack", Transition::EaseOutBack},
        {"easeOutBounce", Transition::EaseOutBounce},
    };
    for (const auto& [n, t] : names)
        if (name == n) return t;
    // The match is exact and case-sensitive, so "Linear" ends here too.
    Log::once("transition:" + name, "Tween: unknown transition \"" + name + "\", using linear");
    return Transition::Linear;
}

}  // namespace eng
