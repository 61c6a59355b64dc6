#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

struct SDL_Cursor;

namespace eng {

class Display;
class Runtime;

// Reads SDL's events and turns them into stage input and runtime lifecycle. The mouse is touch
// 0 (hover while no button is down), fingers are touches 1, 2, ... All positions are mapped from
// the window into design pixels.
//
// Going to the background and coming back are handled in an event filter, because the OS may
// give no more time after them: on a device the filter can run on another thread, so the game
// loop holds lifecycleMutex() while it runs a frame.
class EventPump {
  public:
    EventPump(Display& display, Runtime* runtime);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every waiting event. False once the application was asked to quit.
    bool pump();
    // One event (pump() calls it; tests feed synthetic events).
    bool handle(const SDL_Event& e);

    std::function<void()> onDeviceReset;  // textures must be recreated
    std::function<void()> onBack;         // the Back key (Escape on the desktop)
    std::recursive_mutex& lifecycleMutex() { return lifecycle_; }
    bool quitRequested() const { return quit_; }

  private:
    static int filter(void* self, SDL_Event* e);
    void updateCursor();
    int touchId(SDL_FingerID finger, bool create);
    Display& display_;
    Runtime* runtime_;
    std::recursive_mutex lifecycle_;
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
