#include "engine/animation/Transitions.h"
namespace eng {
double ease(Transition, double r) { return r; }
Transition transitionByName(const std::string&) { return Transition::Linear; }
}  // namespace eng
