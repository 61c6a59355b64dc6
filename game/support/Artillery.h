#pragma once
#include <memory>

#include "core/IGameObject.h"

// The artillery barrage: five rockets, 300 ms apart, each hitting a random live enemy for 500.
class Artillery : public IGameObject, public std::enable_shared_from_this<Artillery> {
public:
    int _num = 5;
    int _time = 0;
    bool _isFree = false;
    void init();
    void update() override;
    void free() override;
};
