#include "core/ObjectController.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace {
// Turns ahead of the walk that a member is asked for; its turn starts with its first two cache
// lines (its kind, its slot, what it checks first).
constexpr int kAhead = 4;
}  // namespace

void ObjectController::add(std::shared_ptr<IGameObject> obj) {
    if (!obj) return;
    obj->listSlot_ = objects.size();
    ++obj->listEntries_;
    objects.push_back(std::move(obj));
    changed();
}

std::size_t ObjectController::find(const IGameObject* obj) const {
    const std::size_t n = objects.size();
    if (!obj || n == 0) return n;
    // The first identical entry. A member is almost always in the list once (it adds itself
    // in its init), at or before its noted place; one added more than once is looked for from
    // the front.
    std::size_t at = n;
    if (obj->listEntries_ == 1) {
        const std::size_t hint = std::min(obj->listSlot_, n - 1);
        for (std::size_t i = hint + 1; i-- > 0;)
            if (objects[i].get() == obj) {
                at = i;
                break;
            }
        if (at == n)
            for (std::size_t i = hint + 1; i < n; ++i)
                if (objects[i].get() == obj) {
                    at = i;
                    break;
                }
    } else if (obj->listEntries_ > 1) {
        for (std::size_t i = 0; i < n && at == n; ++i)
            if (objects[i].get() == obj) at = i;
    }
    return at;
}

void ObjectController::remove(const IGameObject* obj) {
    if (!obj) return;
    if (waitsHere(obj)) {
        takeWaiting(obj);  // it dies here unless someone else holds it, as any other leaver
        return;
    }
    const std::size_t at = find(obj);
    if (at != objects.size()) drop(objects.begin() + static_cast<std::ptrdiff_t>(at));
}

bool ObjectController::contains(const IGameObject* obj) const {
    return obj && (waitsHere(obj) || find(obj) != objects.size());
}

std::vector<std::shared_ptr<IGameObject>> ObjectController::members() const {
    std::vector<std::shared_ptr<IGameObject>> all;
    all.reserve(objects.size() + waiting_.size());
    for (const auto* list : {&objects, &waiting_})
        for (const auto& o : *list)
            if (o) all.push_back(o);
    return all;
}

void ObjectController::leaveOut(const IGameObject* obj) {
    if (!obj || obj->listWaiting_ || obj->listEntries_ != 1) return;
    const std::size_t at = find(obj);
    if (at == objects.size()) return;
    std::shared_ptr<IGameObject> o = objects[at];
    drop(objects.begin() + static_cast<std::ptrdiff_t>(at));  // as any other leaver, mid-walk too
    ++o->listEntries_;
    o->listWaiting_ = true;
    if (freeWaiting_.empty()) {
        o->listSlot_ = waiting_.size();
        waiting_.push_back(std::move(o));
    } else {
        o->listSlot_ = freeWaiting_.back();
        freeWaiting_.pop_back();
        waiting_[o->listSlot_] = std::move(o);
    }
}

void ObjectController::leaveOutUntil(const IGameObject* obj, int time) {
    leaveOut(obj);
    if (!obj || !waitsHere(obj)) return;
    due_.push_back({time, obj->listSlot_, obj});
    std::push_heap(due_.begin(), due_.end(), std::greater<Due>());
}

void ObjectController::wakeDue(int now) {
    while (!due_.empty() && due_.front().time < now) {
        const Due d = due_.front();
        std::pop_heap(due_.begin(), due_.end(), std::greater<Due>());
        due_.pop_back();
        if (d.slot < waiting_.size() && waiting_[d.slot].get() == d.obj) wake(d.obj);
    }
}

void ObjectController::wake(const IGameObject* obj) {
    if (!obj || !waitsHere(obj)) return;
    add(takeWaiting(obj));
}

std::shared_ptr<IGameObject> ObjectController::takeWaiting(const IGameObject* obj) {
    std::shared_ptr<IGameObject> o = std::move(waiting_[obj->listSlot_]);
    freeWaiting_.push_back(obj->listSlot_);
    if (freeWaiting_.size() == waiting_.size()) {
        waiting_.clear();
        freeWaiting_.clear();
    }
    o->listWaiting_ = false;
    --o->listEntries_;
    changed();
    return o;
}

void ObjectController::drop(std::vector<std::shared_ptr<IGameObject>>::iterator it) {
    // The running member of the only walk leaving by itself: its slot and the members above it
    // have had their turn, so nothing needs to move for the rest of the walk.
    --(*it)->listEntries_;
    changed();
    if (holesAllowed_ && walk_ && !walk_->outer && walk_->running == it->get() && !walk_->kept) {
        walk_->kept = std::move(*it);
        ++holes_;
        return;
    }
    // Any other removal closes the list up as it always did: the members below move down one
    // place each, and those the walk has not reached yet keep their turns as before. The empty
    // slots go first (they lie at or above the walk's place, so its place stays where it is).
    if (holes_) {
        const IGameObject* target = it->get();
        closeUp();
        it = std::find_if(objects.begin(), objects.end(),
                          [target](const std::shared_ptr<IGameObject>& o) { return o.get() == target; });
    }
    for (Walk* w = walk_; w; w = w->outer) {
        if (w->running == it->get() && !w->kept) {
            w->kept = std::move(*it);
            break;
        }
    }
    objects.erase(it);
}

void ObjectController::closeUp() {
    if (!holes_) return;
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    holes_ = 0;
    changed();
}

void ObjectController::clear() {
    closeUp();
    const bool holes = holesAllowed_;
    holesAllowed_ = false;  // every member leaves at once: nothing is left for the walk
    // The first member of the walked list while there is one, then the first of those left
    // out (a free() may bring one of them back).
    std::size_t from = 0;  // the places of those left out before it were empty when passed
    while (!objects.empty() || !waiting_.empty()) {
        // Hold the object while it frees itself: the list may drop the last reference.
        std::shared_ptr<IGameObject> first;
        if (!objects.empty()) {
            first = objects.front();
        } else {
            // Not empty, so one place holds a member (its last member leaving empties it); a
            // free() may have filled a place already passed, so the search goes round.
            if (from >= waiting_.size()) from = 0;
            while (!waiting_[from])
                if (++from == waiting_.size()) from = 0;
            first = waiting_[from];
        }
        first->free();
        const bool waits = waitsHere(first.get());
        if (waits || (!objects.empty() && objects.front() == first)) {
            // A broken free() would make this loop for ever: take it out ourselves.
            const IGameObject& broken = *first;
            eng::Log::write(std::string("ObjectController::clear: an object of type ") +
                            typeid(broken).name() + " did not leave its list in free(); removed");
            if (waits) takeWaiting(first.get());
            else drop(objects.begin());
        }
    }
    due_.clear();
    holesAllowed_ = holes;
}

void ObjectController::update() {
    // By index from the last to the first, re-reading the size: members may free themselves or
    // others and append new ones (appended ones wait for the next frame).
    // An update run from inside a member's update sees the list closed up, as it always has.
    if (walk_) closeUp();
    Walk w;
    w.outer = walk_;
    walk_ = &w;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(objects.size())) continue;
        if (i >= kAhead) eng::prefetchTwoLines(objects[static_cast<std::size_t>(i - kAhead)].get());
        IGameObject* o = objects[i].get();
        if (!o) continue;  // an empty slot: its member left during its own turn
        o->listSlot_ = static_cast<std::size_t>(i);
        w.running = o;
        o->update();
        w.running = nullptr;
        w.kept.reset();  // a member that left during its own turn dies here
    }
    walk_ = w.outer;
    if (!walk_) closeUp();
}
