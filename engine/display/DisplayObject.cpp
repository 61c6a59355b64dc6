#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace eng {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return root()->asStage(); }

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (rotation == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        if (rotation != cachedRotation_) {
            cachedRotation_ = rotation;
            cachedSin_ = std::sin(rotation);
            cachedCos_ = std::cos(rotation);
        }
        double cs = cachedCos_, sn = cachedSin_;
        m.a = scaleX * cs;
        m.b = scaleX * sn;
        m.c = -scaleY * sn;
        m.d = scaleY * cs;
    }
    // The pivot is the local point that lands on (x, y).
    m.tx = x - pivotX * m.a - pivotY * m.c;
    m.ty = y - pivotX * m.b - pivotY * m.d;
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix{};
    if (targetSpace == parent_) return transformationMatrix();
    if (!targetSpace) {
        // The kept one, if no place on the way up changed since it was taken.
        if (stageMatrixAt_ != 0) {
            const DisplayObject* o = this;
            while (o && o->placeChangedAt_.at <= stageMatrixAt_) o = o->parent_;
            if (!o) return stageMatrix_;
        }
        // Taken as always, from this object up, so that it is the same product bit for bit.
        Matrix m = transformationMatrix();
        for (const DisplayObject* p = parent_; p; p = p->parent_)
            m = Matrix::concat(m, p->transformationMatrix());
        stageMatrix_ = m;
        stageMatrixAt_ = PlaceValue::now();
        return m;
    }
    // Climb to the target if it is an ancestor, else to the top and back down into the target.
    Matrix m = transformationMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        if (p == targetSpace) return m;
        m = Matrix::concat(m, p->transformationMatrix());
    }
    if (!targetSpace) return m;
    return Matrix::concat(m, targetSpace->getTransformationMatrix(nullptr).inverted());
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

Rect DisplayObject::bounds() const { return getBounds(parent_); }
double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(double w) {
    double current = width();
    if (current == 0) {
        Log::write("DisplayObject::setWidth: \"" + name + "\" has no width to scale");
        return;
    }
    scaleX *= w / current;
}

void DisplayObject::setHeight(double h) {
    double current = height();
    if (current == 0) {
        Log::write("DisplayObject::setHeight: \"" + name + "\" has no height to scale");
        return;
    }
    scaleY *= h / current;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

void DisplayObject::dispose() { removeAllEventListeners(); }

void DisplayObject::dispatchEvent(Event& e) {
    // Listeners may free this object or its ancestors: hold the whole path until the end, and
    // bubble along the path as it was when the event started.
    e.target = this;
    e.stopped = false;
    if ((!e.bubbles || !parent_) && !hasAnyListener()) return;  // nobody to run, nothing to hold
    DisplayObjectPtr self = weak_from_this().lock();
    if (!e.bubbles || !parent_) {
        invokeListeners(e);
        return;
    }
    std::vector<DisplayObject*> path;
    std::vector<DisplayObjectPtr> keep;
    for (DisplayObject* p = parent_; p; p = p->parent_) {
        path.push_back(p);
        keep.push_back(p->weak_from_this().lock());
    }
    invokeListeners(e);
    for (DisplayObject* p : path) {
        if (e.stopped) break;
        p->invokeListeners(e);
    }
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

Rect DisplayObject::localRectIn(const Rect& r, const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    Point p[4] = {m.transform({r.x, r.y}), m.transform({r.x + r.width, r.y}),
                  m.transform({r.x, r.y + r.height}), m.transform({r.x + r.width, r.y + r.height})};
    double l = p[0].x, rt = p[0].x, t = p[0].y, b = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        rt = std::max(rt, q.x);
        t = std::min(t, q.y);
        b = std::max(b, q.y);
    }
    return {l, t, rt - l, b - t};
}

}  // namespace eng
