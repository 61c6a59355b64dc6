#pragma once
#include <map>
#include <memory>
#include <string>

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
    // What the Back key does here: the short name of the button it presses (the screen's own
    // back, close, continue or quit), "" for nothing. The press is a tap on that button, so the
    // button's sound and the board's inert time hold for Back too.
    virtual std::string backPress() const { return ""; }
    // Back here leaves the game (the title): the window closes, a phone goes to its home screen.
    virtual bool backLeavesGame() const { return false; }

    // The screen's buttons by short name ("play", "mission3"), so that the development input can
    // press "<Screen>.<name>" by tapping the button's centre. Screens name each button they build.
    void nameButton(const std::string& name, const std::shared_ptr<eng::DisplayObject>& button) {
        buttons_[name] = button;
    }
    // The named buttons still on display, visible and touchable along their whole parent chain.
    std::map<std::string, std::shared_ptr<eng::DisplayObject>> namedButtons() const;

private:
    std::map<std::string, std::weak_ptr<eng::DisplayObject>> buttons_;
};
