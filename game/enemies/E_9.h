#pragma once
#include "enemies/EnBase.h"

// The gunship: a bobbing helicopter whose door gunner fires bursts of five.
class E_9 : public EnBase {
  public:
    E_9();
    void init(int posX, int posY) override;
    const char* kindName() const override { return "E_9"; }
    void update() override;
    void init_attack() override;
    void attack() override;
    void stop_attack() override;
    void machinegun(int n) override;
    void explosion(int n) override;
    std::shared_ptr<eng::MovieClip> _vint, _rul;  // main and tail rotor
};
