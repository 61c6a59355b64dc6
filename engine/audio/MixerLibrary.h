#pragma once
#include <SDL_mixer.h>

#include <string>

namespace eng {

// The SDL_mixer functions the engine calls: MixerLibrary::get()->OpenAudio(...). On the desktop
// the library is opened on first use (the game starts without it, and a headless run never loads
// it); where it is linked in (Android, the browser) the table holds the linked functions.
#define SC_MIXER_FUNCTIONS(X)                                                                  \
    X(Init, Mix_Init) X(Quit, Mix_Quit) X(OpenAudio, Mix_OpenAudio)                            \
    X(CloseAudio, Mix_CloseAudio) X(QuerySpec, Mix_QuerySpec)                                  \
    X(AllocateChannels, Mix_AllocateChannels) X(ChannelFinished, Mix_ChannelFinished)          \
    X(LoadWAV_RW, Mix_LoadWAV_RW) X(LoadMUS_RW, Mix_LoadMUS_RW) X(FreeChunk, Mix_FreeChunk)    \
    X(FreeMusic, Mix_FreeMusic) X(Volume, Mix_Volume) X(PlayChannel, Mix_PlayChannel)          \
    X(HaltChannel, Mix_HaltChannel) X(Playing, Mix_Playing) X(PlayMusic, Mix_PlayMusic)        \
    X(HaltMusic, Mix_HaltMusic) X(VolumeMusic, Mix_VolumeMusic)

struct MixerLibrary {
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
    // The table, or null when the library cannot be loaded: `error` then says why, naming it.
    // `soname` names another library to load in its place (tests).
    static const MixerLibrary* get(std::string* error = nullptr, const char* soname = kSoname);

#define SC_MIXER_MEMBER(member, function) decltype(&::function) member = nullptr;
    SC_MIXER_FUNCTIONS(SC_MIXER_MEMBER)
#undef SC_MIXER_MEMBER
};

}  // namespace eng
