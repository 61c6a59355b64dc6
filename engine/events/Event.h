#pragma once
#include <string>
#include <vector>

namespace eng {

class EventDispatcher;
class DisplayObject;

struct Event {
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    EventDispatcher* target = nullptr;         // where the event was dispatched first
    EventDispatcher* currentTarget = nullptr;  // whose listener runs now
    double passedTime = 0;                     // ENTER_FRAME: seconds since the last frame
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    double globalX = 0, globalY = 0;           // stage (design) coordinates
    double previousGlobalX = 0, previousGlobalY = 0;
    DisplayObject* target = nullptr;           // the object hit when the touch began (or hovered)
    bool isTouching(const DisplayObject* obj) const;  // target is obj or inside obj
};

struct TouchEvent : Event {
    TouchEvent() : Event(Event::TOUCH, true) {}
    std::vector<Touch> touches;
    // The first touch whose target is `obj` or a descendant of it, in the given phase if one is given.
    const Touch* getTouch(const DisplayObject* obj, const TouchPhase* phase = nullptr) const;
    const Touch* getTouch(const DisplayObject* obj, TouchPhase phase) const { return getTouch(obj, &phase); }
};

}  // namespace eng
