#include "DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace DesktopWindow {
namespace {
// How long a start waits for the window manager's frame before it places the window.
constexpr Uint64 kFrameWaitMs = 300;
}  // namespace

void apply(SDL_Window* w, const DesktopSettings& s, bool keepSize) {
    if (!w) return;
    if (!keepSize && s.w >= kMinW && s.h >= kMinH) SDL_SetWindowSize(w, s.w, s.h);
    if (s.x != DesktopSettings::kUnset && s.y != DesktopSettings::kUnset) {
        // A place on a monitor that is gone would hide the window: keep it on a display.
        SDL_Rect r{s.x, s.y, 1, 1};
        bool onDisplay = false;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_HasIntersection(&r, &b)) onDisplay = true;
        }
        if (onDisplay) {
            // The place is the picture's, inside the frame. A window manager tells the frame's
            // size a moment after the window opens; moved before that, the window would land a
            // title bar lower at every start.
            const Uint64 until = SDL_GetTicks64() + kFrameWaitMs;
            int top = 0, left = 0, bottom = 0, right = 0;
            while (SDL_GetTicks64() < until &&
                   (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0 ||
                    (top == 0 && left == 0))) {
                SDL_PumpEvents();
                SDL_Delay(10);
            }
            SDL_SetWindowPosition(w, s.x, s.y);
        }
    }
    if (s.fullscreen) toggleFullscreen(w);
}

DesktopSettings capture(SDL_Window* w, const DesktopSettings& windowed) {
    DesktopSettings s = windowed;
    if (!w) return s;
    s.fullscreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!s.fullscreen) {
        SDL_GetWindowPosition(w, &s.x, &s.y);
        SDL_GetWindowSize(w, &s.w, &s.h);
    }
    return s;
}

void toggleFullscreen(SDL_Window* w) {
    if (!w) return;
    const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::Log::write(std::string("Window: fullscreen could not be changed: ") + SDL_GetError());
}

DesktopSettings fitToDisplay(const DesktopSettings& s) {
    DesktopSettings out = s;
    int display = 0;
    if (s.x != DesktopSettings::kUnset && s.y != DesktopSettings::kUnset) {
        const SDL_Point p{s.x, s.y};
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&p, &b)) {
                display = i;
                break;
            }
        }
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return out;
    if (out.w > usable.w || out.h > usable.h) {
        eng::Log::write("Window: the kept size " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                        " is larger than the display's usable " + std::to_string(usable.w) + "x" +
                        std::to_string(usable.h) + "; the window opens at most that large");
        out.w = std::min(out.w, usable.w);
        out.h = std::min(out.h, usable.h);
    }
    return out;
}

void logFallback(int w, int h, int fallbackW, int fallbackH) {
    eng::Log::write("Window: no window of " + std::to_string(w) + "x" + std::to_string(h) +
                    " could be opened (" + SDL_GetError() + "); opening one of " +
                    std::to_string(fallbackW) + "x" + std::to_string(fallbackH));
}

}  // namespace DesktopWindow
