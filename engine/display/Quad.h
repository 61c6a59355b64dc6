#pragma once
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace eng {

// A solid rectangle from (0, 0) to (width, height) in local coordinates. Colour is 0xRRGGBB.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xffffff);
    DrawnValue<std::uint32_t> color;
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }
    void setSize(double w, double h);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;

protected:
    double w_, h_;
};

}  // namespace eng
