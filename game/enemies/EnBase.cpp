#include "enemies/EnBase.h"

void EnBase::init(int, int) {}
void EnBase::free() {}
void EnBase::update() {}
void EnBase::destroy() {}
void EnBase::find_enemy() {}
void EnBase::move() {}
void EnBase::secondPass() {}
bool createFromLevelCode(int, int, int) { return false; }
