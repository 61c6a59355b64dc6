#pragma once
#include "heroes/HeroBase.h"

// Assault: a rifleman with a 3-shot burst against anything. He enters with an empty burst, so
// his first engagement only aims and reloads.
class H_1 : public HeroBase {
  public:
    const char* kindName() const override { return "H_1"; }
    void init() override;
    void init_attack() override;
    void stop_attack() override;
    void attack() override;

  protected:
    void die(bool byGun) override;
    void burstShot(Unit& target) override;
};
