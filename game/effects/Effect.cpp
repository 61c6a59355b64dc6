#include "effects/Effect.h"

std::shared_ptr<Effect> Effect::make(int, int, const std::string&, int) { return nullptr; }
void Effect::init(int, int, const std::string&, int) {}
void Effect::update() {}
void Effect::free() {}
