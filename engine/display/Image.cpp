#include "engine/display/Image.h"
namespace eng {
Image::Image(TexturePtr t) : texture_(std::move(t)) {}
void Image::setTexture(TexturePtr t, bool) { texture_ = std::move(t); }
Rect Image::getBounds(const DisplayObject*) const { return {}; }
DisplayObject* Image::hitTest(Point) { return nullptr; }
void Image::render(RenderSupport&, double) {}
}  // namespace eng
