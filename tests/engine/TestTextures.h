#pragma once
#include <memory>
#include <string>

#include "engine/textures/Texture.h"

// Textures without pixels: the display tree only needs their sizes and pivots.
inline eng::TexturePtr testTexture(double w, double h, double pivotX = 0, double pivotY = 0,
                                   const std::string& name = "t") {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->region = {0, 0, w, h};
    t->width = w;
    t->height = h;
    t->pivotX = pivotX;
    t->pivotY = pivotY;
    return t;
}
