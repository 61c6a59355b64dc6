#include "heroes/HeroBase.h"

void HeroBase::init() {}
void HeroBase::free() {}
void HeroBase::update() {}
void HeroBase::find_enemy() {}
void HeroBase::move() {}
void HeroBase::rush() {}
std::shared_ptr<HeroBase> createHero(int) { return nullptr; }
