/*
 * Turns pointer input into touch events on display objects, and passing time into an ENTER_FRAME
 * broadcast. A press is hit-tested once and its target captured under the touch id; moves and the
 * release then go to that object wherever the pointer is. Hover works only while no touch is held,
 * and remembers its object weakly so that it can be told when the pointer leaves.
 */
#include "engine/display/Stage.h"

namespace eng {

namespace {
bool wantsHand(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (o->wantsHandCursor()) return true;
    return false;
}
constexpr int kTapId = -1;
}  // namespace

Stage::Stage(int width, int height, std::uint32_t c)
    : stageWidth(width), stageHeight(height), color(c) {}

void Stage::advanceTime(double seconds) {
    Event e(Event::ENTER_FRAME);
    e.passedTime = seconds;
    broadcastEvent(e);
}

DisplayObject* Stage::hitTest(Point global) {
    if (!visible || !touchable) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(global);
    // A point that no child takes belongs to the stage, so a press there still has a target.
    return hit ? hit : this;
}

void Stage::dispatchTouch(DisplayObject* target, const Touch& t) {
    if (!target) return;
    TouchEvent e;
    e.touches.push_back(t);
    target->dispatchEvent(e);
}

void Stage::touchBegan(int id, double x, double y) {
    // A press ends the hover: the hovered object hears that the pointer is no longer its own.
    if (auto old = hoverTarget_.lock()) {
        // Cleared before the dispatch, so a listener that calls back into the stage finds no hover
        // left.
        hoverTarget_.reset();
        Touch gone{id, TouchPhase::Hover, x, y, x, y, nullptr};
        dispatchTouch(old.get(), gone);
    }
    DisplayObject* target = hitTest({x, y});
    Touch t{id, TouchPhase::Began, x, y, x, y, target};
    touches_[id] = t;
    // Children are always owned by their parents; the stage itself is found by t.target.
    if (target && target != this) captured_[id] = target->weak_from_this();
    else captured_.erase(id);
    dispatchTouch(target, t);
}

void Stage::touchMoved(int id, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // a move without a press: nothing owns it
    Touch& t = it->second;
    // The old position is saved first: a press at x 10 moved to 14 reports previous 10 and current
    // 14.
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.phase = TouchPhase::Moved;
    // Listeners get a copy, since one of them may end this touch and erase the entry t refers to.
    Touch copy = t;
    DisplayObject* target = nullptr;
    std::shared_ptr<DisplayObject> keep;
    auto c = captured_.find(id);
    if (c != captured_.end()) {
        // The lock keeps the target alive through the dispatch; if it is already gone, the move
        // reaches nobody.
        keep = c->second.lock();
        target = keep.get();
    } else if (t.target == this) {
        target = this;
    }
    dispatchTouch(target, copy);
}

void Stage::touchEnded(int id, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch t = it->second;
    // Erased before the dispatch, so listeners of the release already find this touch over.
    touches_.erase(it);
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.phase = TouchPhase::Ended;
    DisplayObject* target = nullptr;
    std::shared_ptr<DisplayObject> keep;
    auto c = captured_.find(id);
    if (c != captured_.end()) {
        keep = c->second.lock();
        target = keep.get();
        captured_.erase(c);
    } else if (t.target == this) {
        target = this;
    }
    dispatchTouch(target, t);
}

void Stage::hover(double x, double y) {
    if (!touches_.empty()) return;  // a button is down: the captured touch speaks for the pointer
    DisplayObject* target = hitTest({x, y});
    auto old = hoverTarget_.lock();
    Touch t{0, TouchPhase::Hover, x, y, x, y, target};
    if (old && old.get() != target) {
        Touch gone = t;
        dispatchTouch(old.get(), gone);  // its target is the new object, not the old one
    }
    // The stage is not remembered, so going from empty space onto a child sends no leaving event.
    hoverTarget_ = (target && target != this) ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
    handCursor_ = wantsHand(target);
    dispatchTouch(target, t);
}

void Stage::hoverLeft() {
    handCursor_ = false;
    auto old = hoverTarget_.lock();
    hoverTarget_.reset();
    if (!old) return;
    Touch gone{0, TouchPhase::Hover, -1, -1, -1, -1, nullptr};
    dispatchTouch(old.get(), gone);
}

void Stage::tap(double x, double y) {
    touchBegan(kTapId, x, y);
    touchEnded(kTapId, x, y);
}

}  // namespace eng
