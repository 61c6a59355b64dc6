#pragma once
#include <memory>

#include "core/IGameObject.h"

// Adrenaline: hero reloads halved for 10 s, with a heartbeat.
class Rush : public IGameObject, public std::enable_shared_from_this<Rush> {
public:
    int _time = 0;
    int _tHeart = 0;
    bool _isFree = false;
    void init();
    void update() override;
    void free() override;
};
