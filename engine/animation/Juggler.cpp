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

// Removal nulls the slot; the slots are closed up once they are half of the list.

Juggler::~Juggler() {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && restsAt(i)) endRest(i, steps_);
    for (const auto& o : objects_)
        if (o) --o->jugglers_;
}

void IAnimatable::wakeOnJuggler() { restingOn_->takeBack(this); }

void Juggler::add(const std::shared_ptr<IAnimatable>& obj) {
    if (!obj || obj.get() == this || contains(obj.get())) return;
    if (auto* t = obj->asTween_) {
        if (t->isComplete()) t->restart();
        std::weak_ptr<Juggler*> token = self_;
        t->removeFromOwner = [token](Tween* tw) {
            if (auto j = token.lock()) (*j)->remove(tw);
        };
    }
    // One that rests on another juggler is visited by both from now on: it is woken there.
    obj->wake();
    const std::size_t i = objects_.size();
    obj->jugglerSlot_ = i;
    objects_.push_back(obj);
    rest_.emplace_back();
    if (awake_.size() * 64 < objects_.size()) {
        awake_.push_back(0);
        owed_.push_back(0);
    }
    setAwake(i);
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
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && restsAt(i)) endRest(i, steps_);
        for (const auto& o : objects_)
            if (o) released(o.get());
        objects_.clear();
        rest_.clear();
        awake_.clear();
        owed_.clear();
        for (auto& a : alarms_) a.clear();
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
    // Every entry keeps its order, its bit and its rest; a resting entry's place is noted on it
    // (no walk visits it to note it) and its alarm follows it.
    std::vector<std::size_t> moved(objects_.size(), kNone);
    std::size_t k = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        const bool up = awake(i), owes = owed(i);
        clearAwake(i);
        clearOwed(i);
        if (up) setAwake(k);
        if (owes) setOwed(k);
        if (restsAt(k)) objects_[i]->jugglerSlot_ = k;
        rest_[k] = rest_[i];
        if (k != i) objects_[k] = std::move(objects_[i]);
        moved[i] = k++;
    }
    objects_.resize(k);
    rest_.resize(k);
    awake_.resize((k + 63) / 64);
    owed_.resize(awake_.size());
    for (auto& ring : alarms_) {
        std::size_t kept = 0;
        for (const Alarm& a : ring) {
            const std::size_t to = moved[a.slot];
            if (to == kNone || awake(to) || rest_[to].until != a.step) continue;
            ring[kept++] = {to, a.step};
        }
        ring.resize(kept);
    }
    holes_ = 0;
}

std::size_t Juggler::nextAwake(std::size_t from, std::size_t n) const {
    if (from >= n) return n;
    std::size_t w = from >> 6;
    std::uint64_t bits = awake_[w] & (~std::uint64_t{0} << (from & 63));
    const std::size_t words = (n + 63) / 64;
    while (!bits) {
        if (++w >= words) return n;
        bits = awake_[w];
    }
    return std::min(n, (w << 6) + static_cast<std::size_t>(__builtin_ctzll(bits)));
}

void Juggler::rest(std::size_t i, std::uint32_t steps) {
    IAnimatable* obj = objects_[i].get();
    clearAwake(i);
    obj->restingOn_ = this;
    ++resting_;
    Rest& r = rest_[i];
    r.since = steps_;
    if (steps == IAnimatable::kRestUntilTold) {
        r.until = kUntilTold;
    } else {
        r.until = steps_ + steps + 1;
        alarms_[r.until % kWheel].push_back({i, r.until});
    }
}

void Juggler::endRest(std::size_t i, std::uint64_t done) {
    IAnimatable* obj = objects_[i].get();
    const Rest& r = rest_[i];
    if (r.until != kUntilTold && done > r.since) obj->catchUp(done - r.since, restSeconds_);
    obj->restingOn_ = nullptr;
    clearOwed(i);
    setAwake(i);
    --resting_;
}

void Juggler::wakeAll(bool timedOnly) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && restsAt(i) && !(timedOnly && rest_[i].until == kUntilTold))
            endRest(i, stepsDoneAt(i));
}

void Juggler::takeBack(IAnimatable* obj) {
    const std::size_t i = find(obj);
    if (i == kNone || !restsAt(i)) {  // not resting here (never the case while the notes hold)
        obj->restingOn_ = nullptr;
        return;
    }
    endRest(i, stepsDoneAt(i));
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    const bool timed = seconds > 0;
    // A walk within a walk of this juggler: every entry is visited by it, and none rests again
    // until the outer walk ends.
    if (advancing_) {
        if (resting_) wakeAll(false);
        noRest_ = true;
    }
    if (timed) {
        // Those resting on steps of another length are given their time and visited again.
        if (resting_ && seconds != restSeconds_) wakeAll(true);
        restSeconds_ = seconds;
        ++steps_;
        // The entries due at this step are visited again; each is given its missed steps' time
        // at its visit (its owed bit).
        auto& ring = alarms_[steps_ % kWheel];
        for (const Alarm& a : ring) {
            if (a.slot >= objects_.size() || !objects_[a.slot] || awake(a.slot) ||
                rest_[a.slot].until != a.step)
                continue;  // woken, gone or resting anew since
            setAwake(a.slot);
            setOwed(a.slot);
        }
        ring.clear();
    }
    ++advancing_;
    // Entries added during the walk lie past n and wait for the next call.
    const size_t n = objects_.size();
    // No share of each entry is taken for its turn: an entry removed while it runs is kept
    // alive by the walk instead (see drop).
    Walk w;
    w.outer = walk_;
    w.outerAt = at_;
    w.outerTimed = timed_;
    walk_ = &w;
    timed_ = timed;
    // The entry some turns ahead is asked for at each turn, so that its memory is there at its own.
    std::size_t ahead = nextAwake(0, n);
    for (std::size_t k = 0; k < kAhead && ahead < n; ++k, ahead = nextAwake(ahead + 1, n))
        prefetchTwoLines(objects_[ahead].get());
    for (std::size_t i = nextAwake(0, n); i < n && i < objects_.size(); i = nextAwake(i + 1, n)) {
        if (ahead < n) {
            prefetchTwoLines(objects_[ahead].get());
            ahead = nextAwake(ahead + 1, n);
        }
        IAnimatable* obj = objects_[i].get();
        if (!obj) continue;
        at_ = i;
        w.running = obj;
        obj->jugglerSlot_ = i;  // its memory is being touched for the call anyway
        if (!obj->canRest_) {
            obj->advanceTime(seconds);
        } else {
            // Given the time of the steps it missed, stepped, and left out of the walk while its
            // steps would only count its time, if it still is here and in no other juggler.
            std::uint64_t missed = 0;
            if (owed(i)) {
                missed = steps_ - 1 - rest_[i].since;
                obj->restingOn_ = nullptr;
                clearOwed(i);
                --resting_;
            }
            const bool mayRest = timed && !noRest_ && obj->jugglers_ == 1;
            const std::uint32_t steps =
                obj->advanceAfterRest(seconds, missed, mayRest ? kWheel - 1 : 0);
            if (steps && !noRest_ && objects_[i].get() == obj && obj->jugglers_ == 1) rest(i, steps);
        }
        w.running = nullptr;
        w.kept.reset();  // an entry that removed itself dies here, as its turn ends
    }
    walk_ = w.outer;
    at_ = w.outerAt;
    timed_ = w.outerTimed;
    // Empty slots are closed up once they are half of the list: a battle's effects end every
    // frame, and closing up after each walk moved most of the list every frame. The walk passes
    // empty slots for nothing (their bits are clear), so they cost only memory, at most as much
    // as the live entries.
    if (--advancing_ == 0) {
        noRest_ = false;
        if (holes_ * 2 > objects_.size()) compact();
    }
}

void Juggler::drop(std::size_t i) {
    // One that leaves while resting is given the time it missed first: it lives on elsewhere.
    if (restsAt(i)) endRest(i, stepsDoneAt(i));
    clearAwake(i);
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
