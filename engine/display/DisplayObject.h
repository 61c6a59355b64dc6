#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/ChangeClock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/Geom.h"

namespace eng {

class DisplayObjectContainer;
class Stage;
class RenderSupport;

// One of the numbers that place an object in its parent (x, y, pivot, scale, rotation). It reads
// as a plain double; every write marks its object's place as changed, so that a stage transform
// kept from before is taken again. It cannot be copied on its own: `double v = o.x;`.
class PlaceValue {
public:
    PlaceValue(const PlaceValue&) = delete;
    operator double() const { return v_; }
    PlaceValue& operator=(double v) {
        v_ = v;
        touch();
        return *this;
    }
    PlaceValue& operator=(const PlaceValue& o) { return *this = o.v_; }
    PlaceValue& operator+=(double d) {
        v_ += d;
        touch();
        return *this;
    }
    PlaceValue& operator-=(double d) {
        v_ -= d;
        touch();
        return *this;
    }
    PlaceValue& operator*=(double d) {
        v_ *= d;
        touch();
        return *this;
    }
    PlaceValue& operator/=(double d) {
        v_ /= d;
        touch();
        return *this;
    }
    PlaceValue& operator++() { return *this += 1; }
    PlaceValue& operator--() { return *this -= 1; }
    double operator++(int) {
        const double old = v_;
        *this += 1;
        return old;
    }
    double operator--(int) {
        const double old = v_;
        *this -= 1;
        return old;
    }

    // Place changes keep the time of the change clock, which every change of the picture
    // ticks: a transform taken at tick t stays right while no place on its way up is newer.
    static std::uint64_t now() { return ChangeClock::now(); }
    static std::uint64_t tick() { return ChangeClock::tick(); }

    // When an object's place last changed, and where else that is written down: a list of
    // objects can keep one number that says whether any of them moved, without a look at each.
    struct Stamp {
        std::uint64_t at;
        std::uint64_t* watch = nullptr;
        void note() {
            at = tick();
            if (watch) *watch = at;
        }
    };

private:
    friend class DisplayObject;
    PlaceValue(double v, Stamp* changedAt) : v_(v), changedAt_(changedAt) {}
    void touch() { changedAt_->note(); }
    double v_;
    Stamp* changedAt_;  // the owner's
};

// A node of the retained display tree. Position, rotation (radians), scale (negative mirrors),
// pivot (the local point that sits at x, y and about which the object turns and scales), alpha.
// Parents hold their children through shared_ptr; `parent()` is a plain back pointer.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

private:
    // When the place of this object in its parent last changed (a number below, or its parent).
    // Declared first: the numbers hold its address.
    PlaceValue::Stamp placeChangedAt_{PlaceValue::tick()};

public:
    PlaceValue x{0, &placeChangedAt_}, y{0, &placeChangedAt_};
    PlaceValue pivotX{0, &placeChangedAt_}, pivotY{0, &placeChangedAt_};
    PlaceValue scaleX{1, &placeChangedAt_}, scaleY{1, &placeChangedAt_};
    PlaceValue rotation{0, &placeChangedAt_};
    DrawnValue<double> alpha{1};
    DrawnValue<bool> visible{true};
    bool touchable = true;
    std::string name;
    bool useHandCursor = false;  // desktop: pointing-hand cursor while hovered

    DisplayObjectContainer* parent() const { return parent_; }
    // From now on every change of this object's place (a number above, or its parent) also
    // writes the change clock's tick to *watch (nullptr: nowhere). The watch must outlive it.
    void watchPlace(std::uint64_t* watch) { placeChangedAt_.watch = watch; }
    const std::uint64_t* placeWatch() const { return placeChangedAt_.watch; }
    Stage* stage() const;        // the stage this object is on, or nullptr
    DisplayObject* root() const; // the topmost ancestor
    void removeFromParent(bool dispose = false);

    // Local -> parent.
    Matrix transformationMatrix() const;
    // Local -> the coordinate space of targetSpace (nullptr: the top of the tree, i.e. the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Bounds in the space of targetSpace (nullptr: stage). Empty objects give a zero rect at
    // their position.
    virtual Rect getBounds(const DisplayObject* targetSpace) const = 0;
    Rect bounds() const;  // in the parent's space
    double width() const;
    double height() const;
    void setWidth(double w);   // scales to reach the width
    void setHeight(double h);

    // The object hit at a point in local coordinates, or nullptr. Invisible or untouchable
    // objects (and everything under an untouchable container) are never hit.
    virtual DisplayObject* hitTest(Point local);

    // Draws in local coordinates: the parent has already pushed this object's transform (the
    // display pushes nothing for the stage itself, which sits at the origin).
    virtual void render(RenderSupport& support, double parentAlpha) = 0;

    // Non-null for containers (cheaper than a dynamic_cast in the per-frame walks).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // The object as the stage, when it is the stage: the test that children make each time they
    // come and go, without a cast.
    virtual Stage* asStage() { return nullptr; }
    const DisplayObjectContainer* asContainer() const {
        return const_cast<DisplayObject*>(this)->asContainer();
    }
    // Desktop: whether the pointer should show a hand while over this object.
    virtual bool wantsHandCursor() const { return useHandCursor; }

    // Stops listening to everything. Subclasses release what they own, then call this.
    virtual void dispose();

    void dispatchEvent(Event& e) override;  // keeps the object alive while its listeners run

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    EventDispatcher* bubbleParent() const override;
    // The axis-aligned bounds, in targetSpace, of a rectangle given in local coordinates.
    Rect localRectIn(const Rect& local, const DisplayObject* targetSpace) const;

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) {
        parent_ = p;
        placeChangedAt_.note();
    }
    DisplayObjectContainer* parent_ = nullptr;
    // Where its parent last saw it in its list of children: only a hint for finding it there.
    mutable std::size_t childSlot_ = 0;
    // The transform to the top of the tree as last taken, and the tick it was taken at. It stays
    // right while neither this object's place nor any ancestor's changed since: the boxes of the
    // battle are tested many times a frame between two moves.
    mutable Matrix stageMatrix_;
    mutable std::uint64_t stageMatrixAt_ = 0;  // 0: never taken
    // sin/cos of the last rotation seen: most objects keep their angle from frame to frame.
    mutable double cachedRotation_ = 0, cachedSin_ = 0, cachedCos_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace eng
