#include "engine/audio/RecordingAudio.h"

namespace eng {
bool RecordingAudio::loadSound(const std::string&, const std::string&) { return true; }
bool RecordingAudio::loadMusic(const std::string&, const std::string&) { return true; }
int RecordingAudio::playSound(const std::string&, double) { return -1; }
void RecordingAudio::stopChannel(int) {}
bool RecordingAudio::isPlaying(int) const { return false; }
bool RecordingAudio::playMusic(const std::string&, int, double) { return true; }
void RecordingAudio::stopMusic() {}
void RecordingAudio::setMusicVolume(double v) { musicVolume_ = v; }
void RecordingAudio::setChannelFinished(std::function<void(int)> fn) { finished_ = std::move(fn); }
void RecordingAudio::pump() {}
void RecordingAudio::advance(std::int64_t ms) { now_ += ms; }
std::vector<std::string> RecordingAudio::soundsPlayed() const { return {}; }
int RecordingAudio::playingCount() const { return 0; }
}  // namespace eng
