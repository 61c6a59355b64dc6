#pragma once
#include "enemies/EnBase.h"

// The mine thrower: lobs a mine at its target.
class E_2 : public EnBase {
  public:
    E_2();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_2"; }
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void launch(Unit& target) override;
};
