#pragma once
#include "heroes/HeroBase.h"

// Grenadier: lobs a grenade at the nearest enemy on the ground ahead, whatever its class.
class H_3 : public HeroBase {
  public:
    const char* kindName() const override { return "H_3"; }
    int _targX = 0;  // the target's x when engaged; the grenade lands near it

    void init() override;
    void find_enemy() override;
    void init_attack() override;
    void stop_attack() override;
    void attack() override;

  protected:
    void die(bool byGun) override;
};
