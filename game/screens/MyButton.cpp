/*
 * Builds a skinned button and sets up its label and its pivot. The constructor looks up the skins,
 * init() then measures the skin to place the pivot and size the label, and free() takes the button
 * off the display.
 */
#include "screens/MyButton.h"

#include "core/GV.h"
#include "engine/assets/AssetManager.h"

namespace {
// Gives a null texture for an empty name or while GV::assets is not set.
eng::TexturePtr tex(const std::string& name) {
    if (name.empty() || !GV::assets) return nullptr;
    return GV::assets->getTexture(name);
}
}  // namespace

MyButton::MyButton(const std::string& texture, const std::string& hoverTexture)
    : eng::Button(tex(texture), "", nullptr, tex(hoverTexture)) {}

void MyButton::init(double px, double py, double textSize, std::uint32_t textColor,
                    const std::string& label) {
    x = px;
    y = py;
    const eng::Rect b = getBounds(this);
    // The pivot is the middle of the button's own bounds, so px, py is where its centre lands:
    // bounds 0, 0, 100, 40 give the pivot 50, 20.
    pivotX = b.x + b.width / 2;
    pivotY = b.y + b.height / 2;
    useHandCursor = true;
    // The button's own label lives inside its skin's container, so it shrinks with a press.
    eng::TextField& field = textField();
    _txt = std::static_pointer_cast<eng::TextField>(field.shared_from_this());
    _txt->setBoxSize(b.width, b.height);
    _txt->setFontName("FONT");
    _txt->setFontSize(textSize);
    _txt->setColor(textColor);
    _txt->setHAlign(eng::HAlign::Center);
    _txt->setVAlign(eng::VAlign::Center);
    _txt->touchable = false;
    _txt->setText(label);
}

void MyButton::free() {
    removeAllEventListeners();
    _txt.reset();
    removeFromParent(true);
}
