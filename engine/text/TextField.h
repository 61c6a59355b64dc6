#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/text/BitmapFont.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Text in a box of width by height design pixels, drawn with a registered bitmap font scaled
// from the font's own size to fontSize. "\n" breaks lines; lines too long for the box wrap at
// spaces. Colour 0xRRGGBB tints the glyphs (white glyphs take the colour exactly). A missing font
// is logged once and drawn as grey boxes; a missing glyph is skipped (logged once per character).
// Lines that do not fit the box's height are still drawn (overflowing), never dropped.
// Only the box is hit-tested.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, const std::string& text = "",
              const std::string& fontName = "FONT", double fontSize = 12,
              std::uint32_t color = 0xffffff);

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    double fontSize() const { return fontSize_; }
    void setFontSize(double s);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& f);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a);
    void setBoxSize(double w, double h);
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }

    // The area covered by the glyphs, in local coordinates.
    Rect textBounds();
    int numLines();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;

private:
    struct Placed {
        TexturePtr tex;
        double x, y, w, h;
    };
    void layout();
    void changed();  // laid out again at the next use, drawn again at the next frame
    std::string text_, fontName_;
    double fontSize_;
    std::uint32_t color_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    double w_, h_;
    bool dirty_ = true;
    std::shared_ptr<BitmapFont> laidOutWith_;  // a font registered later triggers a new layout
    std::vector<Placed> glyphs_;
    Rect textBounds_;
    int lines_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace eng
