#pragma once
#include "enemies/EnBase.h"

// The gun truck: a heavy gun on the bed, two attack steps a frame.
class E_5 : public EnBase {
  public:
    E_5();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_5"; }
    void update() override;
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;
};
