#include "screens/ScreenManager.h"

#include <set>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "screens/ScrBase.h"

namespace {
std::map<std::string, ScreenManager::Factory>& factories() {
    static std::map<std::string, ScreenManager::Factory> f;
    return f;
}
const std::set<std::string> kFullScreens = {"Title", "Map",   "Game",   "Redactor",
                                            "Info",  "Intro", "Intro2", "End"};
const std::set<std::string> kOverlays = {"Pause",    "Fail",    "Complete",
                                         "Settings", "Restore", "More"};

void menuMusic() {
    if (GV::sound) GV::sound->playMusic("menu");
}
void endBattlefield() {
    if (GV::game) GV::game->free_level();
}
}  // namespace

void ScreenManager::registerScreen(const std::string& name, Factory f) {
    factories()[name] = std::move(f);
}

void ScreenManager::unregisterScreen(const std::string& name) {
    factories().erase(name);
}

bool ScreenManager::hasScreen(const std::string& name) {
    return factories().count(name) > 0;
}

std::shared_ptr<ScrBase> ScreenManager::make(const std::string& name) {
    auto it = factories().find(name);
    if (it == factories().end() || !it->second) {
        eng::Log::once("screen:" + name, "ScreenManager: no screen \"" + name + "\" is built yet");
        return nullptr;
    }
    auto scr = it->second();
    if (scr) scr->create();
    return scr;
}

void ScreenManager::transition_screen(const std::string& name) {
    if (GV::tweens) GV::tweens->resumeAll();
    newScreenName = name;
    if (waiting_ || !GV::game) return;  // a second request only changes where the fade leads
    waiting_ = true;
    // The fade starts on the next display frame.
    waitListener_ = GV::game->addEventListener(eng::Event::ENTER_FRAME, [this](eng::Event&) {
        GV::game->removeEventListener(eng::Event::ENTER_FRAME, waitListener_);
        waiting_ = false;
        startFade();
    });
}

void ScreenManager::startFade() {
    if (!GV::game || !GV::tweens) return;
    if (_blackScreen) {
        // A request while the rectangle fades back: darken the same rectangle again.
        GV::tweens->removeTweens(_blackScreen.get());
    } else {
        _blackScreen = std::make_shared<eng::Quad>(GV::scr_X + 10, GV::scr_Y + 10, 0x000000);
        _blackScreen->x = -5;
        _blackScreen->y = -5;
        _blackScreen->alpha = 0;
    }
    GV::game->addChild(_blackScreen);
    const double remaining = 0.5 * (1.0 - _blackScreen->alpha);
    GV::tweens->tween(_blackScreen, remaining, eng::Transition::Linear)
        .fadeTo(1)
        .onComplete([this] { new_screen(newScreenName); });
}

void ScreenManager::new_screen(const std::string& name) {
    newScreenName = name;
    if (screen2 || !overlayName_.empty()) free_screen();
    if (screen) {
        auto old = screen;
        screen.reset();
        old->free();
    }
    screenName_ = kFullScreens.count(name) ? name : "";
    if (name == "Title" || name == "Redactor") {
        screen = make(name);
        if (screen) screen->activation();
        menuMusic();
    } else if (name == "Map" || name == "Intro2" || name == "End") {
        menuMusic();
        endBattlefield();
        screen = make(name);
        if (screen) screen->activation();
    } else if (name == "Game") {
        if (GV::game) GV::game->init_level();
    } else if (name == "Info" || name == "Intro") {
        screen = make(name);
        if (screen) screen->activation();
    }
    if (_blackScreen && GV::game && GV::tweens) {
        auto rect = _blackScreen;
        GV::game->addChild(rect);  // back on top, above the new screen
        GV::tweens->removeTweens(rect.get());
        GV::tweens->tween(rect, 0.4, eng::Transition::Linear)
            .delay(0.2)
            .fadeTo(0)
            .onComplete([this, rect] {
                rect->removeFromParent(true);
                if (_blackScreen == rect) _blackScreen.reset();
            });
    }
}

void ScreenManager::open_screen(const std::string& name) {
    free_screen();
    if (!kOverlays.count(name)) {
        eng::Log::once("overlay:" + name, "ScreenManager: no overlay screen \"" + name + "\"");
        return;
    }
    overlayName_ = name;
    if (name == "Pause" || name == "Fail" || name == "Complete") menuMusic();
    screen2 = make(name);
    if (screen2) screen2->activation();
}

void ScreenManager::free_screen() {
    overlayName_.clear();
    if (screen2) {
        auto old = screen2;
        screen2.reset();
        old->free();
    }
}

void ScreenManager::translate() {
    if (screen) screen->translate();
    if (screen2) screen2->translate();
}

std::string ScreenManager::screenName() const {
    return screenName_;
}
std::string ScreenManager::overlayName() const {
    return overlayName_;
}
