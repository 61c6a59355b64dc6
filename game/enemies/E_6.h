#pragma once
#include "enemies/EnBase.h"

// The trooper: walks out of a spawner building and fires bursts of three.
class E_6 : public EnBase {
  public:
    E_6();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_6"; }
    void update() override;
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void onShot() override;
};
