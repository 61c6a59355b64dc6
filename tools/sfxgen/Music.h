#pragma once
#include <vector>

#include "Dsp.h"

namespace sfx {

// A looping track, stereo at kRate: an exact whole number of bars, rendered with every tail
// (notes and reverb) wrapped round to its start, so that it repeats without a seam.
struct Stereo {
    Buf left, right;
};

Stereo battleMarch();  // mus_1
Stereo menuTheme();    // mus_2

}  // namespace sfx
