#pragma once
#include "Dsp.h"

namespace sfx {

// Loudness as the ear meets it in a short effect: the loudest 50 ms window's RMS, in dBFS.
double loudestWindowDb(const Buf& b, double windowSeconds = 0.05);
double peakDb(const Buf& b);
// Scales to `targetDb` (loudest window) with a soft limiter that keeps peaks under `ceiling`.
void normalise(Buf& b, double targetDb, double ceiling);

}  // namespace sfx
