#pragma once
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/textures/Texture.h"

namespace eng {

// A textured rectangle the size of its texture, tinted by `color` (0xffffff = none). Takes the
// texture's pivot as its own pivot when created (and on setTexture when `keepPivot` is false).
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture);
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture, bool keepPivot = true);
    DrawnValue<std::uint32_t> color{0xffffff};

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    TexturePtr texture_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace eng
