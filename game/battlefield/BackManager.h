#pragma once
#include <memory>
#include <vector>

#include "engine/display/Image.h"

// The background pictures, the ground strip and the camera movement.
class BackManager {
public:
    std::shared_ptr<eng::Image> _back1, _back2;
    // Screens wider than one picture (19.5:9 phones) need a third copy: two copies of 900 px
    // cannot cover such a screen at every scroll position.
    std::vector<std::shared_ptr<eng::Image>> _backMore;
    int _num = 0;
    std::vector<std::shared_ptr<eng::Image>> _gArr;
    int _gN = 0;
    int _builtGrY = 0;  // the ground line the pictures were placed on (a new design area moves it)

    void init_level();
    void move();
    void free();
};
