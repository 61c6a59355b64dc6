#pragma once
#include "DesktopSettings.h"

struct SDL_Window;

// Puts the window where the player left it, and reads back where it is now.
namespace DesktopWindow {
// The smallest window size taken back from the settings.
constexpr int kMinW = 320, kMinH = 200;
// Size only when `keepSize` is false (an emulated screen sets its own size).
void apply(SDL_Window* w, const DesktopSettings& s, bool keepSize);
// The window's place; while fullscreen, the size and place it had before (from `windowed`).
DesktopSettings capture(SDL_Window* w, const DesktopSettings& windowed);
// F11 / Alt+Enter: fullscreen on the desktop's own resolution, or back to the window.
void toggleFullscreen(SDL_Window* w);
}  // namespace DesktopWindow
