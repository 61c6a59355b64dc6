/*
 * Outlines a box with four thin red quads, added as children so that they follow the object.
 */
#include "heroes/DebugBox.h"

#include "engine/display/Quad.h"

void DebugBox::attach(eng::Sprite& obj, eng::Point p1, eng::Point p2) {
    const double w = p2.x - p1.x, h = p2.y - p1.y;
    // A box that is empty or has its corners swapped gets no outline.
    if (w <= 0 || h <= 0) return;
    struct Edge {
        double x, y, w, h;
    };
    const Edge edges[] = {
        {p1.x, p1.y, w, 1}, {p1.x, p2.y - 1, w, 1}, {p1.x, p1.y, 1, h}, {p2.x - 1, p1.y, 1, h}};
    for (const auto& e : edges) {
        auto q = std::make_shared<eng::Quad>(e.w, e.h, 0xff0000);
        q->x = e.x;
        q->y = e.y;
        q->touchable = false;
        q->name = "hitbox";
        obj.addChild(q);
    }
}
