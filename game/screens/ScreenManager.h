#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GV.h"
#include "engine/display/Quad.h"

class ScrBase;

// Full screens through a black fade, overlays at once on top.
class ScreenManager {
public:
    std::shared_ptr<ScrBase> screen;
    std::shared_ptr<ScrBase> screen2;
    std::shared_ptr<eng::Quad> _blackScreen;
    std::string newScreenName;

    void transition_screen(const std::string& name);
    void new_screen(const std::string& name);
    void open_screen(const std::string& name);
    void free_screen();
    void translate();

    // The screen took another aspect (a window resized or made fullscreen, a phone turned, a
    // browser resized): the design area it needs is laid out when the next full screen replaces
    // the shown one, at the fade's black moment, before that screen is made. What is shown until
    // then, a running mission included, keeps its area with bars; overlays are laid out for the
    // area in use when they open. The area in use itself clears what was pending.
    void setPendingDesign(const DesignArea& d);
    bool designPending() const { return pendingSet_; }
    const DesignArea& pendingDesign() const { return pending_; }
    // Design areas taken since the game began (each a relayout of the next screen).
    int designsApplied() const { return designsApplied_; }

    // Screens are made by name; the screens of later work register their factories here.
    using Factory = std::function<std::shared_ptr<ScrBase>()>;
    static void registerScreen(const std::string& name, Factory f);
    static void unregisterScreen(const std::string& name);
    // Registers the factory unless the name already has one (so a stand-in stays in place).
    static void registerDefault(const std::string& name, Factory f);
    // The name leads somewhere: "Game", or a registered screen.
    static bool canShow(const std::string& name);
    // Logs, once per name, that a request for a screen that is not built was refused.
    static void refuse(const std::string& name);
    // Every button a player can press now: "<Screen>.<button>" of the overlay while one is open
    // (it covers everything beneath), otherwise of the full screen and, during a mission, the
    // top bar's "unit0".."unit6", "support0".."support2", "pause"; and "card.ok" while a unit
    // card is shown. Buttons whose centre lies off the screen are left out.
    std::map<std::string, std::shared_ptr<eng::DisplayObject>> pressableButtons() const;
    // The button a press of that name taps, or null when it is not shown. A top-bar name is
    // found under an overlay too (the tap then lands on the overlay, as a player's would).
    // "card.ok" is the OK of the unit card shown, on any screen.
    std::shared_ptr<eng::DisplayObject> pressable(const std::string& name) const;
    // Taps the centre of the button of that name on its stage, as a finger would: whatever
    // lies on top there (a card, a fade, an overlay's cover) takes the tap instead, and a board
    // still sliding in does not answer yet. False when no such button is shown.
    bool press(const std::string& name) const;

    // What the Back key does now, and doing it. Back presses the back, close, continue or quit
    // button of what is shown: the overlay's if one is open, else a unit card's OK, else the
    // mission's pause button or the full screen's own button. On the title it leaves the game
    // (the runtime's leave). During a fade it does nothing.
    struct Back {
        std::string press;   // the press name, kLeave, or "" for nothing
        bool done = false;   // the button was shown and tapped, or the game was left
    };
    static constexpr const char* kLeave = "leave";
    std::string backPress() const;
    Back back() const;
    // Every name a screen is registered under, sorted.
    static std::vector<std::string> registeredNames();
    // The names opened with open_screen (the rest are full screens or nothing).
    static bool isOverlayName(const std::string& name);
    // A fade is waiting for its frame, running to black or back.
    bool transitionRunning() const { return waiting_ || _blackScreen != nullptr; }
    // Names of the screens shown ("" when none).
    std::string screenName() const;
    std::string overlayName() const;

private:
    std::shared_ptr<ScrBase> make(const std::string& name);
    void startFade();
    void applyPendingDesign();
    DesignArea pending_;
    bool pendingSet_ = false;
    int designsApplied_ = 0;
    bool waiting_ = false;
    std::uint64_t waitListener_ = 0;
    std::string screenName_, overlayName_;
};
