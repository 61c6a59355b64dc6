#include "screens/ScrBase.h"

#include "core/GV.h"
#include "core/Game.h"

void ScrBase::activation() {
    if (GV::game) GV::game->addChildAt(sharedAs<ScrBase>(), 0);
}

void ScrBase::free() {
    removeFromParent(true);
}
