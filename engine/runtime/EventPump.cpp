/*
 * Drains SDL's event queue once per pump() and forwards each event to the stage, the runtime, the
 * display or an optional callback. Background and foreground transitions take a different path:
 * the filter stores them under a mutex, and runLifecycle() later rebuilds each as a bare event and
 * feeds it to handle(), so both paths end in the same switch. Mouse and finger state persists
 * between calls, because a move or release is matched to the press that began it. The cursor is
 * updated last, once the stage has seen the input.
 */
#include "engine/runtime/EventPump.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/Runtime.h"

namespace eng {

// The filter already installed is saved before ours replaces it, so filter() can pass other events
// on to it and the destructor can put it back.
EventPump::EventPump(Display& display, Runtime* runtime) : display_(display), runtime_(runtime) {
    SDL_GetEventFilter(&previousFilter_, &previousData_);
    SDL_SetEventFilter(&EventPump::filter, this);
}

// SDL holds a raw pointer to this object as the filter's data, so the earlier filter is restored
// before the members go away.
EventPump::~EventPump() {
    SDL_SetEventFilter(previousFilter_, previousData_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

int EventPump::filter(void* self, SDL_Event* e) {
    auto* pump = static_cast<EventPump*>(self);
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            // Any thread: nothing of the game is touched here.
            std::lock_guard<std::mutex> lock(pump->lifecycleMutex_);
            pump->lifecycle_.push_back(e->type);
            // Raised while the lock is still held, after the push, so the flag and the list change
            // together.
            pump->lifecyclePending_.store(true);
            return 0;  // kept out of the queue, so it is run once, by runLifecycle()
        }
        default:
            return pump->previousFilter_ ? pump->previousFilter_(pump->previousData_, e) : 1;
    }
}

// Gives the touch number of a finger. An unknown finger gets the next number if create is set,
// otherwise -1.
int EventPump::touchId(SDL_FingerID finger, bool create) {
    const auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    const int id = nextFinger_++;
    fingers_[finger] = id;
    return id;
}

// Returns false from the quit event onwards, for later events too, since quit_ is never cleared
// here.
bool EventPump::handle(const SDL_Event& e) {
    Stage& stage = display_.stage();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (runtime_) runtime_->notifyDeactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (runtime_) runtime_->notifyActivate();
            display_.invalidate();  // what the screen showed meanwhile is not ours
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            Log::write("Display: the render device was reset, recreating textures");
            if (onDeviceReset) onDeviceReset();
            display_.invalidate();
            break;
        case SDL_KEYDOWN:
            // A held key presses once: a repeat would tap the same button again and again.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) {
                // Back and Escape stop here even when onBack is empty; they never fall through to
                // onKey.
                if (onBack) onBack();
            } else if (onKey) {
                onKey(e.key.keysym.sym, e.key.keysym.mod);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A second press without a release between is dropped, so touch 0 begins once for each
            // end.
            if (!mouseDown_) {
                mouseDown_ = true;
                const Point p = display_.windowToStage(e.button.x, e.button.y);
                stage.touchBegan(0, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) {
                mouseDown_ = false;
                const Point p = display_.windowToStage(e.button.x, e.button.y);
                stage.touchEnded(0, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Point p = display_.windowToStage(e.motion.x, e.motion.y);
            if (mouseDown_) {
                stage.touchMoved(0, p.x, p.y);
            } else {
                stage.hover(p.x, p.y);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !mouseDown_) stage.hoverLeft();
            // The window's pixels are gone or no longer fit it: the picture is drawn again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                display_.invalidate();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            display_.windowSize(&ww, &wh);
            // SDL gives finger positions as fractions of the window, so they are scaled first: x =
            // 0.25 in a window 800 wide becomes 400 * 0.5 = 200.
            const Point p = display_.windowToStage(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) {
                stage.touchBegan(touchId(e.tfinger.fingerId, true), p.x, p.y);
            } else {
                const int id = touchId(e.tfinger.fingerId, false);
                if (id < 0) break;  // a finger that went down before we listened
                if (e.type == SDL_FINGERMOTION) {
                    stage.touchMoved(id, p.x, p.y);
                } else {
                    stage.touchEnded(id, p.x, p.y);
                    fingers_.erase(e.tfinger.fingerId);
                    // Numbering restarts only when no finger is down, so two live touches never
                    // share a number. With fingers 1 and 2 down, lifting 1 and adding another
                    // gives 3; after all lift, the next is 1.
                    if (fingers_.empty()) nextFinger_ = 1;
                }
            }
            break;
        }
        default:
            break;
    }
    return !quit_;
}

void EventPump::runLifecycle() {
    if (!lifecyclePending_.load()) return;
    std::vector<Uint32> caught;
    {
        std::lock_guard<std::mutex> lock(lifecycleMutex_);
        // The list is swapped out so the handlers run without the lock, and the filter can record
        // a new transition meanwhile. Clearing the flag under the same lock keeps it from wiping
        // out the signal of a later entry.
        caught.swap(lifecycle_);
        lifecyclePending_.store(false);
    }
    // Every transition in turn: a quick trip to the background still pauses the mission.
    for (Uint32 type : caught) {
        SDL_Event e{};
        e.type = type;
        handle(e);
    }
}

bool EventPump::pump() {
    runLifecycle();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // A transition caught while the queue was read runs now, before the next frame.
    runLifecycle();
    updateCursor();
    return !quit_;
}

void EventPump::updateCursor() {
    const bool want = display_.stage().handCursorWanted();
    // Without the video subsystem handCursor_ stays as it was, so the change is tried again on the
    // next pump.
    if (want == handCursor_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    handCursor_ = want;
    if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* c = want ? hand_ : arrow_;
    if (c) SDL_SetCursor(c);
}

}  // namespace eng
