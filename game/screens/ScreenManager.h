#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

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

    // Screens are made by name; the screens of later work register their factories here.
    using Factory = std::function<std::shared_ptr<ScrBase>()>;
    static void registerScreen(const std::string& name, Factory f);
    static void unregisterScreen(const std::string& name);
    static bool hasScreen(const std::string& name);
    // A fade is waiting for its frame, running to black or back.
    bool transitionRunning() const { return waiting_ || _blackScreen != nullptr; }
    // Names of the screens shown ("" when none).
    std::string screenName() const;
    std::string overlayName() const;

private:
    std::shared_ptr<ScrBase> make(const std::string& name);
    void startFade();
    bool waiting_ = false;
    std::uint64_t waitListener_ = 0;
    std::string screenName_, overlayName_;
};
