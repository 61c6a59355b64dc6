#include "engine/display/Image.h"

#include "engine/render/RenderSupport.h"

namespace eng {


Image::Image(TexturePtr texture) : texture_(std::move(texture)) {
    if (texture_) {
        pivotX = texture_->pivotX;
        pivotY = texture_->pivotY;
    }
}

void Image::setTexture(TexturePtr texture, bool keepPivot) {
    if (texture != texture_) ChangeClock::tick();
    texture_ = std::move(texture);
    if (!keepPivot && texture_) {
        pivotX = texture_->pivotX;
        pivotY = texture_->pivotY;
    }
}

Rect Image::getBounds(const DisplayObject* targetSpace) const {
    double w = texture_ ? texture_->width : 0, h = texture_ ? texture_->height : 0;
    return localRectIn({0, 0, w, h}, targetSpace);
}

DisplayObject* Image::hitTest(Point local) {
    if (!visible || !touchable || !texture_) return nullptr;
    return Rect{0, 0, texture_->width, texture_->height}.contains(local) ? this : nullptr;
}

void Image::render(RenderSupport& support, double parentAlpha) {
    if (!texture_) return;
    support.drawQuad(texture_.get(), 0, 0, texture_->width, texture_->height, color,
                     parentAlpha * alpha);
}

}  // namespace eng
