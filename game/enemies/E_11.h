#pragma once
#include "enemies/EnBase.h"

// The rocket soldier: fires a rocket that only hurts its target's class.
class E_11 : public EnBase {
  public:
    E_11();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_11"; }
    void update() override;
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void launch(Unit& target) override;
};
