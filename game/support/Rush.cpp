#include "support/Rush.h"

void Rush::init() {}
void Rush::update() {}
void Rush::free() {}
