#pragma once
#include "heroes/HeroBase.h"

// Anti-air missile soldier: engages only helicopters, with one homing rocket per reload.
class H_4 : public HeroBase {
  public:
    const char* kindName() const override { return "H_4"; }
    void init() override;
    void attack() override;

  protected:
    void die(bool byGun) override;
};
