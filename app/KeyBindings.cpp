/*
 * Maps a key press to one action, depending on the screen and overlay shown, and runs it through
 * the caller's callbacks. forKey decides from its arguments alone; handle supplies the current
 * names and makes the call.
 */
#include "KeyBindings.h"

#include "core/GV.h"
#include "screens/ScreenManager.h"

namespace {
KeyBinding pressing(const std::string& name) { return {KeyBinding::Action::Press, name}; }
}  // namespace

KeyBinding KeyBinding::forKey(SDL_Keycode key, Uint16 mod, const std::string& screen,
                              const std::string& overlay) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Must precede the plain Enter case, or Alt+Enter would press the card's OK.
    if (key == SDLK_F11 || (enter && (mod & KMOD_ALT))) return {Action::ToggleFullscreen, ""};
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return {Action::Back, ""};
    // A unit card shows in a mission and in the encyclopedia, never under an overlay.
    if (enter) return overlay.empty() ? pressing("card.ok") : KeyBinding{};
    if (screen != "Game") return {};
    if (key == SDLK_SPACE) {
        if (overlay.empty()) return pressing("pause");
        if (overlay == "Pause") return pressing("Pause.continue");
        return {};
    }
    // The top bar answers only while nothing lies over the battlefield.
    if (!overlay.empty()) return {};
    // The digit key codes are consecutive, so 3 gives "unit2" and 9 gives "support1". 0 sorts
    // before 1 and needs its own line.
    if (key >= SDLK_1 && key <= SDLK_7) return pressing("unit" + std::to_string(key - SDLK_1));
    if (key == SDLK_8 || key == SDLK_9) return pressing("support" + std::to_string(key - SDLK_8));
    if (key == SDLK_0) return pressing("support2");
    return {};
}

KeyBinding KeyBinding::handle(SDL_Keycode key, Uint16 mod, const Actions& actions) {
    // Without a screen manager both names are empty, which leaves fullscreen, Back and Enter
    // working.
    const KeyBinding b = forKey(key, mod, GV::SM ? GV::SM->screenName() : "",
                                GV::SM ? GV::SM->overlayName() : "");
    switch (b.action) {
        case Action::Press:
            // An unset callback is skipped, yet the binding is still returned.
            if (actions.press) actions.press(b.press);
            break;
        case Action::Back:
            if (actions.back) actions.back();
            break;
        case Action::ToggleFullscreen:
            if (actions.toggleFullscreen) actions.toggleFullscreen();
            break;
        case Action::None:
            break;
    }
    return b;
}
