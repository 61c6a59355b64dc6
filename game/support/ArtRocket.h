#pragma once
#include "heroes/Projectile.h"

// One rocket of the artillery barrage: it falls from above the view in 1 s and hits one enemy
// drawn at random from all live enemies for 500, wherever it lands.
class ArtRocket : public Projectile {
  public:
    int _timer = 0;

    static std::shared_ptr<ArtRocket> make(int posX);
    void init(int posX);
    void update() override;
    void explosion() override;
};
