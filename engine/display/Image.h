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
    const TexturePtr& texture() const { return *shown_; }
    void setTexture(TexturePtr texture, bool keepPivot = true);
    DrawnValue<std::uint32_t> color{0xffffff};

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    // Shows a texture that the caller keeps alive and in place for as long as it is shown (a
    // clip's frames): changing frames then takes and drops no share of a texture.
    void showKept(const TexturePtr& texture);

private:
    TexturePtr texture_;
    const TexturePtr* shown_ = &texture_;  // texture_, or the kept one showKept gave
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace eng
