#pragma once
#include <SDL_keycode.h>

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
};
