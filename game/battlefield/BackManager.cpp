#include "battlefield/BackManager.h"

void BackManager::init_level() {}
void BackManager::move() {}
void BackManager::free() {}
