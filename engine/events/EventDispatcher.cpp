/*
 * Stores listeners by event type and runs them for a dispatched event, first on the target and
 * then, if it bubbles, up the parent chain. Dispatch works on a copied list of shared entries,
 * while removal marks an entry before dropping it, and those two steps together let listeners
 * change the lists while running. Adding and removing also keep the frame listener count and the
 * change counters in step with the map.
 */
#include "engine/events/EventDispatcher.h"

namespace eng {

namespace {
bool isFrameType(const std::string& type) { return type == Event::ENTER_FRAME; }
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    // Shared ownership keeps a listener's function alive while it runs, even if it removes itself.
    auto e = std::make_shared<Entry>(Entry{nextListenerId(), std::move(fn), false});
    listeners_[type].push_back(e);
    noteChange();
    if (isFrameType(type)) {
        ++frameListeners_;
        noteFrameChange();
    }
    return e->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i]->id == id) {
            v[i]->removed = true;  // a running dispatch holds a snapshot; it skips this one
            v.erase(v.begin() + static_cast<long>(i));
            noteChange();
            if (isFrameType(type)) {
                --frameListeners_;
                noteFrameChange();
            }
            break;
        }
    }
    // No empty list stays in the map, so hasAnyListener() and the early return in
    // dispatchEventWith() can rely on the map being empty.
    if (v.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->removed = true;
    listeners_.erase(it);
    noteChange();
    if (isFrameType(type)) {
        frameListeners_ = 0;
        noteFrameChange();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, v] : listeners_)
        for (auto& e : v) e->removed = true;
    if (!listeners_.empty()) noteChange();
    if (frameListeners_ > 0) {
        frameListeners_ = 0;
        noteFrameChange();
    }
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (listeners_.empty()) return false;  // the common case in per-frame walks
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& e) {
    auto it = listeners_.find(e.type);
    if (it == listeners_.end() || it->second.empty()) return;
    // Snapshot: listeners added during this dispatch wait for the next one.
    auto snapshot = it->second;
    e.currentTarget = this;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        entry->fn(e);
    }
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.stopped = false;
    invokeListeners(e);
    if (!e.bubbles) return;
    // stopPropagation() is checked between objects only: the remaining listeners of the current
    // object still run. Each parent is asked for after the level below has finished.
    for (EventDispatcher* p = bubbleParent(); p && !e.stopped; p = p->bubbleParent()) {
        p->invokeListeners(e);
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    // Most objects hear nothing (a shot or a piece of debris leaving its layer): no event to make.
    if (!bubbles && listeners_.empty()) return;
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace eng
