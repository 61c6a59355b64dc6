#include "engine/core/SdlThreads.h"

#include <SDL.h>

#include <mutex>

namespace eng {

void prepareSdlForThreads() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Any feature query fills the whole set (and the vector alignment beside it).
        (void)SDL_HasSSE2();
        (void)SDL_SIMDGetAlignment();
        // A conversion that changes format, outputs and rate chooses the converters and builds
        // the resampler's table, as the first decoded sound would.
        SDL_AudioCVT cvt;
        (void)SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
        if (SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100))
            SDL_FreeAudioStream(s);
    });
}

}  // namespace eng
