#pragma once
#include "heroes/HeroBase.h"

// Heavy tank: turns its gun onto tanks, vehicles and buildings and fires one shell per reload.
class H_7 : public HeroBase {
  public:
    const char* kindName() const override { return "H_7"; }
    eng::Point _muzzle{80, 20};  // in the gun picture's own coordinates

    void init() override;
    void move() override;
    void init_attack() override;
    void attack() override;

    static constexpr double gunX = -4, gunY = -14;  // the turret axis on the hull
    // The muzzle in battlefield coordinates, taken through the gun's rotation.
    eng::Point muzzlePoint() const;

  protected:
    void die(bool byGun) override;
};
