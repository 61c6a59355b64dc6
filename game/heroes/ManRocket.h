#pragma once
#include "heroes/Projectile.h"

class Unit;

// The anti-air soldier's homing rocket: 7 px per frame, turning at most 0.1 rad per frame toward
// its target, which it hits for 300 when within 50 px. A rocket whose target is gone falls and
// explodes on the ground, hurting nobody.
class ManRocket : public Projectile {
  public:
    double _ang = -0.5;  // the heading it steers toward; the heading itself is the rotation
    std::weak_ptr<Unit> _en;
    bool _isEnd = false;
    int _check_time = 0;
    int _timer = 0;
    int _damage = 300;

    static std::shared_ptr<ManRocket> make(int posX, int posY, const std::shared_ptr<Unit>& target);
    void init(int posX, int posY, const std::shared_ptr<Unit>& target);
    void update() override;
    void explosion() override;
};
