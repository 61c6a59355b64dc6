#pragma once
#include <string>

namespace eng {

enum class Transition { Linear, EaseIn, EaseOut, EaseInOut, EaseInQuad, EaseOutQuad, EaseInSine,
                        EaseOutSine, EaseInOutSine, EaseOutBack, EaseOutBounce };

// The eased progress for a linear progress t in [0, 1].
double ease(Transition t, double ratio);
// By name: "linear", "easeOutSine", "easeInQuad", ... (unknown names are linear).
Transition transitionByName(const std::string& name);

}  // namespace eng
