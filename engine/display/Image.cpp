/*
 * Draws one texture as a tinted rectangle of the texture's own size. Bounds, hit test and drawing
 * all read it through shown_, which points at the image's own texture_ or at one kept elsewhere.
 */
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
    // Compared before texture_ is overwritten, since shown_ may point at texture_ itself; the
    // clock ticks only when the drawn texture differs.
    if (texture != *shown_) ChangeClock::tick();
    texture_ = std::move(texture);
    shown_ = &texture_;
    if (!keepPivot && texture_) {
        pivotX = texture_->pivotX;
        pivotY = texture_->pivotY;
    }
}

void Image::showKept(const TexturePtr& texture) {
    if (texture != *shown_) ChangeClock::tick();
    shown_ = &texture;
}

Rect Image::getBounds(const DisplayObject* targetSpace) const {
    const Texture* t = shown_->get();
    // Without a texture the bounds are an empty rectangle at the local origin.
    double w = t ? t->width : 0, h = t ? t->height : 0;
    return localRectIn({0, 0, w, h}, targetSpace);
}

DisplayObject* Image::hitTest(Point local) {
    const Texture* t = shown_->get();
    if (!visible || !touchable || !t) return nullptr;
    return Rect{0, 0, t->width, t->height}.contains(local) ? this : nullptr;
}

void Image::render(RenderSupport& support, double parentAlpha) {
    const Texture* t = shown_->get();
    if (!t) return;
    support.drawQuad(t, 0, 0, t->width, t->height, color, parentAlpha * alpha);
}

}  // namespace eng
