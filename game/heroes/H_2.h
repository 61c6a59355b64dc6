#pragma once
#include "heroes/HeroBase.h"

// Sniper: one aimed shot of 100 at infantry, mine throwers and rocket infantry, then a long
// reload.
class H_2 : public HeroBase {
  public:
    const char* kindName() const override { return "H_2"; }
    void init() override;
    void init_attack() override;
    void attack() override;

  protected:
    void die(bool byGun) override;
};
