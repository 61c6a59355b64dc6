#pragma once
// The design widths a phone can give the battlefield: the desktop's 760 px, a 16:9 screen's 888
// and a 19.5:9 screen's 1083 (the height is always 500). Tests of anything laid out by the
// width run at all three.
#include <string>

#include "support/Harness.h"

struct DesignWidth {
    int screenW, screenH;  // the device screen that gives it
    int width;             // the design width
};

inline const DesignWidth kDesignWidths[] = {{760, 500, 760}, {960, 540, 888}, {780, 360, 1083}};

inline Harness::Options optionsFor(const DesignWidth& w) {
    Harness::Options o;
    o.screenW = w.screenW;
    o.screenH = w.screenH;
    o.desktop = false;
    return o;
}
