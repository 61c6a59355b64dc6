#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"

// A labelled button: a skin, a hover skin on desktops, a centred label in the font "FONT".
class MyButton : public eng::Button {
public:
    MyButton(const std::string& texture, const std::string& hoverTexture);
    std::shared_ptr<eng::TextField> _txt;
    // Position, pivot at the centre, hand cursor, and the label.
    void init(double x, double y, double textSize, std::uint32_t textColor,
              const std::string& label);
    void free();
};
