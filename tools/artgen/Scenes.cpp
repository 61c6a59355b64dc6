#include "Scenes.h"

namespace art {
void writeScenes(const std::string&, SpriteCache&) {}
}  // namespace art
