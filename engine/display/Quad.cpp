#include "engine/display/Quad.h"
namespace eng {
Quad::Quad(double w, double h, std::uint32_t c) : color(c), w_(w), h_(h) {}
void Quad::setSize(double w, double h) { w_ = w; h_ = h; }
Rect Quad::getBounds(const DisplayObject*) const { return {}; }
DisplayObject* Quad::hitTest(Point) { return nullptr; }
void Quad::render(RenderSupport&, double) {}
}  // namespace eng
