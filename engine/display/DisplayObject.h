#pragma once
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Geom.h"

namespace eng {

class DisplayObjectContainer;
class Stage;
class RenderSupport;

// A node of the retained display tree. Position, rotation (radians), scale (negative mirrors),
// pivot (the local point that sits at x, y and about which the object turns and scales), alpha.
// Parents hold their children through shared_ptr; `parent()` is a plain back pointer.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0, y = 0;
    double pivotX = 0, pivotY = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    bool touchable = true;
    std::string name;
    bool useHandCursor = false;  // desktop: pointing-hand cursor while hovered

    DisplayObjectContainer* parent() const { return parent_; }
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
    DisplayObjectContainer* parent_ = nullptr;
    // sin/cos of the last rotation seen: most objects keep their angle from frame to frame.
    mutable double cachedRotation_ = 0, cachedSin_ = 0, cachedCos_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace eng
