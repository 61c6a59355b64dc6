/*
 * Keeps one full screen and at most one overlay above it, and finds the button that a named press
 * or the Back key taps. A full-screen change goes from transition_screen to startFade, which
 * darkens a rectangle; at full black new_screen swaps the screens and fades back. open_screen
 * swaps overlays at once, without the fade. Both build through make, from a factory table shared
 * by all managers, so a name must be registered before it is asked for. The Back key asks
 * backPress for a name, and press turns that name into a tap on the stage.
 */
#include "screens/ScreenManager.h"

#include <set>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/display/ChangeClock.h"
#include "engine/events/Event.h"
#include "engine/display/Stage.h"
#include "engine/render/Display.h"
#include "engine/runtime/Runtime.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "screens/ScrBase.h"

namespace {
// A function-local static is built at first use, so a registration made during static
// initialisation already finds a working map.
std::map<std::string, ScreenManager::Factory>& factories() {
    static std::map<std::string, ScreenManager::Factory> f;
    return f;
}
// new_screen leaves screenName_ empty for a name outside this set.
const std::set<std::string> kFullScreens = {"Title", "Map",   "Game",   "Redactor",
                                            "Info",  "Intro", "Intro2", "End"};
const char* const kTopBar[] = {"unit0",    "unit1",    "unit2",    "unit3", "unit4", "unit5",
                               "unit6",    "support0", "support1", "support2", "pause"};

// A top-bar button by name, if it is shown.
std::shared_ptr<eng::DisplayObject> topBarButton(const std::string& name) {
    eng::Button* b = GV::TM ? GV::TM->buttonByName(name) : nullptr;
    bool shown = b != nullptr && b->stage() != nullptr;
    // Being on the stage is not enough: one hidden ancestor hides the button too, so the walk goes
    // up until it meets an invisible object or runs out of parents.
    for (const eng::DisplayObject* o = b; o && shown; o = o->parent()) shown = o->visible;
    return shown ? b->shared_from_this() : nullptr;
}

// open_screen accepts these names alone; any other name closes the open overlay and opens nothing.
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

void ScreenManager::registerDefault(const std::string& name, Factory f) {
    // An entry that holds an empty factory counts as present here, although canShow answers false
    // for it.
    if (!factories().count(name)) factories()[name] = std::move(f);
}

bool ScreenManager::canShow(const std::string& name) {
    // "Game" has no factory to look up: new_screen starts it through GV::game->init_level.
    if (name == "Game") return true;
    auto it = factories().find(name);
    return it != factories().end() && it->second;
}

void ScreenManager::refuse(const std::string& name) {
    eng::Log::once("refused:" + name,
                   "ScreenManager: no screen \"" + name + "\" is built yet; nothing opened");
}

namespace {
// The shown unit card's OK, if its centre is on the screen (the card slides in from above).
std::shared_ptr<eng::DisplayObject> cardOk() {
    auto card = UnitScr::shown();
    if (!card || !card->_btn_ok || !card->_btn_ok->stage()) return nullptr;
    const eng::Rect r = card->_btn_ok->getBounds(nullptr);
    // The centre decides because press taps exactly there. A button 50 wide at x = -30 has its
    // centre at -5 and is left out, though part of it shows.
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    if (cx < 0 || cy < 0 || cx > GV::scr_X || cy > GV::scr_Y) return nullptr;
    return card->_btn_ok;
}
constexpr const char* kCardOk = "card.ok";
}  // namespace

std::map<std::string, std::shared_ptr<eng::DisplayObject>> ScreenManager::pressableButtons()
    const {
    std::map<std::string, std::shared_ptr<eng::DisplayObject>> out;
    if (auto ok = cardOk()) out[kCardOk] = ok;
    const bool overlay = screen2 != nullptr;
    const ScrBase* from = overlay ? screen2.get() : screen.get();
    const std::string prefix = overlay ? overlayName_ : screenName_;
    if (!overlay)
        for (const char* n : kTopBar)
            if (auto b = topBarButton(n)) out[n] = b;
    if (!from) return out;
    for (auto& [name, b] : from->namedButtons()) {
        const eng::Rect r = b->getBounds(nullptr);
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        if (cx < 0 || cy < 0 || cx > GV::scr_X || cy > GV::scr_Y) continue;
        out[prefix + "." + name] = b;
    }
    return out;
}

std::shared_ptr<eng::DisplayObject> ScreenManager::pressable(const std::string& name) const {
    // A name without a dot can only mean the top bar. Asking topBarButton directly finds it under
    // an open overlay, where pressableButtons leaves the top bar out.
    if (name.find('.') == std::string::npos) return topBarButton(name);
    if (name == kCardOk) return cardOk();
    auto all = pressableButtons();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

bool ScreenManager::press(const std::string& name) const {
    auto b = pressable(name);
    eng::Stage* stage = b ? b->stage() : nullptr;
    if (!stage) return false;
    const eng::Rect r = b->getBounds(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
    // True says that a tap was sent, not that this button received it.
    return true;
}

std::string ScreenManager::backPress() const {
    if (transitionRunning()) return "";
    if (screen2) {
        const std::string b = screen2->backPress();
        // An overlay without a back button ends the search here, so Back never reaches the screen
        // covered by it.
        return b.empty() || overlayName_.empty() ? "" : overlayName_ + "." + b;
    }
    if (cardOk()) return kCardOk;
    // Must come before the null test below, since screen stays null during a mission.
    if (screenName_ == "Game") return "pause";
    if (!screen) return "";
    if (screen->backLeavesGame()) return kLeave;
    const std::string b = screen->backPress();
    return b.empty() || screenName_.empty() ? "" : screenName_ + "." + b;
}

ScreenManager::Back ScreenManager::back() const {
    Back r;
    r.press = backPress();
    if (r.press == kLeave) {
        // leave may be unset; done then stays false and the reason is logged once.
        r.done = GV::runtime && GV::runtime->leave;
        if (r.done) GV::runtime->leave();
        else eng::Log::once("back:leave", "Back on the title: this platform cannot leave the game");
    } else if (!r.press.empty()) {
        r.done = press(r.press);
    }
    return r;
}

std::vector<std::string> ScreenManager::registeredNames() {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories())
        if (f) out.push_back(name);
    return out;
}

bool ScreenManager::isOverlayName(const std::string& name) {
    return kOverlays.count(name) > 0;
}

std::shared_ptr<ScrBase> ScreenManager::make(const std::string& name) {
    auto it = factories().find(name);
    if (it == factories().end() || !it->second) {
        eng::Log::once("screen:" + name, "ScreenManager: no screen \"" + name + "\" is built yet");
        return nullptr;
    }
    auto scr = it->second();
    // create runs before the caller has stored the screen, activation after it, so during
    // activation the manager already holds the new screen. A null from the factory is passed on,
    // and callers test for it.
    if (scr) scr->create();
    return scr;
}

void ScreenManager::transition_screen(const std::string& name) {
    // Tested before anything changes, so a refused name leaves a running fade and its target as
    // they were.
    if (!canShow(name)) {
        refuse(name);
        return;
    }
    if (GV::tweens) GV::tweens->resumeAll();
    newScreenName = name;
    if (waiting_ || !GV::game) return;  // a second request only changes where the fade leads
    waiting_ = true;
    // The fade starts on the next display frame.
    waitListener_ = GV::game->addEventListener(eng::Event::ENTER_FRAME, [this](eng::Event&) {
        // Removing the listener makes this run once. waiting_ drops in the same call that makes
        // the rectangle, so transitionRunning shows no gap between the two.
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
        // Ten units larger and shifted by -5, it reaches five units past each edge.
        _blackScreen = std::make_shared<eng::Quad>(GV::scr_X + 10, GV::scr_Y + 10, 0x000000);
        _blackScreen->x = -5;
        _blackScreen->y = -5;
        _blackScreen->alpha = 0;
    }
    GV::game->addChild(_blackScreen);
    // Keeps the darkening speed constant: from alpha 0 it takes 0.5 s, from alpha 0.4 it takes 0.5
    // * 0.6 = 0.3 s.
    const double remaining = 0.5 * (1.0 - _blackScreen->alpha);
    GV::tweens->tween(_blackScreen, remaining, eng::Transition::Linear)
        .fadeTo(1)
        .onComplete([this] { new_screen(newScreenName); });
}

void ScreenManager::setPendingDesign(const DesignArea& d) {
    pendingSet_ = d != GV::design();
    // Stored even when it equals the area in use; pendingSet_ alone tells whether it will be laid
    // out.
    pending_ = d;
}

void ScreenManager::applyPendingDesign() {
    if (!pendingSet_) return;
    pendingSet_ = false;
    ++designsApplied_;
    eng::ChangeClock::tick();  // the stage is laid out anew
    eng::Log::write("ScreenManager: the next screen is laid out for " +
                    std::to_string(pending_.scr_X) + "x" + std::to_string(pending_.scr_Y));
    // The lines below read GV::scr_X and GV::scr_Y, so the new area must be in use before them.
    // With a height of 640, grY becomes 466.
    GV::useDesign(pending_);
    GV::grY = GV::scr_Y - 174;
    if (GV::gpuDisplay) GV::gpuDisplay->setStageSize(GV::scr_X, GV::scr_Y);
    // Still black: the rectangle covers the new area too while the new screen is made.
    if (_blackScreen) _blackScreen->setSize(GV::scr_X + 10, GV::scr_Y + 10);
    if (GV::main) GV::main->designApplied();
}

void ScreenManager::new_screen(const std::string& name) {
    newScreenName = name;
    // Both are tested because overlayName_ stays set with a null screen2 when an overlay's factory
    // returned null.
    if (screen2 || !overlayName_.empty()) free_screen();
    if (screen) {
        // The local pointer keeps the old screen alive through free, while screen is already null
        // for any code that free calls.
        auto old = screen;
        screen.reset();
        old->free();
    }
    // A screen that ends the battlefield ends it at the old area first.
    const bool endsMission = name == "Map" || name == "Intro2" || name == "End";
    if (!endsMission) applyPendingDesign();
    screenName_ = kFullScreens.count(name) ? name : "";
    if (name == "Title" || name == "Redactor") {
        screen = make(name);
        if (screen) screen->activation();
        menuMusic();
    } else if (name == "Map" || name == "Intro2" || name == "End") {
        menuMusic();
        endBattlefield();
        applyPendingDesign();
        screen = make(name);
        if (screen) screen->activation();
    } else if (name == "Game") {
        // No ScrBase is made here; backPress recognises the mission by screenName_.
        if (GV::game) GV::game->init_level();
    } else if (name == "Info" || name == "Intro") {
        screen = make(name);
        if (screen) screen->activation();
    }
    // Without a rectangle, as when new_screen is called directly, the screen appears with no fade.
    if (_blackScreen && GV::game && GV::tweens) {
        auto rect = _blackScreen;
        GV::game->addChild(rect);  // back on top, above the new screen
        GV::tweens->removeTweens(rect.get());
        // Black holds for 0.2 s and clears in 0.4 s, so transitionRunning stays true, and Back
        // idle, for 0.6 s after the swap.
        GV::tweens->tween(rect, 0.4, eng::Transition::Linear)
            .delay(0.2)
            .fadeTo(0)
            .onComplete([this, rect] {
                rect->removeFromParent(true);
                // Compared first, so that a different rectangle stored in the meantime is not
                // dropped.
                if (_blackScreen == rect) _blackScreen.reset();
            });
    }
}

void ScreenManager::open_screen(const std::string& name) {
    if (!kOverlays.count(name)) {
        free_screen();
        eng::Log::once("overlay:" + name, "ScreenManager: no overlay screen \"" + name + "\"");
        return;
    }
    // A screen that is not built opens nothing and leaves what is shown in place.
    if (!canShow(name)) {
        refuse(name);
        return;
    }
    // Has to precede the assignment below, because free_screen clears overlayName_.
    free_screen();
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
