#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Transitions.h"

namespace eng {

class DisplayObject;

enum class Prop { X, Y, Rotation, ScaleX, ScaleY, Alpha, PivotX, PivotY };

// Animates numeric properties of one display object over `time` seconds. The tween holds its
// target weakly: if the target is gone the tween simply ends (no callbacks). A tween made without
// a target is a pure wait: it runs its time and calls onComplete. Start values are
// read when the delay has passed, at the first advance that moves the tween.
// A tween leaves its juggler before onComplete runs, so the callback may add new tweens, free
// the target, or re-add this tween.
class Tween : public IAnimatable, public std::enable_shared_from_this<Tween> {
public:
    static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target, double time,
                                         Transition transition = Transition::Linear);

    Tween& animate(Prop property, double endValue);
    Tween& moveTo(double x, double y) { return animate(Prop::X, x).animate(Prop::Y, y); }
    Tween& fadeTo(double alpha) { return animate(Prop::Alpha, alpha); }
    Tween& delay(double seconds);
    Tween& onComplete(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);

    const DisplayObject* target() const { return targetKey_; }
    bool targetAlive() const { return !target_.expired(); }
    bool isComplete() const;
    double totalTime() const { return time_; }
    double currentTime() const { return current_; }  // includes the delay as negative time
    bool paused = false;

    void advanceTime(double seconds) override;
    // Back to the start of the delay; start values are read again. A juggler restarts a
    // completed tween that is added to it again (e.g. from its own onComplete).
    void restart();

private:
    Tween() = default;
    struct Item {
        Prop prop;
        double start = 0, end = 0;
    };
    // What a step reads comes first, together, and the items are kept in the tween itself: a
    // big battle steps hundreds of tweens a frame, each one costing what of it is fetched.
    bool hasTarget_ = false;
    bool started_ = false, done_ = false;
    bool hasUpdate_ = false;  // onUpdate_ holds a function
    unsigned char itemCount_ = 0;
    Transition transition_ = Transition::Linear;
    double time_ = 0, current_ = 0;
    const DisplayObject* targetKey_ = nullptr;
    std::weak_ptr<DisplayObject> target_;
    // One per property at most (a property animated again keeps its one item).
    static constexpr int kProps = 8;
    Item items_[kProps];
    double delay_ = 0;
    std::function<void()> onComplete_, onUpdate_;

public:
    // Set by the juggler that runs it.
    std::function<void(Tween*)> removeFromOwner;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace eng
