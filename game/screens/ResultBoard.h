#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"

// The board of the won and the lost screen: two mirrored halves meeting on its centre line, an
// emblem, (on the won screen) a mirrored ornament, a heading and the line inviting a tap. Its
// reference point is its top centre; it starts half a screen above the top edge.
class ResultBoard {
  public:
    static constexpr double kHalfWidth = 192, kHeight = 300;
    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<eng::TextField> heading, tapLine;

    ResultBoard(const std::string& emblem, bool ornament);
    // Slides the board down to 200 px above the vertical centre; then `arrived`.
    void slideIn(std::function<void()> arrived);
};
