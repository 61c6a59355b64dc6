#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// A headless backend that plays nothing and records everything, so tests can check exactly
// what the game asked for. Sounds last `duration` ms of advance() time (default 500), then
// their channel completes.
class RecordingAudio : public AudioBackend {
  public:
    enum class Kind { Sound, Stop, Music, MusicStop, MusicVolume };
    struct Record {
        Kind kind;
        std::string name;  // sound or track
        int channel = -1;  // sound channel, -1 for music
        double volume = 0;
        int loops = 0;
        std::int64_t at = 0;  // recorder time (ms of advance())
    };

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

    void setDuration(const std::string& sound, std::int64_t ms) { durations_[sound] = ms; }
    void advance(std::int64_t ms);  // time passes; finished channels are reported at pump()
    // Sounds are known without files (any name loads unless refuseLoad has it).
    void refuseLoad(const std::string& name) { refused_.push_back(name); }

    const std::vector<Record>& records() const { return records_; }
    std::vector<std::string> soundsPlayed() const;
    int playingCount() const;
    std::string currentMusic() const { return music_; }
    double musicVolume() const { return musicVolume_; }
    bool musicPlaying() const { return !music_.empty(); }
    void clearRecords() { records_.clear(); }

  private:
    struct Chan {
        std::string name;
        std::int64_t endsAt = 0;
        bool busy = false;
    };
    Chan chans_[kChannels];
    std::vector<int> finishedQueue_;
    std::map<std::string, std::int64_t> durations_;
    std::map<std::string, bool> known_;
    std::vector<std::string> refused_;
    std::vector<Record> records_;
    std::function<void(int)> finished_;
    std::int64_t now_ = 0;
    std::string music_;
    double musicVolume_ = 0;
};

}  // namespace eng
