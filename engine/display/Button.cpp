#include "engine/display/Button.h"
#include "engine/text/TextField.h"
namespace eng {
Button::Button(TexturePtr up, const std::string&, TexturePtr down, TexturePtr over)
    : up_(std::move(up)), down_(std::move(down)), over_(std::move(over)) {}
void Button::setEnabled(bool e) { enabled_ = e; }
void Button::setUpState(TexturePtr t) { up_ = std::move(t); }
void Button::setOverState(TexturePtr t) { over_ = std::move(t); }
void Button::setDownState(TexturePtr t) { down_ = std::move(t); }
TextField& Button::textField() {
    if (!label_) label_ = std::make_shared<TextField>(10, 10);
    return *label_;
}
void Button::setText(const std::string& t) { textField().setText(t); }
void Button::onTouch(Event&) {}
void Button::setState(State s) { state_ = s; }
}  // namespace eng
