#pragma once
#include "heroes/Projectile.h"

// The helicopter's rocket: a straight 1-s flight to the aim point with a fire trail. Its blast
// hurts only fortifications, vehicles, helicopters and tanks (a -1 entry is not touched).
class Rocket2 : public Projectile {
  public:
    std::array<int, 7> _damages = {-1, -1, 200, 400, 200, -1, 300};
    int _timer = 0;

    static std::shared_ptr<Rocket2> make(int posX, int posY, int endX, int endY);
    void init(int posX, int posY, int endX, int endY);
    void update() override;
    void explosion() override;
};
