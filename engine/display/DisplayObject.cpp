#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
namespace eng {
DisplayObject::~DisplayObject() = default;
Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}
void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) parent_->removeChild(this, dispose);
}
Matrix DisplayObject::transformationMatrix() const { return {}; }
Matrix DisplayObject::getTransformationMatrix(const DisplayObject*) const { return {}; }
Point DisplayObject::localToGlobal(Point p) const { return p; }
Point DisplayObject::globalToLocal(Point p) const { return p; }
Rect DisplayObject::bounds() const { return getBounds(parent_); }
double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }
void DisplayObject::setWidth(double) {}
void DisplayObject::setHeight(double) {}
DisplayObject* DisplayObject::hitTest(Point) { return nullptr; }
void DisplayObject::dispose() { removeAllEventListeners(); }
void DisplayObject::dispatchEvent(Event& e) { EventDispatcher::dispatchEvent(e); }
EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }
}  // namespace eng
