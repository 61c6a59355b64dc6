#include "engine/display/DisplayObjectContainer.h"
namespace eng {
DisplayObjectContainer::~DisplayObjectContainer() = default;
void DisplayObjectContainer::addChild(const DisplayObjectPtr&) {}
void DisplayObjectContainer::addChildAt(const DisplayObjectPtr&, int) {}
void DisplayObjectContainer::removeChild(DisplayObject*, bool) {}
DisplayObjectPtr DisplayObjectContainer::removeChildAt(int, bool) { return nullptr; }
void DisplayObjectContainer::removeChildren(bool) {}
DisplayObject* DisplayObjectContainer::getChildAt(int) const { return nullptr; }
DisplayObjectPtr DisplayObjectContainer::childPtr(int) const { return nullptr; }
DisplayObject* DisplayObjectContainer::getChildByName(const std::string&) const { return nullptr; }
int DisplayObjectContainer::getChildIndex(const DisplayObject*) const { return -1; }
void DisplayObjectContainer::setChildIndex(DisplayObject*, int) {}
bool DisplayObjectContainer::contains(const DisplayObject* o) const { return o == this; }
Rect DisplayObjectContainer::getBounds(const DisplayObject*) const { return {}; }
DisplayObject* DisplayObjectContainer::hitTest(Point) { return nullptr; }
void DisplayObjectContainer::render(RenderSupport&, double) {}
void DisplayObjectContainer::dispose() { DisplayObject::dispose(); }
void DisplayObjectContainer::broadcastEvent(Event&) {}
}  // namespace eng
