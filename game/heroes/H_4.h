#pragma once
#include "heroes/HeroBase.h"

// Anti-air missile soldier: engages only helicopters, with one homing rocket per reload.
class H_4 : public HeroBase {
  public:
    void init() override;
    void attack() override;

  protected:
    void die(bool byGun) override;
};
