#pragma once
#include <cstdint>
#include <memory>

#include "core/ObjectController.h"
#include "engine/display/DisplayObjectContainer.h"

class BackManager;
class TopMenu;

// The root of the display: the battlefield's layers, the four object lists and the one
// per-frame update that drives a mission.
class Game : public eng::Sprite {
public:
    Game();  // stores itself as GV::game
    ~Game() override;

    ObjectController effects, objs, enemies, heroes;
    std::shared_ptr<eng::Sprite> _back, _stage;
    std::shared_ptr<eng::Sprite> lay_0, lay_1, lay_2, lay_3, lay_4, lay_5, lay_6, lay_7;
    double _angle = 0;
    double amplitude = 5;

    std::shared_ptr<BackManager> BM;  // owned here, also GV::BM
    std::shared_ptr<TopMenu> TM;      // child of the game, also GV::TM

    void init();
    void init_level();
    void free_level();
    // The per-frame handler; `passed` in seconds.
    void update(double passed);
    void shake();
    bool isShaking() const { return shaking_; }
    eng::Sprite& layer(int n);  // lay_n

private:
    void shakeStep();
    bool shaking_ = false;
    bool inited_ = false;
    std::uint64_t frameListener_ = 0, shakeListener_ = 0;
};
