#include "engine/animation/Tween.h"

#include "engine/display/ChangeClock.h"
#include "engine/display/DisplayObject.h"

namespace eng {

namespace {
// Tween time is a sum of frame steps (1/60 s is not exact in binary): without a tolerance a
// 1.6 s tween advanced 96 times by 1/60 s would end one step late, or a delayed tween would
// start one step early and read its start value before the tween it follows has finished.
constexpr double kEps = 1e-9;

double field(const DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X: return o.x;
        case Prop::Y: return o.y;
        case Prop::Rotation: return o.rotation;
        case Prop::ScaleX: return o.scaleX;
        case Prop::ScaleY: return o.scaleY;
        case Prop::Alpha: return o.alpha;
        case Prop::PivotX: return o.pivotX;
        case Prop::PivotY: return o.pivotY;
    }
    return o.x;
}

void setField(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::X: o.x = v; return;
        case Prop::Y: o.y = v; return;
        case Prop::Rotation: o.rotation = v; return;
        case Prop::ScaleX: o.scaleX = v; return;
        case Prop::ScaleY: o.scaleY = v; return;
        case Prop::Alpha: o.alpha = v; return;
        case Prop::PivotX: o.pivotX = v; return;
        case Prop::PivotY: o.pivotY = v; return;
    }
}
}  // namespace

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double time,
                                     Transition transition) {
    std::shared_ptr<Tween> t(new Tween());
    t->asTween_ = t.get();
    t->target_ = target;
    t->targetKey_ = target.get();
    t->hasTarget_ = target != nullptr;
    t->time_ = time > 0 ? time : 0;
    t->transition_ = transition;
    return t;
}

Tween& Tween::animate(Prop property, double endValue) {
    for (int i = 0; i < itemCount_; ++i) {
        if (items_[i].prop == property) {  // the same property twice: the last end value wins
            items_[i].end = endValue;
            return *this;
        }
    }
    if (itemCount_ < kProps) items_[itemCount_++] = {property, 0, endValue};
    return *this;
}

Tween& Tween::delay(double seconds) {
    // The delay counts as negative time before the tween proper.
    double d = seconds > 0 ? seconds : 0;
    if (!started_) current_ += delay_ - d;
    delay_ = d;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    hasUpdate_ = static_cast<bool>(onUpdate_);
    return *this;
}

bool Tween::isComplete() const { return done_; }

void Tween::restart() {
    current_ = -delay_;
    started_ = false;
    done_ = false;
}

void Tween::advanceTime(double seconds) {
    if (done_ || paused || !(seconds > 0)) return;
    if (hasTarget_ && target_.expired()) {
        auto self = shared_from_this();  // the callback may drop the last other reference
        done_ = true;  // the target is gone: end quietly
        if (removeFromOwner) removeFromOwner(this);
        return;
    }
    current_ += seconds;
    if (current_ <= kEps) return;  // still in the delay
    bool finished = current_ >= time_ - kEps;
    if (finished) current_ = time_;
    double ratio = finished || time_ <= 0 ? 1 : current_ / time_;
    // A step that runs a callback holds this tween and its target until it ends: the callback
    // may drop the last other reference to either. A plain step only writes numbers, and the
    // target, alive just above, stays so.
    std::shared_ptr<Tween> self;
    std::shared_ptr<DisplayObject> held;
    if (finished || hasUpdate_) {
        self = shared_from_this();
        held = target_.lock();
    }
    DisplayObject* target = hasTarget_ ? const_cast<DisplayObject*>(targetKey_) : nullptr;
    if (target) {
        if (!started_) {
            for (int i = 0; i < itemCount_; ++i) items_[i].start = field(*target, items_[i].prop);
        }
        double e = ease(transition_, ratio);
        for (int i = 0; i < itemCount_; ++i) {
            const Item& it = items_[i];
            setField(*target, it.prop, finished ? it.end : it.start + (it.end - it.start) * e);
        }
    }
    started_ = true;
    // A step past the delay changes what is drawn, through its target or its callback.
    ChangeClock::tick();
    if (hasUpdate_) {
        auto fn = onUpdate_;
        fn();
    }
    if (!finished || done_) return;
    done_ = true;
    // Leave the juggler first, so the callback may add this tween (or others) again.
    if (removeFromOwner) removeFromOwner(this);
    if (onComplete_) {
        auto fn = onComplete_;  // the callback may replace it
        fn();
    }
}

}  // namespace eng
