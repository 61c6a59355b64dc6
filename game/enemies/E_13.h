#pragma once
#include "enemies/EnBase.h"

// The rocket jeep: launches a homing rocket.
class E_13 : public EnBase {
  public:
    E_13();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_13"; }
    void update() override;
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

    std::shared_ptr<eng::MovieClip> _gun;  // the pod, hidden while empty
    bool _isEmpty = false;
    int _gunTime = 0;  // when the empty pod shows loaded again

  protected:
    void launch(Unit& target) override;
};
