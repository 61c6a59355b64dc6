/*
 * Reuses the flight and blast of Mine and changes only the damage, looked up by hero class.
 */
#include "enemies/SystMine.h"

#include "heroes/HeroBase.h"

std::shared_ptr<SystMine> SystMine::make(int posX, int posY, int endX) {
    auto m = std::make_shared<SystMine>();
    m->init(posX, posY, endX);
    return m;
}

void SystMine::init(int posX, int posY, int endX) {
    launch(posX, posY, endX);
}

int SystMine::damageTo(const HeroBase& hero) const {
    const int cls = hero._index;
    // Class 3 takes 50 and class 6 takes 200; a class outside the table takes 0.
    return cls >= 0 && cls < static_cast<int>(_damages.size()) ? _damages[cls] : 0;
}
