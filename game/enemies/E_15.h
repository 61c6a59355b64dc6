#pragma once
#include "enemies/EnBase.h"

// The large spawner building: sends out troopers while the hero front is near.
class E_15 : public EnBase {
  public:
    E_15();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_15"; }
    void update() override;
    void machinegun(int n) override;
    void explosion(int n) override;
};
