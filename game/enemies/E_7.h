#pragma once
#include "enemies/EnBase.h"

// The spawner building: sends out troopers while the hero front is near.
class E_7 : public EnBase {
  public:
    E_7();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_7"; }
    void update() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  private:
    void wreck();
};
