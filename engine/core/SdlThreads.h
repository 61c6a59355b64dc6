#pragma once

namespace eng {

// SDL works some of its shared state out on first use and guards none of it: the processor's
// features (which every vector path asks for) and the audio converters chosen from them. A
// thread that asks while another is still writing them can read a half-filled feature set: no
// converter is chosen for it, and a sound decoded on that thread fails ("Unrecognized audio
// format"). Worked out here once, on the calling thread; call it before starting a thread that
// uses SDL.
void prepareSdlForThreads();

}  // namespace eng
