#include "engine/text/TextField.h"
namespace eng {
TextField::TextField(double w, double h, const std::string& text, const std::string& font, double size,
                     std::uint32_t color)
    : text_(text), fontName_(font), fontSize_(size), color_(color), w_(w), h_(h) {}
void TextField::setText(const std::string& t) { text_ = t; dirty_ = true; }
void TextField::setFontSize(double s) { fontSize_ = s; dirty_ = true; }
void TextField::setColor(std::uint32_t c) { color_ = c; }
void TextField::setFontName(const std::string& f) { fontName_ = f; dirty_ = true; }
void TextField::setHAlign(HAlign a) { hAlign_ = a; dirty_ = true; }
void TextField::setVAlign(VAlign a) { vAlign_ = a; dirty_ = true; }
void TextField::setBoxSize(double w, double h) { w_ = w; h_ = h; dirty_ = true; }
Rect TextField::textBounds() { return textBounds_; }
int TextField::numLines() { return lines_; }
Rect TextField::getBounds(const DisplayObject*) const { return {}; }
DisplayObject* TextField::hitTest(Point) { return nullptr; }
void TextField::render(RenderSupport&, double) {}
void TextField::layout() {}
}  // namespace eng
