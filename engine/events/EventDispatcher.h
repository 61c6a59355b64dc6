#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"

namespace eng {

using ListenerId = std::uint64_t;

// Listeners are kept per event type. Adding or removing listeners while an event is being
// dispatched is safe: a dispatch walks a snapshot, and a listener removed during it is skipped.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, Listener fn);
    void removeEventListener(const std::string& type, ListenerId id);
    void removeEventListeners(const std::string& type);  // every listener of that type
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    bool hasAnyListener() const { return !listeners_.empty(); }

    // Runs the listeners of `e.type`; if the event bubbles, then those of each bubbleParent().
    virtual void dispatchEvent(Event& e);
    void dispatchEventWith(const std::string& type, bool bubbles = false);

    // Counts every change that can alter who hears a broadcast: a listener added or removed
    // anywhere, a display object added, removed or moved. Equal counts: nothing changed.
    static std::uint64_t changeCount() { return changes_; }
    static void noteChange() { ++changes_; }
    // Counts only the changes that can alter who hears ENTER_FRAME: an object's first listener
    // of that type added or its last removed, or a display object with such a listener in its
    // subtree added, removed or moved. The rest of the tree changes every frame of a battle and is not counted.
    static std::uint64_t frameChangeCount() { return frameChanges_; }
    static void noteFrameChange() { ++frameChanges_; }
    // Whether this object has an ENTER_FRAME listener (kept as a count: no lookup by name).
    bool listensToFrames() const { return frameListeners_ > 0; }

protected:
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    void invokeListeners(Event& e);

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed = false;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
    int frameListeners_ = 0;  // live ENTER_FRAME listeners
    static inline std::uint64_t changes_ = 0;
    static inline std::uint64_t frameChanges_ = 0;
};

}  // namespace eng
