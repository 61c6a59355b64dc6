#pragma once
#include "enemies/EnBase.h"

// The enemy tank: fires a shell straight to the left.
class E_16 : public EnBase {
  public:
    E_16();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_16"; }
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void launch(Unit& target) override;
};
