#pragma once
#include "heroes/Projectile.h"

// The grenadier's lob: up to y = 150 and down onto the ground line at the landing x in 1.6 s,
// spinning; it damages every enemy whose box overlaps its own when it lands.
class Grenade : public Projectile {
  public:
    std::array<int, 7> _damages = {50, 50, 100, 100, 0, 100, 100};
    int _power = 0;  // handed over by the thrower; the table above decides the damage

    static std::shared_ptr<Grenade> make(int posX, int posY, int endX, int power);
    void init(int posX, int posY, int endX, int power);
    void update() override;
    void explosion() override;
};
