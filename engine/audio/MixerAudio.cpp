#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#ifdef SC_LATE_LIBRARIES
#include <dlfcn.h>
#endif

#include <algorithm>
#include <system_error>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SdlThreads.h"

namespace eng {

namespace {
// SDL_mixer's completion callback has no user pointer: the one open mixer.
std::mutex gInstanceMutex;
MixerAudio* gInstance = nullptr;

int toMixVolume(double v) {
    if (!(v > 0)) return 0;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(v * MIX_MAX_VOLUME + 0.5));
}
}  // namespace

MixerAudio::MixerAudio(const char* library) {
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        if (gInstance) {
            Log::write("Audio: a second mixer was refused; this one plays nothing");
            return;
        }
    }
    // Before SDL's audio thread and the decoding thread use what SDL works out on first use.
    prepareSdlForThreads();
    std::string why;
    mix_ = MixerLibrary::get(&why, library ? library : MixerLibrary::kSoname);
    if (!mix_) {
        Log::write("Audio: no mixer, the game is silent: " + why);
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::write(std::string("Audio: no audio device, the game is silent: ") +
                       SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    if ((mix_->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::write(std::string("Audio: no OGG decoder: ") + Mix_GetError());
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write(std::string("Audio: no audio device, the game is silent: ") + Mix_GetError());
        mix_->Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    mix_->AllocateChannels(kChannels);
    int rate = 0, outputs = 0;
    Uint16 format = 0;
    mix_->QuerySpec(&rate, &format, &outputs);
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string from;
#ifdef SC_LATE_LIBRARIES
    // Which SDL_mixer the desktop found: the game's own (beside its SDL) or the system's.
    Dl_info where{};
    if (dladdr(reinterpret_cast<void*>(mix_->Init), &where) && where.dli_fname)
        from = std::string(" (SDL_mixer from ") + where.dli_fname + ")";
#endif
    Log::write("Audio: the mixer is open on the " + std::string(driver ? driver : "unknown") +
               " audio driver, " + std::to_string(rate) + " Hz, " + std::to_string(outputs) +
               " outputs" + from);
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        gInstance = this;
    }
    mix_->ChannelFinished(&MixerAudio::onFinished);
    ok_ = true;
}

MixerAudio::~MixerAudio() {
    if (!ok_) return;
    takeDecoded(true);
    if (decoder_.joinable()) decoder_.join();
    mix_->ChannelFinished(nullptr);
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        gInstance = nullptr;
    }
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& s : sounds_) mix_->FreeChunk(s.second);
    for (auto& m : music_) mix_->FreeMusic(m.second);
    mix_->CloseAudio();
    mix_->Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::onFinished(int channel) {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance || channel < 0 || channel >= kChannels) return;
    std::lock_guard<std::mutex> inner(gInstance->mutex_);
    // One notice per sound started: it waits in the queue, its channel taken, until pump().
    gInstance->finishedQueue_.push_back(channel);
}

bool MixerAudio::loadSound(const std::string& name, const std::string& path) {
    if (!ok_) return false;
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (!probe) {
        Log::write("Audio: cannot load the sound " + name + " from " + path + ": " +
                   SDL_GetError());
        return false;
    }
    SDL_RWclose(probe);
    std::unique_lock<std::mutex> lock(decodeMutex_);
    auto d = std::make_shared<Decoding>();
    d->name = name;
    d->path = path;
    decoding_.push_back(std::move(d));
    if (!decoderRunning_) {
        if (decoder_.joinable()) decoder_.join();  // it ended when its queue ran dry
        decoderRunning_ = true;
        try {
            decoder_ = std::thread([this] {
                decodeLoop();
                SDL_TLSCleanup();  // its SDL error text, left by a file that did not decode
            });
        } catch (const std::system_error&) {
            // No threads here (the browser): decoded on this thread, before the call returns.
            lock.unlock();
            decodeLoop();
        }
    }
    return true;
}

void MixerAudio::decodeLoop() {
    for (;;) {
        std::shared_ptr<Decoding> d;
        std::string path;
        {
            std::lock_guard<std::mutex> lock(decodeMutex_);
            for (const auto& e : decoding_)
                if (!e->started) {
                    d = e;
                    break;
                }
            if (!d) {
                decoderRunning_ = false;
                return;
            }
            d->started = true;
            path = d->path;
        }
        // Decoding to samples in the device's format touches no shared mixer state.
        Mix_Chunk* c = mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        const std::string error = c ? std::string() : std::string(Mix_GetError());
        {
            std::lock_guard<std::mutex> lock(decodeMutex_);
            d->chunk = c;
            d->error = error;
            d->done = true;
            d.reset();  // its last share may be the main thread's: dropped in turn, under the lock
        }
        decodeDone_.notify_all();
    }
}

void MixerAudio::takeDecoded(bool wait) {
    std::vector<std::shared_ptr<Decoding>> ready;
    {
        std::unique_lock<std::mutex> lock(decodeMutex_);
        if (wait)
            decodeDone_.wait(lock, [this] { return decoding_.empty() || decoding_.back()->done; });
        while (!decoding_.empty() && decoding_.front()->done) {
            ready.push_back(std::move(decoding_.front()));
            decoding_.pop_front();
        }
    }
    for (const auto& p : ready) {
        Decoding& d = *p;
        if (!d.chunk) {
            Log::write("Audio: cannot load the sound " + d.name + " from " + d.path + ": " +
                       d.error);
            continue;
        }
        auto it = sounds_.find(d.name);
        if (it != sounds_.end()) {
            mix_->HaltChannel(-1);  // a chunk must not be freed while it plays
            mix_->FreeChunk(it->second);
        }
        sounds_[d.name] = d.chunk;
    }
}

bool MixerAudio::loadMusic(const std::string& name, const std::string& path) {
    if (!ok_) return false;
    Mix_Music* m = mix_->LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!m) {
        Log::write("Audio: cannot load the track " + name + " from " + path + ": " +
                   Mix_GetError());
        return false;
    }
    auto it = music_.find(name);
    if (it != music_.end()) {
        mix_->HaltMusic();
        mix_->FreeMusic(it->second);
    }
    music_[name] = m;
    return true;
}

int MixerAudio::playSound(const std::string& name, double volume) {
    if (!ok_) return -1;
    {
        bool decoding;
        {
            std::lock_guard<std::mutex> lock(decodeMutex_);
            decoding = !decoding_.empty();
        }
        if (decoding) takeDecoded(true);  // the first effect of a session waits for the rest
    }
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        Log::once("unknown-sound:" + name, "Audio: no sound \"" + name + "\"");
        return -1;
    }
    // A channel is free once every sound started on it has been settled (its end delivered by
    // pump, or stopped); it is taken here, before the mixer starts the sound. mutex_ is never
    // held across a mixer call that takes the audio lock (the callback takes mutex_ under it).
    int channel = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < kChannels && channel < 0; ++i)
            if (started_[i] == settled_[i]) channel = i;
        if (channel < 0) return -1;
        ++started_[channel];
    }
    // The volume first, so the sound never starts at the channel's previous loudness.
    mix_->Volume(channel, toMixVolume(volume));
    if (mix_->PlayChannel(channel, it->second, 0) < 0) {
        Log::write("Audio: cannot play " + name + ": " + Mix_GetError());
        std::lock_guard<std::mutex> lock(mutex_);
        settled_[channel] = started_[channel];  // nothing started, nothing will be reported
        return -1;
    }
    return channel;
}

void MixerAudio::stopChannel(int channel) {
    if (!ok_ || channel < 0 || channel >= kChannels) return;
    // The halt takes the audio lock: once it returns, every end on this channel, the halt's own
    // included, is in the queue. The caller stopped it on purpose: none of them is reported.
    mix_->HaltChannel(channel);
    std::lock_guard<std::mutex> lock(mutex_);
    settled_[channel] = started_[channel];
    finishedQueue_.erase(std::remove(finishedQueue_.begin(), finishedQueue_.end(), channel),
                         finishedQueue_.end());
}

bool MixerAudio::isPlaying(int channel) const {
    if (!ok_ || channel < 0 || channel >= kChannels) return false;
    return mix_->Playing(channel) != 0;
}

bool MixerAudio::playMusic(const std::string& name, int loops, double volume) {
    if (!ok_) return false;
    const auto it = music_.find(name);
    if (it == music_.end()) {
        Log::once("unknown-music:" + name, "Audio: no track \"" + name + "\"");
        return false;
    }
    mix_->VolumeMusic(toMixVolume(volume));
    if (mix_->PlayMusic(it->second, loops) != 0) {
        Log::write("Audio: cannot play the track " + name + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudio::stopMusic() {
    if (ok_) mix_->HaltMusic();
}

void MixerAudio::setMusicVolume(double volume) {
    if (ok_) mix_->VolumeMusic(toMixVolume(volume));
}

void MixerAudio::setChannelFinished(std::function<void(int)> fn) {
    finished_ = std::move(fn);
}

void MixerAudio::pump() {
    if (!ok_) return;
    takeDecoded(false);
    // Setting the callback takes the audio lock, so a mixing pass that has just marked a channel
    // idle has also queued its end by now: every sound seen ended is delivered by this pump.
    mix_->ChannelFinished(&MixerAudio::onFinished);
    std::vector<int> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finishedQueue_);
        for (int ch : done)
            if (settled_[ch] < started_[ch]) ++settled_[ch];
    }
    for (int ch : done)
        if (finished_) finished_(ch);
}

}  // namespace eng
