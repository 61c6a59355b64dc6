#include "engine/animation/Juggler.h"

#include <algorithm>

#include "engine/core/Prefetch.h"
#include "engine/display/DisplayObject.h"

namespace eng {

namespace {
// Turns ahead of the walk that an entry is asked for; its turn reads its first two cache lines at
// most (a clip's step, a tween's).
constexpr std::size_t kAhead = 4;
}  // namespace

// Removal nulls the slot; the slots are closed up once they are a quarter of the list.

Juggler::~Juggler() {
    for (const auto& o : objects_)
        if (o) --o->jugglers_;
}

void Juggler::add(const std::shared_ptr<IAnimatable>& obj) {
    if (!obj || obj.get() == this || contains(obj.get())) return;
    if (auto* t = obj->asTween_) {
        if (t->isComplete()) t->restart();
        std::weak_ptr<Juggler*> token = self_;
        t->removeFromOwner = [token](Tween* tw) {
            if (auto j = token.lock()) (*j)->remove(tw);
        };
    }
    obj->jugglerSlot_ = objects_.size();
    objects_.push_back(obj);
    held(obj.get());
}

void Juggler::held(IAnimatable* obj) {
    ++obj->jugglers_;
    if (const Tween* t = obj->asTween_) ++tweensByTarget_[t->target()];
}

void Juggler::released(IAnimatable* obj) {
    --obj->jugglers_;
    if (const Tween* t = obj->asTween_) {
        auto it = tweensByTarget_.find(t->target());
        if (it != tweensByTarget_.end() && --it->second == 0) tweensByTarget_.erase(it);
    }
}

void Juggler::remove(const IAnimatable* obj) {
    // One that no juggler holds (a unit's still picture, never animated) is in none: no search
    // of the whole list for it.
    if (!obj || obj->jugglers_ == 0) return;
    const size_t i = find(obj);
    if (i == kNone) return;
    // The slot is emptied, not closed up: closing it would move every later entry, and an
    // effect ending mid-list would move most of them. The next walk closes them all.
    drop(i);
    if (!advancing_ && holes_ * 2 > objects_.size()) compact();
}

std::size_t Juggler::find(const IAnimatable* obj) const {
    const size_t n = objects_.size();
    if (n == 0) return kNone;
    // An entry is in the list once at most. Added at the end and closed up on as others leave,
    // it lies at or before the place last noted for it; past it only if it was noted by another
    // juggler that holds it too.
    const size_t hint = std::min(obj->jugglerSlot_, n - 1);
    for (size_t i = hint + 1; i-- > 0;)
        if (objects_[i].get() == obj) return i;
    for (size_t i = hint + 1; i < n; ++i)
        if (objects_[i].get() == obj) return i;
    return kNone;
}

bool Juggler::contains(const IAnimatable* obj) const {
    // An entry that no juggler holds is in none; one that is held lies near its noted place.
    return obj && obj->jugglers_ > 0 && find(obj) != kNone;
}

void Juggler::removeTweens(const DisplayObject* target) {
    if (!target || !tweensByTarget_.count(target)) return;
    for (size_t i = objects_.size(); i > 0; --i) {
        if (i > objects_.size()) continue;  // a tween's removal may have closed the list up
        const Tween* t = objects_[i - 1] ? objects_[i - 1]->asTween_ : nullptr;
        if (t && t->target() == target) remove(t);
    }
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return target && tweensByTarget_.count(target) > 0;
}

void Juggler::purge() {
    if (advancing_) {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]) drop(i);
    } else {
        for (const auto& o : objects_)
            if (o) released(o.get());
        objects_.clear();
        holes_ = 0;
    }
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

Tween& Juggler::tween(const std::shared_ptr<DisplayObject>& target, double time,
                      Transition transition) {
    auto t = Tween::create(target, time, transition);
    add(t);
    return *t;  // alive: this juggler holds it
}

void Juggler::delayCall(double seconds, std::function<void()> fn) {
    auto t = Tween::create(nullptr, seconds);
    t->onComplete(std::move(fn));
    add(t);
}

void Juggler::pauseAll() {
    for (auto& o : objects_)
        if (o && o->asTween_) o->asTween_->paused = true;
}

void Juggler::resumeAll() {
    for (auto& o : objects_)
        if (o && o->asTween_) o->asTween_->paused = false;
}

void Juggler::compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    holes_ = 0;
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    ++advancing_;
    // Entries added during the walk lie past n and wait for the next call.
    const size_t n = objects_.size();
    // No share of each entry is taken for its turn: an entry removed while it runs is kept
    // alive by the walk instead (see drop).
    Walk w;
    w.outer = walk_;
    walk_ = &w;
    for (size_t i = 0; i < n && i < objects_.size(); ++i) {
        if (i + kAhead < objects_.size()) prefetchTwoLines(objects_[i + kAhead].get());
        IAnimatable* obj = objects_[i].get();
        if (!obj) continue;
        w.running = obj;
        obj->jugglerSlot_ = i;  // its memory is being touched for the call anyway
        obj->advanceTime(seconds);
        w.running = nullptr;
        w.kept.reset();  // an entry that removed itself dies here, as its turn ends
    }
    walk_ = w.outer;
    // Empty slots are closed up once they are a quarter of the list: a battle's effects end every
    // frame, and closing up after each walk moved most of the list every frame. A walk passes an
    // empty slot at the cost of reading it.
    if (--advancing_ == 0 && holes_ * 4 > objects_.size()) compact();
}

void Juggler::drop(std::size_t i) {
    released(objects_[i].get());
    for (Walk* w = walk_; w; w = w->outer) {
        if (w->running == objects_[i].get()) {
            w->kept = std::move(objects_[i]);
            break;
        }
    }
    objects_[i] = nullptr;
    ++holes_;
}

}  // namespace eng
