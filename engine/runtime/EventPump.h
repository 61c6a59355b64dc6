#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

struct SDL_Cursor;

namespace eng {

class Display;
class Runtime;

// Reads SDL's events and turns them into stage input and runtime lifecycle. The mouse is touch
// 0 (hover while no button is down), fingers are touches 1, 2, ... All positions are mapped from
// the window into design pixels.
//
// Going to the background and coming back are caught in an event filter, because the OS may
// give no more time after them. SDL 2.26.5 on Android sends them on the game thread, from inside
// its event pump (SDL_PollEvent), where the game's handlers must not run in the middle of SDL's
// own work; other platforms may send them from another thread. So the filter only records the
// transition and raises a flag, and the game loop's next pump() runs the runtime's handlers
// (pause, cover, music) on the game thread, before its next frame.
class EventPump {
  public:
    EventPump(Display& display, Runtime* runtime);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Runs the lifecycle transitions caught by the filter, then handles every waiting event.
    // False once the application was asked to quit.
    bool pump();
    // Runs the caught lifecycle transitions in the order they came (pump() calls it first).
    void runLifecycle();
    bool lifecyclePending() const { return lifecyclePending_.load(); }
    // One event (pump() calls it; tests feed synthetic events).
    bool handle(const SDL_Event& e);

    std::function<void()> onDeviceReset;  // textures must be recreated
    std::function<void()> onBack;         // the Back key (Escape on the desktop)
    // Every other key pressed (not its auto-repeat), with the modifiers held.
    std::function<void(SDL_Keycode key, Uint16 mod)> onKey;
    bool quitRequested() const { return quit_; }

  private:
    static int filter(void* self, SDL_Event* e);
    void updateCursor();
    int touchId(SDL_FingerID finger, bool create);
    Display& display_;
    Runtime* runtime_;
    // Filled by the filter on SDL's thread, emptied by runLifecycle() on the game thread.
    std::mutex lifecycleMutex_;
    std::vector<Uint32> lifecycle_;
    std::atomic<bool> lifecyclePending_{false};
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    bool quit_ = false;
    bool handCursor_ = false;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_EventFilter previousFilter_ = nullptr;
    void* previousData_ = nullptr;
};

}  // namespace eng
