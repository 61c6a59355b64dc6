#pragma once
#include <memory>

#include "core/IGameObject.h"

// The smoke screen: enemies find no target until it ends (11 s), with smoke puffs in the view.
class Fog : public IGameObject, public std::enable_shared_from_this<Fog> {
public:
    int _time = 0;
    int _timer = 0;
    bool _isFree = false;
    void init();  // appends itself to objs
    void update() override;
    void free() override;
};
