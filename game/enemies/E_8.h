/*
 * Declares a foot soldier built on EnBase's burst gun, with hooks that also start and stop its
 * body clip.
 */
#pragma once
#include "enemies/EnBase.h"

// The machine gunner: bursts of five.
class E_8 : public EnBase {
  public:
    E_8();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_8"; }
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;
};
