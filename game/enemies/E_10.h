#pragma once
#include "enemies/EnBase.h"

// The bunker: a fixed gun of five shots.
class E_10 : public EnBase {
  public:
    E_10();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_10"; }
    void update() override;
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;
};
