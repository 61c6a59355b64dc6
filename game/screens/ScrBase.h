#pragma once
#include "engine/display/DisplayObjectContainer.h"

// The protocol of every screen.
class ScrBase : public eng::Sprite {
public:
    // Builds the whole display; call right after creation (runs draw(), which ends in translate()).
    virtual void create() { draw(); }
    virtual void draw() {}
    virtual void activation();    // adds the screen at the bottom of the game's children
    virtual void deactivation() {}
    virtual void free();          // off the display, released
    virtual void translate() {}
    virtual std::string screenName() const { return ""; }
};
