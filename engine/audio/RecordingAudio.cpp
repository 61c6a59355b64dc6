/*
 * Imitates a mixer in memory on a hand-driven clock and records plays, stops and volume changes. A
 * sound goes from playSound to a busy channel, advance() queues the channel in finishedQueue_ once
 * its end time is reached, and pump() hands it to the callback. A channel that ran to its end can
 * be reused only after both calls, in that order.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::int64_t kDefaultDuration = 500;
}

bool RecordingAudio::loadSound(const std::string& name, const std::string&) {
    // Refusal acts at load time only: a name refused after it was loaded stays playable.
    if (std::find(refused_.begin(), refused_.end(), name) != refused_.end()) return false;
    known_[name] = true;
    return true;
}

// Sounds and tracks share known_, so a name loaded as either can be played as both.
bool RecordingAudio::loadMusic(const std::string& name, const std::string& path) {
    return loadSound(name, path);
}

int RecordingAudio::playSound(const std::string& name, double volume) {
    if (!known_.count(name)) return -1;
    // The lowest free channel wins. When all are taken the result is -1 and nothing is recorded.
    for (int ch = 0; ch < kChannels; ++ch) {
        Chan& c = chans_[ch];
        // As with the mixer, a finished channel is free only once its completion is delivered.
        const bool pending =
            std::find(finishedQueue_.begin(), finishedQueue_.end(), ch) != finishedQueue_.end();
        if (c.busy || pending) continue;
        const auto d = durations_.find(name);
        c.name = name;
        c.busy = true;
        // Started at 200 with no duration set, a sound ends at 700.
        c.endsAt = now_ + (d == durations_.end() ? kDefaultDuration : d->second);
        records_.push_back({Kind::Sound, name, ch, volume, 0, now_});
        return ch;
    }
    return -1;
}

void RecordingAudio::stopChannel(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    // As with the mixer, a sound that has ended but whose completion is not delivered yet is
    // stopped too: the channel is free at once and no completion is reported.
    finishedQueue_.erase(std::remove(finishedQueue_.begin(), finishedQueue_.end(), channel),
                         finishedQueue_.end());
    if (!chans_[channel].busy) return;
    chans_[channel].busy = false;
    records_.push_back({Kind::Stop, chans_[channel].name, channel, 0, 0, now_});
}

bool RecordingAudio::isPlaying(int channel) const {
    return channel >= 0 && channel < kChannels && chans_[channel].busy;
}

bool RecordingAudio::playMusic(const std::string& name, int loops, double volume) {
    if (!known_.count(name)) return false;
    music_ = name;
    musicVolume_ = volume;
    records_.push_back({Kind::Music, name, -1, volume, loops, now_});
    return true;
}

void RecordingAudio::stopMusic() {
    // Recorded before the name is cleared, and recorded with an empty name when no track is
    // playing.
    records_.push_back({Kind::MusicStop, music_, -1, 0, 0, now_});
    music_.clear();
}

void RecordingAudio::setMusicVolume(double volume) {
    musicVolume_ = volume;
    records_.push_back({Kind::MusicVolume, music_, -1, volume, 0, now_});
}

void RecordingAudio::setChannelFinished(std::function<void(int)> fn) {
    finished_ = std::move(fn);
}

void RecordingAudio::advance(std::int64_t ms) {
    if (ms > 0) now_ += ms;
    // In the order the sounds ended (then by channel).
    std::vector<int> ended;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (chans_[ch].busy && chans_[ch].endsAt <= now_) ended.push_back(ch);
    }
    // Channel 0 ending at 700 and channel 1 at 600 are queued as 1, 0.
    std::stable_sort(ended.begin(), ended.end(),
                     [this](int a, int b) { return chans_[a].endsAt < chans_[b].endsAt; });
    for (int ch : ended) {
        chans_[ch].busy = false;
        finishedQueue_.push_back(ch);
    }
}

void RecordingAudio::pump() {
    std::vector<int> done;
    // Emptied before the callbacks run, so a callback may start a new sound on a channel that has
    // just completed.
    done.swap(finishedQueue_);
    for (int ch : done) {
        if (finished_) finished_(ch);
    }
}

std::vector<std::string> RecordingAudio::soundsPlayed() const {
    std::vector<std::string> names;
    for (const Record& r : records_) {
        if (r.kind == Kind::Sound) names.push_back(r.name);
    }
    return names;
}

int RecordingAudio::playingCount() const {
    int n = 0;
    for (const Chan& c : chans_) n += c.busy ? 1 : 0;
    return n;
}

}  // namespace eng
