#pragma once
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

struct MixerLibrary;

// SDL_mixer, opened with the first mixer (MixerLibrary). If the library cannot be loaded, or no
// audio device can be opened it still loads nothing and plays nothing, and
// says so once in the log. Effects are decoded on a worker thread: loadSound returns at once
// (false only when the file cannot be opened), and an effect is ready by the time it is played.
class MixerAudio : public AudioBackend {
  public:
    // `library`: the soname of SDL_mixer (another one in tests).
    explicit MixerAudio(const char* library = nullptr);
    ~MixerAudio() override;
    bool ok() const { return ok_; }
    bool available() const override { return ok_; }

    bool loadSound(const std::string& name, const std::string& path) override;
    bool loadMusic(const std::string& name, const std::string& path) override;
    int playSound(const std::string& name, double volume) override;
    void stopChannel(int channel) override;
    bool isPlaying(int channel) const override;
    bool playMusic(const std::string& name, int loops, double volume) override;
    void stopMusic() override;
    void setMusicVolume(double volume) override;
    void setChannelFinished(std::function<void(int)> fn) override;
    void pump() override;

  private:
    static void onFinished(int channel);  // SDL_mixer's audio thread
    // Effects being decoded, in the order asked; registered in that order on the game thread.
    struct Decoding {
        std::string name, path;
        Mix_Chunk* chunk = nullptr;
        std::string error;
        bool started = false, done = false;
    };
    void decodeLoop();
    // Registers the decoded effects at the front of the queue; with `wait`, waits for all.
    void takeDecoded(bool wait);
    std::mutex decodeMutex_;
    std::condition_variable decodeDone_;
    std::deque<std::shared_ptr<Decoding>> decoding_;
    bool decoderRunning_ = false;
    std::thread decoder_;
    bool ok_ = false;
    const MixerLibrary* mix_ = nullptr;
    bool ownsAudioSubsystem_ = false;
    // Completions from the audio thread, delivered by pump(). Each channel counts the sounds
    // started on it and those whose end has been delivered (or that were stopped): it is free
    // only when the two are equal. SDL_mixer marks a channel idle (Mix_Playing 0) a moment before
    // it reports the end, so idleness alone would hand the channel to a new sound whose end the
    // old sound's late notice would then report.
    mutable std::mutex mutex_;
    std::vector<int> finishedQueue_;
    std::uint64_t started_[kChannels] = {};
    std::uint64_t settled_[kChannels] = {};
    std::map<std::string, Mix_Chunk*> sounds_;
    std::map<std::string, Mix_Music*> music_;
    std::function<void(int)> finished_;
};

}  // namespace eng
