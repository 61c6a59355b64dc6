#include "engine/animation/Juggler.h"
#include "engine/display/DisplayObject.h"
namespace eng {
void Juggler::add(const std::shared_ptr<IAnimatable>& o) { objects_.push_back(o); }
void Juggler::remove(const IAnimatable*) {}
bool Juggler::contains(const IAnimatable*) const { return false; }
void Juggler::removeTweens(const DisplayObject*) {}
bool Juggler::containsTweens(const DisplayObject*) const { return false; }
void Juggler::purge() { objects_.clear(); }
std::size_t Juggler::size() const { return objects_.size(); }
Tween& Juggler::tween(const std::shared_ptr<DisplayObject>& target, double time, Transition tr) {
    auto t = Tween::create(target, time, tr);
    add(t);
    return *t;
}
void Juggler::delayCall(double, std::function<void()>) {}
void Juggler::pauseAll() {}
void Juggler::resumeAll() {}
void Juggler::advanceTime(double s) { elapsed_ += s; }
}  // namespace eng
