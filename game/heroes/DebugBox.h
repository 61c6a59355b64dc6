#pragma once
#include "engine/display/DisplayObjectContainer.h"

// Red outlines of hit boxes, drawn on units and projectiles in debug builds.
class DebugBox {
  public:
    // Adds a 1-px red outline of the box from p1 (upper left) to p2 (lower right) to `obj`.
    static void attach(eng::Sprite& obj, eng::Point p1, eng::Point p2);
};
