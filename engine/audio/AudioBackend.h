#pragma once
#include <functional>
#include <string>

namespace eng {

// Sound output: 8 effect channels and one looping music channel. Volumes are 0..1.
// Channel completion is reported through the callback on the game thread, from pump().
class AudioBackend {
  public:
    static constexpr int kChannels = 8;
    virtual ~AudioBackend() = default;

    // False when there is no sound device: the backend has said so once and plays nothing.
    virtual bool available() const { return true; }
    virtual bool loadSound(const std::string& name, const std::string& path) = 0;
    virtual bool loadMusic(const std::string& name, const std::string& path) = 0;
    // Plays once from the start on a free channel: the channel number, or -1 when none is free or
    // the sound is unknown.
    virtual int playSound(const std::string& name, double volume) = 0;
    // Frees the channel at once; no completion is reported for a sound stopped this way.
    virtual void stopChannel(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Starts the track from its beginning, repeated `loops` times (-1: for ever).
    virtual bool playMusic(const std::string& name, int loops, double volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void setChannelFinished(std::function<void(int channel)> fn) = 0;
    virtual void pump() = 0;
};

}  // namespace eng
