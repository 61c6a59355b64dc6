#include "engine/runtime/GameLoop.h"

namespace eng {
int GameLoop::stepsFor(double) { return 1; }
}  // namespace eng
