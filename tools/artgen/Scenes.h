#pragma once
#include <string>

#include "Render.h"

namespace art {
// Battlefield mock-ups with every unit assembled from its parts as the game places them.
void writeScenes(const std::string& dir, SpriteCache& cache);
}  // namespace art
