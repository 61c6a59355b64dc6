#pragma once
#include "heroes/HeroBase.h"

// Attack helicopter: flies to and fro 200 to 300 px short of the enemy front and fires rockets
// at vehicles, tanks, helicopters and fortifications. Its pod shows empty until reloaded.
class H_6 : public HeroBase {
  public:
    const char* kindName() const override { return "H_6"; }
    std::shared_ptr<eng::MovieClip> _vint, _rul;  // main and tail rotor
    bool _isEmpty = false;
    int _podTime = 0;  // when the pod shows loaded again

    void init() override;
    void free() override;
    void update() override;
    void move() override {}
    void attack() override;

  protected:
    void die(bool byGun) override;
    void fly();
};
