/*
 * Subscribes the buttons a derived screen lists in menuButtons and passes their taps to its
 * touch_btns.
 */
#include "screens/ScrMenuFull.h"

#include "screens/ScreenKit.h"

void ScrMenuFull::drawBackdrop() {
    _back = ScreenKit::cover(1);
    _back->color = 0x1b2016;
    _back->touchable = false;
    addChild(_back);
}

void ScrMenuFull::activation() {
    ScrBase::activation();
    for (const auto& b : menuButtons())
        handlers_.listen(b, [this](eng::Button* t) { touch_btns(t); });
}

void ScrMenuFull::deactivation() {
    handlers_.clear();
}

void ScrMenuFull::free() {
    // Virtual, so a derived screen's own cleanup, such as ScrIntro's timer, runs here too.
    deactivation();
    ScrBase::free();
}
