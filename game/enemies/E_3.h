/*
 * Declares a fixed gun whose two damage hooks share the private wreck(), which throws the debris
 * and frees the object.
 */
#pragma once
#include "enemies/EnBase.h"

// The pillbox: a fixed gun of four shots.
class E_3 : public EnBase {
  public:
    E_3();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_3"; }
    void update() override;
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

  private:
    void wreck();
};
