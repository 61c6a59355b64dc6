#pragma once
#include <vector>

#include "enemies/Mine.h"

// One mine of the mine-launcher vehicle's salvo: the thrown mine's flight, with its damage
// chosen by the class of the hero it hits.
class SystMine : public Mine {
  public:
    std::vector<int> _damages = {30, 30, 30, 50, 50, 0, 200};

    static std::shared_ptr<SystMine> make(int posX, int posY, int endX);
    void init(int posX, int posY, int endX);

  protected:
    int damageTo(const HeroBase& hero) const override;
};
