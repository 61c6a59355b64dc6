#pragma once
#include "enemies/EnBase.h"

// The armoured car: a gunner in the hatch fires bursts of five.
class E_4 : public EnBase {
  public:
    E_4();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_4"; }
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;
};
