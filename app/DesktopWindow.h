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

// The kept settings with the size made to fit the usable area of the display the window opens
// on (the one that holds the kept place, else the first): a size kept on a larger monitor, or
// written by hand, never asks for a window no display can show. Unchanged when no display tells
// its area.
DesktopSettings fitToDisplay(const DesktopSettings& s);

void logFallback(int w, int h, int fallbackW, int fallbackH);
// Opens the window through make(w, h) at the wanted size; when that gives no window, logs one
// line and opens it at the fallback size instead. *fellBack says which it was.
template <class Make>
auto openWithFallback(Make make, int w, int h, int fallbackW, int fallbackH, bool* fellBack)
    -> decltype(make(w, h)) {
    auto display = make(w, h);
    *fellBack = false;
    if (display->ok() || (w == fallbackW && h == fallbackH)) return display;
    logFallback(w, h, fallbackW, fallbackH);
    *fellBack = true;
    display.reset();  // the failed window is gone before the next one opens
    return make(fallbackW, fallbackH);
}
}  // namespace DesktopWindow
