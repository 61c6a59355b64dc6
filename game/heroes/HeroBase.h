#pragma once
#include "core/Unit.h"

// The player's units. Each kind H_1..H_7 sets its statistics, builds its pictures, adds itself
// to its layer and then calls HeroBase::init().
class HeroBase : public Unit {
public:
    virtual void init();
    void free() override;
    void update() override;
    void find_enemy() override;
    void move() override;
    virtual void rush();
};

// The hero that unit button `unitClass` buys (0 H_1, 1 H_2, 2 H_3, 3 H_5, 4 H_4, 5 H_6, 6 H_7),
// created and init()ed; nullptr for any other class.
std::shared_ptr<HeroBase> createHero(int unitClass);
