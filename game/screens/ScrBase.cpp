/*
 * Supplies the default ways onto and off the display, and the lookup of buttons by name. Buttons
 * are held weakly, so naming one does not keep it alive.
 */
#include "screens/ScrBase.h"

#include "core/GV.h"
#include "core/Game.h"

void ScrBase::activation() {
    if (GV::game) GV::game->addChildAt(sharedAs<ScrBase>(), 0);
}

void ScrBase::free() {
    removeFromParent(true);
}

std::map<std::string, std::shared_ptr<eng::DisplayObject>> ScrBase::namedButtons() const {
    std::map<std::string, std::shared_ptr<eng::DisplayObject>> out;
    for (const auto& [name, weak] : buttons_) {
        auto b = weak.lock();
        if (!b) continue;
        bool shown = true;
        // Walks up from the button to the root, so one hidden or untouchable ancestor is enough to
        // leave it out.
        for (const eng::DisplayObject* o = b.get(); o && shown; o = o->parent())
            shown = o->visible && o->touchable;
        if (shown && b->stage()) out[name] = b;
    }
    return out;
}
