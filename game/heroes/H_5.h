#pragma once
#include "engine/display/Image.h"
#include "heroes/HeroBase.h"

// Armoured vehicle: a roof machine gun with 5-shot bursts of 30, on two turning wheels.
class H_5 : public HeroBase {
  public:
    const char* kindName() const override { return "H_5"; }
    std::shared_ptr<eng::Image> _w1, _w2;  // rear and front wheel

    void init() override;
    void free() override;
    void move() override;
    void init_attack() override;
    void stop_attack() override;
    void attack() override;

    static constexpr double gunX = 4, gunY = -20;  // the gun's mount on the hull

  protected:
    void die(bool byGun) override;
    void burstShot(Unit& target) override;
};
