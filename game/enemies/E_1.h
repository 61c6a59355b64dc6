/*
 * Declares a foot soldier that forwards its attack hooks to EnBase's burst gun and adds a clip
 * restart per shot.
 */
#pragma once
#include "enemies/EnBase.h"

// The rifleman: a burst of three.
class E_1 : public EnBase {
  public:
    E_1();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_1"; }
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  protected:
    void onShot() override;
};
