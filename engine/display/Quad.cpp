/*
 * Fills a plain rectangle with one colour, drawn without a texture; bounds, hit test and drawing
 * share one stored size.
 */
#include "engine/display/Quad.h"

#include "engine/render/RenderSupport.h"

namespace eng {

Quad::Quad(double width, double height, std::uint32_t c) : color(c), w_(width), h_(height) {}

void Quad::setSize(double w, double h) {
    // Setting the same size again draws nothing new, so it does not tick.
    if (w != w_ || h != h_) ChangeClock::tick();
    w_ = w;
    h_ = h;
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
    return localRectIn({0, 0, w_, h_}, targetSpace);
}

DisplayObject* Quad::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

void Quad::render(RenderSupport& support, double parentAlpha) {
    support.drawQuad(nullptr, 0, 0, w_, h_, color, parentAlpha * alpha);
}

}  // namespace eng
