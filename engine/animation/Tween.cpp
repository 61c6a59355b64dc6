#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"
namespace eng {
std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double time,
                                     Transition transition) {
    std::shared_ptr<Tween> t(new Tween());
    t->target_ = target;
    t->targetKey_ = target.get();
    t->time_ = time;
    t->transition_ = transition;
    return t;
}
Tween& Tween::animate(Prop p, double e) { items_.push_back({p, 0, e}); return *this; }
Tween& Tween::delay(double s) { delay_ = s; return *this; }
Tween& Tween::onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
Tween& Tween::onUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
bool Tween::isComplete() const { return done_; }
void Tween::advanceTime(double) {}
}  // namespace eng
