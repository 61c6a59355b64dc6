#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

// The pictures of the start-up display, drawn before any content is loaded: the logo panel and
// the loading clip (a row of lamps with one lit lamp running along it).
struct StartupArt {
    static std::shared_ptr<eng::Sprite> makeLogo();
    static std::shared_ptr<eng::Sprite> makeLoading();
    // Moves the loading clip's lit lamp on by one place at once (a file has been loaded).
    static void stepLoading(eng::DisplayObject& loading);
};
