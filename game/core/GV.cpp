#include "core/GV.h"

void GV::setup() {}
void GV::resetState() {}
