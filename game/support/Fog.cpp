#include "support/Fog.h"

void Fog::init() {}
void Fog::update() {}
void Fog::free() {}
