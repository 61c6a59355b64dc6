#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"

// The line that tells the player that progress is not being kept on this device (the save
// store could not be opened, or its last write failed): a strip of the game's olive panel with
// the line in yellow, in the game's font. It shows only while that is so, checked at every
// frame it is on the stage.
class SaveNotice {
  public:
    static constexpr double kWidth = 460, kHeight = 30;
    // The line in a language (1 English, 2 Russian; any other gives "").
    static std::string text(int language);
    // Whether progress is being kept now.
    static bool progressKept();

    // The strip, centred on centreX with its top at top, added to `into`; hidden until refresh().
    SaveNotice(eng::DisplayObjectContainer& into, double centreX, double top);
    // Shown or hidden as the save store stands now.
    void refresh();
    // The line in the language of the settings (another value keeps the text).
    void translate();

    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<eng::TextField> line;
};
