#include "support/Artillery.h"

void Artillery::init() {}
void Artillery::update() {}
void Artillery::free() {}
