#pragma once
#include "enemies/EnBase.h"

// The rocket helicopter: a bobbing helicopter with a rocket pod.
class E_12 : public EnBase {
  public:
    E_12();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_12"; }
    void update() override;
    void attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;

    std::shared_ptr<eng::MovieClip> _gun;  // the pod, hidden while empty
    bool _isEmpty = false;
    int _gunTime = 0;                             // when the empty pod shows loaded again
    std::shared_ptr<eng::MovieClip> _vint, _rul;  // main and tail rotor

  protected:
    void launch(Unit& target) override;
};
