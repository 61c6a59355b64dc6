#include "engine/audio/MixerAudio.h"

namespace eng {
MixerAudio::MixerAudio() {}
MixerAudio::~MixerAudio() = default;
bool MixerAudio::loadSound(const std::string&, const std::string&) { return false; }
bool MixerAudio::loadMusic(const std::string&, const std::string&) { return false; }
int MixerAudio::playSound(const std::string&, double) { return -1; }
void MixerAudio::stopChannel(int) {}
bool MixerAudio::isPlaying(int) const { return false; }
bool MixerAudio::playMusic(const std::string&, int, double) { return false; }
void MixerAudio::stopMusic() {}
void MixerAudio::setMusicVolume(double) {}
void MixerAudio::setChannelFinished(std::function<void(int)> fn) { finished_ = std::move(fn); }
void MixerAudio::pump() {}
void MixerAudio::onFinished(int) {}
}  // namespace eng
