#pragma once
#include "heroes/Projectile.h"

// The heavy tank's shell: a straight 0.3-s flight to the aim point, then area damage.
class TankBullet : public Projectile {
  public:
    std::array<int, 7> _damages = {200, 200, 400, 400, 0, 400, 400};
    int _power = 0;  // handed over by the tank; the table above decides the damage

    static std::shared_ptr<TankBullet> make(int posX, int posY, int endX, int endY, int power);
    void init(int posX, int posY, int endX, int endY, int power);
    void explosion() override;
};
