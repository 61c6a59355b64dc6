/*
 * Decides whether a touch belongs to an object by climbing from the touched object through its
 * parents, so a container also claims the touches that landed on its descendants.
 */
#include "engine/events/Event.h"

#include "engine/display/DisplayObjectContainer.h"

namespace eng {

bool Touch::isTouching(const DisplayObject* obj) const {
    if (!obj || !target) return false;
    for (const DisplayObject* o = target; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

const Touch* TouchEvent::getTouch(const DisplayObject* obj, const TouchPhase* phase) const {
    for (const Touch& t : touches) {
        if (phase && t.phase != *phase) continue;
        if (t.isTouching(obj)) return &t;
    }
    return nullptr;
}

}  // namespace eng
