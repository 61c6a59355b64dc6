#pragma once
#include "enemies/EnBase.h"

// The mine-launcher vehicle: a salvo of three mines.
class E_14 : public EnBase {
  public:
    E_14();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_14"; }
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void launch(Unit& target) override;
};
