#include "battlefield/LevelManager.h"

void LevelManager::init_level() {}
void LevelManager::update() {}
void LevelManager::free_level() {}
void LevelManager::create_row(int) {}
