#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

// Small pieces that the menu screens are built from.
namespace ScreenKit {

// The packed picture of that name (a placeholder when it is missing), or null before loading.
eng::TexturePtr texture(const std::string& name);
// The language slot of the settings: 1 English, 2 Russian, anything else as stored (0 if absent).
int language();

// A black rectangle over the whole widened design area. Touchable, so it keeps taps from
// whatever lies beneath.
std::shared_ptr<eng::Quad> cover(double alpha);
// A picture button centred on (x, y). Mirrored buttons point the other way.
std::shared_ptr<eng::Button> button(const std::string& textureName, double x, double y,
                                    bool mirrored = false);
// A picture centred on (x, y), not touchable.
std::shared_ptr<eng::Image> picture(const std::string& textureName, double x, double y);
// A text in the font "FONT" in a box whose top-left corner is (x, y), not touchable.
std::shared_ptr<eng::TextField> text(double x, double y, double w, double h, double size,
                                     std::uint32_t color = 0xffffff);

// The olive metal board of the overlays, centred on its container's origin: an outline, a bevel,
// the dark face and, when headerHeight > 0, a header strip along its top edge.
std::shared_ptr<eng::Sprite> board(double w, double h, double headerHeight);

// Slides a board from one half screen height above the top edge to `toY` in `seconds`
// (linear), then calls `arrived`.
void slideIn(const std::shared_ptr<eng::DisplayObject>& board, double toY, double seconds,
             std::function<void()> arrived);

constexpr std::uint32_t kYellow = 0xf2c230;

}  // namespace ScreenKit
