#include "core/Game.h"

#include "core/GV.h"

Game::Game() { GV::game = this; }
Game::~Game() {}
void Game::init() {}
void Game::init_level() {}
void Game::free_level() {}
void Game::update(double) {}
void Game::shake() {}
void Game::shakeStep() {}
eng::Sprite& Game::layer(int) { return *lay_0; }
