#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSupport.h"

namespace eng {

namespace {

// ADDED_TO_STAGE / REMOVED_FROM_STAGE go to a whole subtree.
void broadcastTo(DisplayObject* obj, const char* type) {
    if (DisplayObjectContainer* c = obj->asContainer()) {
        Event e(type);
        c->broadcastEvent(e);
    } else if (obj->hasAnyListener() && obj->hasEventListener(type)) {
        // A leaf that hears nothing (most of them) needs no event made for it.
        Event e(type);
        obj->dispatchEvent(e);
    }
}

void collectReceivers(const DisplayObjectContainer* c, const std::string& type,
                      std::vector<DisplayObjectPtr>& out) {
    for (const DisplayObjectPtr& child : c->children()) {
        if (child->hasEventListener(type)) out.push_back(child);
        if (const DisplayObjectContainer* sub = child->asContainer())
            collectReceivers(sub, type, out);
    }
}

// Whether o or anything under it hears ENTER_FRAME: only then does moving it change who hears
// the frame broadcast.
bool subtreeListensToFrames(const DisplayObject* o) {
    if (o->listensToFrames()) return true;
    if (const DisplayObjectContainer* c = o->asContainer())
        for (const DisplayObjectPtr& child : c->children())
            if (subtreeListensToFrames(child.get())) return true;
    return false;
}

// A tree change: every broadcast's receivers may differ, and the frame broadcast's too when
// the moved subtree hears it.
void noteTreeChange(const DisplayObject* moved) {
    EventDispatcher::noteChange();
    if (subtreeListensToFrames(moved)) EventDispatcher::noteFrameChange();
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    noteChange();
    // Children may outlive us through other owners; they must not point back here.
    for (auto& c : children_) {
        if (!c) continue;
        if (subtreeListensToFrames(c.get())) noteFrameChange();
        c->setParent(nullptr);
    }
}

void DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    insertChild(child, 0, true);
}

void DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    insertChild(child, index, false);
}

void DisplayObjectContainer::insertChild(const DisplayObjectPtr& child, int index, bool append) {
    if (!child) {
        Log::write("addChild: null child ignored");
        return;
    }
    DisplayObjectContainer* sub = child->asContainer();
    if (child.get() == this || (sub && sub->contains(this))) {
        Log::write("addChild: an object cannot be added to itself or to one of its children");
        return;
    }
    if (child->parent_ == this) {
        // Already ours: only its place changes (appended: to the top).
        if (append) index = numChildren();
        setChildIndex(child.get(), std::clamp(index, 0, numChildren() - 1));
        return;
    }
    if (!append && (index < 0 || index > numChildren())) {
        Log::write("addChildAt: index " + std::to_string(index) + " out of range, clamped");
        index = std::clamp(index, 0, numChildren());
    }
    DisplayObjectPtr keep = child;
    if (child->parent_) child->parent_->removeChild(child.get());
    // Listeners of REMOVED may have changed us. Appending keeps the empty slots: the new child
    // goes after every other either way.
    size_t slot;
    if (append) {
        slot = children_.size();
        children_.push_back(keep);
    } else {
        index = std::min(index, numChildren());
        slot = static_cast<size_t>(index);
        children_.insert(children_.begin() + index, keep);
    }
    keep->setParent(this);
    keep->childSlot_ = slot;
    noteTreeChange(keep.get());
    keep->dispatchEventWith(Event::ADDED);
    if (keep->parent_ == this && stage()) broadcastTo(keep.get(), Event::ADDED_TO_STAGE);
}

void DisplayObjectContainer::closeUpSlots() const {
    size_t out = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]) continue;
        if (out != i) {
            children_[out] = std::move(children_[i]);
            children_[out]->childSlot_ = out;
        }
        ++out;
    }
    children_.resize(out);
    holes_ = 0;
}

std::ptrdiff_t DisplayObjectContainer::slotOf(const DisplayObject* child) const {
    if (!child || child->parent_ != this) return -1;
    const size_t n = children_.size();
    // The noted slot is exact while no slot was closed up or inserted before it; after that the
    // child lies near it.
    const size_t hint = n ? std::min(child->childSlot_, n - 1) : 0;
    for (size_t d = 0; d < n; ++d) {
        if (hint >= d && children_[hint - d].get() == child) return static_cast<std::ptrdiff_t>(hint - d);
        if (d && hint + d < n && children_[hint + d].get() == child)
            return static_cast<std::ptrdiff_t>(hint + d);
        if (hint < d && hint + d >= n) break;
    }
    return -1;
}

void DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const std::ptrdiff_t slot = slotOf(child);
    if (slot < 0) return;
    removeSlot(static_cast<size_t>(slot), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        Log::write("removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return removeSlot(static_cast<size_t>(index), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeSlot(size_t slot, bool dispose) {
    DisplayObjectPtr child = children_[slot];
    child->dispatchEventWith(Event::REMOVED);
    if (child->parent_ == this && stage()) broadcastTo(child.get(), Event::REMOVED_FROM_STAGE);
    // Listeners may have moved things; take the child out wherever it now is in our list
    // (a child is in it once at most: where it was, unless something moved it).
    std::ptrdiff_t at = slot < children_.size() && children_[slot] == child ? static_cast<std::ptrdiff_t>(slot)
                                                                          : slotOf(child.get());
    if (at >= 0) {
        if (static_cast<size_t>(at) + 1 == children_.size()) {
            children_.pop_back();
        } else {
            children_[static_cast<size_t>(at)] = nullptr;
            ++holes_;
            if (holes_ * 2 > children_.size()) closeUpSlots();
        }
        if (child->parent_ == this) child->setParent(nullptr);
        noteTreeChange(child.get());
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    for (size_t n = children_.size(); n > 0 && !children_.empty(); --n)
        removeChildAt(numChildren() - 1, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

DisplayObjectPtr DisplayObjectContainer::childPtr(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (const auto& c : children_)
        if (c && c->name == n) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    closeUp();
    return static_cast<int>(slotOf(child));
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) {
        Log::write("setChildIndex: not a child");
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == old) return;
    DisplayObjectPtr keep = children_[static_cast<size_t>(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    keep->childSlot_ = static_cast<size_t>(index);
    noteTreeChange(keep.get());
    ChangeClock::tick();  // drawn in another order
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    closeUp();
    if (children_.empty()) {
        Point p = getTransformationMatrix(targetSpace).transform({0, 0});
        return {p.x, p.y, 0, 0};
    }
    Rect r = children_[0]->getBounds(targetSpace);
    for (size_t i = 1; i < children_.size(); ++i) r = r.united(children_[i]->getBounds(targetSpace));
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[static_cast<size_t>(i)].get();
        if (!c->visible || !c->touchable) continue;
        Point p = c->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support, double parentAlpha) {
    double a = parentAlpha * alpha;
    // Index walk: a child's render never changes the tree, but stay robust if it does.
    for (size_t i = 0; i < children_.size(); ++i) {
        DisplayObject* c = children_[i].get();
        if (!c || !c->visible || c->alpha <= 0 || c->scaleX == 0 || c->scaleY == 0) continue;
        support.pushMatrix(c->transformationMatrix());
        c->render(support, a);
        support.popMatrix();
    }
}

void DisplayObjectContainer::dispose() {
    for (size_t i = children_.size(); i > 0; --i) {
        if (i <= children_.size() && children_[i - 1]) children_[i - 1]->dispose();
    }
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& e) {
    bool bubbles = e.bubbles;
    e.bubbles = false;
    // Receivers are fixed first: listeners that change the tree affect only later broadcasts.
    std::vector<DisplayObjectPtr> receivers;
    DisplayObjectPtr self = weak_from_this().lock();
    bool selfListens = hasEventListener(e.type);
    if (e.type == Event::ENTER_FRAME) {
        // Every frame: the receivers are found again only when a change that can alter them
        // happened (objects that hear no frames come and go all the time in a battle).
        if (!frameReceiversValid_ || frameReceiversAt_ != frameChangeCount()) {
            collectReceivers(this, e.type, receivers);
            frameReceivers_.assign(receivers.begin(), receivers.end());
            frameReceiversAt_ = frameChangeCount();
            frameReceiversValid_ = true;
        } else {
            receivers.reserve(frameReceivers_.size());
            for (const auto& w : frameReceivers_) receivers.push_back(w.lock());
        }
    } else {
        collectReceivers(this, e.type, receivers);
    }
    if (selfListens) dispatchEvent(e);
    for (auto& r : receivers)
        if (r) r->dispatchEvent(e);
    e.bubbles = bubbles;
}

}  // namespace eng
