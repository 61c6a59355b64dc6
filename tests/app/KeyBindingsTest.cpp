#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "app/KeyBindings.cpp"

TEST(KeyBindings, EveryKeyOnEveryScreen) {
    using A = KeyBinding::Action;
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        const char* screen;
        const char* overlay;
        A action;
        const char* press;
    } cases[] = {
        {SDLK_1, 0, "Game", "", A::Press, "unit0"},
        {SDLK_4, 0, "Game", "", A::Press, "unit3"},
        {SDLK_7, 0, "Game", "", A::Press, "unit6"},
        {SDLK_8, 0, "Game", "", A::Press, "support0"},
        {SDLK_9, 0, "Game", "", A::Press, "support1"},
        {SDLK_0, 0, "Game", "", A::Press, "support2"},
        {SDLK_SPACE, 0, "Game", "", A::Press, "pause"},
        {SDLK_SPACE, 0, "Game", "Pause", A::Press, "Pause.continue"},
        {SDLK_RETURN, 0, "Game", "", A::Press, "card.ok"},
        {SDLK_KP_ENTER, 0, "Game", "", A::Press, "card.ok"},
        // Nothing reaches the top bar under an overlay or away from a mission.
        {SDLK_1, 0, "Game", "Pause", A::None, ""},
        {SDLK_0, 0, "Game", "Complete", A::None, ""},
        {SDLK_SPACE, 0, "Game", "Fail", A::None, ""},
        {SDLK_RETURN, 0, "Game", "Pause", A::None, ""},
        {SDLK_1, 0, "Map", "", A::None, ""},
        {SDLK_SPACE, 0, "Title", "", A::None, ""},
        {SDLK_a, 0, "Game", "", A::None, ""},
        // Window and Back work everywhere.
        {SDLK_F11, 0, "Title", "", A::ToggleFullscreen, ""},
        {SDLK_RETURN, KMOD_LALT, "Game", "", A::ToggleFullscreen, ""},
        {SDLK_RETURN, KMOD_RALT, "Map", "Settings", A::ToggleFullscreen, ""},
        {SDLK_ESCAPE, 0, "Game", "", A::Back, ""},
        {SDLK_AC_BACK, 0, "Title", "More", A::Back, ""},
    };
    for (const auto& c : cases) {
        const KeyBinding b = KeyBinding::forKey(c.key, c.mod, c.screen, c.overlay);
        EXPECT_EQ(b.action, c.action) << SDL_GetKeyName(c.key) << " on " << c.screen << "/" << c.overlay;
        EXPECT_EQ(b.press, c.press) << SDL_GetKeyName(c.key) << " on " << c.screen << "/" << c.overlay;
    }
}
