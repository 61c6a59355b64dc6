#pragma once
#include <SDL_keycode.h>

#include <functional>
#include <string>

// The desktop's keys. A key does what a tap on the matching on-screen button does, by pressing
// that button: every rule of the button (its sound, a board still sliding in, a fade running)
// holds for the key too. The touch layout shows none of this.
struct KeyBinding {
    enum class Action { None, Press, Back, ToggleFullscreen };
    Action action = Action::None;
    std::string press;  // with Press: the button's press name, as the development input names it

    // What the key does on the given screen and overlay ("" when none is shown).
    static KeyBinding forKey(SDL_Keycode key, Uint16 mod, const std::string& screen,
                             const std::string& overlay);

    // What a key does to the game shown now: a press by name, Back, or fullscreen.
    struct Actions {
        std::function<bool(const std::string&)> press;  // true: the button was shown and tapped
        std::function<void()> back;
        std::function<void()> toggleFullscreen;
    };
    // Looks the key up on the screen and overlay shown and does it. Returns the binding.
    static KeyBinding handle(SDL_Keycode key, Uint16 mod, const Actions& actions);
};
