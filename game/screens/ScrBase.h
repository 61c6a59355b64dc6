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
