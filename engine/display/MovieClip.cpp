#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Frame times are sums of 1/60 s steps; without a little slack a 1/12 s frame would last six
// steps instead of five.
constexpr double kEps = 1e-9;
}  // namespace

MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : MovieClip(std::make_shared<const std::vector<TexturePtr>>(std::move(frames)), fps) {}

MovieClip::MovieClip(std::shared_ptr<const std::vector<TexturePtr>> frames, double fps)
    : Image(frames && !frames->empty() ? frames->front() : nullptr),
      fps_(fps),
      frames_(frames ? std::move(frames) : std::make_shared<const std::vector<TexturePtr>>()) {
    if (fps_ <= 0) {
        Log::write("MovieClip: frame rate " + std::to_string(fps) + " is not positive, using 12");
        fps_ = 12;
    }
    count_ = static_cast<int>(frames_->size());
    frameTimeAtFps_ = 1.0 / fps_;
    sumDurations();
    canRest_ = true;
}

void MovieClip::sumDurations() {
    double t = 0;
    for (int i = 0; i < count_; ++i) t += duration(i);
    total_ = t;
    noteCurrentDuration();
}

void MovieClip::noteCurrentDuration() {
    currentDuration_ = count_ == 0 ? 0 : duration(current_);
}

// Everything that changes what the next steps do first wakes the clip: a juggler that leaves it
// out of its walk gives it the time of the steps it missed before the change.

void MovieClip::setLoop(bool loop) {
    if (loop == loop_) return;
    wake();
    loop_ = loop;
}

void MovieClip::play() {
    if (playing_) return;
    wake();
    playing_ = true;
}

void MovieClip::pause() {
    if (!playing_) return;
    wake();
    playing_ = false;
}

void MovieClip::stop() {
    pause();
    setCurrentFrame(0);
}

// A clip resting between two frame changes is not complete, whatever of its missed time it has been
// given; one resting until told misses no time.
bool MovieClip::isComplete() const {
    if (loop_ || count_ == 0) return false;
    int last = numFrames() - 1;
    return current_ == last && frameTime_ + kEps >= duration(last);
}

void MovieClip::setCurrentFrame(int frame) {
    if (count_ == 0) return;
    wake();
    current_ = std::clamp(frame, 0, numFrames() - 1);
    frameTime_ = 0;
    completeSent_ = false;
    noteCurrentDuration();
    showKept((*frames_)[static_cast<size_t>(current_)]);
    frameShown();
}

void MovieClip::watchFrame(int frame, FrameWatch* watch) {
    watch_ = watch;
    watchFrom_ = frame;
    frameShown();
}

void MovieClip::frameShown() {
    if (!watch_ || current_ < watchFrom_) return;
    FrameWatch* w = watch_;
    watch_ = nullptr;
    w->frameReached(*this);
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) {
        Log::write("MovieClip::setFps: frame rate " + std::to_string(fps) + " ignored");
        return;
    }
    wake();
    fps_ = fps;
    frameTimeAtFps_ = 1.0 / fps;
    durations_.clear();
    sumDurations();
}

void MovieClip::setFrameDuration(int frame, double seconds) {
    if (frame < 0 || frame >= numFrames()) {
        Log::write("MovieClip::setFrameDuration: no frame " + std::to_string(frame));
        return;
    }
    wake();
    if (durations_.empty()) durations_.assign(static_cast<size_t>(count_), frameTimeAtFps_);
    durations_[static_cast<size_t>(frame)] = std::max(0.0, seconds);
    sumDurations();
}

double MovieClip::frameDuration(int frame) const {
    if (frame < 0 || frame >= numFrames()) return 0;
    return duration(frame);
}

void MovieClip::advanceTime(double seconds) {
    wake();  // stepped by someone other than the juggler it rests on
    step(seconds);
}

std::uint32_t MovieClip::advanceAfterRest(double seconds, std::uint64_t missed,
                                          std::uint32_t most) {
    // A rest that ran its whole length ends at the time its own count reached.
    if (missed && missed == restSteps_) frameTime_ = restTime_;
    else MovieClip::catchUp(missed, seconds);
    step(seconds);
    restSteps_ = most ? restSteps(seconds, most) : 0;
    return restSteps_;
}

void MovieClip::step(double seconds) {
    // Most steps stay within the current frame: a frame that lasts at all belongs to a clip
    // with frames and time, so nothing else of the clip needs to be read.
    if (playing_ && seconds > 0 && frameTime_ + seconds + kEps < currentDuration_) {
        frameTime_ += seconds;
        return;
    }
    if (!playing_ || count_ == 0 || !(seconds > 0)) return;
    advanceFrames(seconds);
}

[[gnu::noinline]] void MovieClip::advanceFrames(double seconds) {
    double total = totalTime();
    if (total <= 0) return;
    const int last = numFrames() - 1;
    const int before = current_;
    bool completed = false;
    frameTime_ += seconds;
    if (loop_ && frameTime_ > total) {  // a long stall: skip the whole rounds at once
        double clipTime = frameTime_;
        for (int i = 0; i < current_; ++i) clipTime += duration(i);
        frameTime_ = std::fmod(clipTime, total);
        current_ = 0;
    }
    while (true) {
        double d = duration(current_);
        if (frameTime_ + kEps < d) break;
        if (current_ < last) {
            frameTime_ -= d;
            ++current_;
        } else if (loop_) {
            frameTime_ -= d;
            current_ = 0;
        } else {
            frameTime_ = d;
            if (!completeSent_) completed = completeSent_ = true;
            break;
        }
    }
    frameTime_ = std::max(0.0, frameTime_);
    noteCurrentDuration();
    if (current_ != before) {
        showKept((*frames_)[static_cast<size_t>(current_)]);
        frameShown();
    }
    if (completed) dispatchEventWith(Event::COMPLETE);
}

std::uint32_t MovieClip::restSteps(double seconds, std::uint32_t most) {
    if (!(seconds > 0)) return 0;
    // A paused clip, or one without frames or time, changes nothing at any step.
    if (!playing_ || count_ == 0 || !(total_ > 0)) return kRestUntilTold;
    // One that ended on its last frame and told so only sets its time to that frame's again.
    if (!loop_ && completeSent_ && current_ == count_ - 1 && frameTime_ == currentDuration_)
        return kRestUntilTold;
    // The steps that stay within the frame, as step() tells them, one after another.
    std::uint32_t steps = 0;
    double t = frameTime_;
    for (; steps < most && t + seconds + kEps < currentDuration_; ++steps) t += seconds;
    restTime_ = t;
    return steps;
}

void MovieClip::catchUp(std::uint64_t steps, double seconds) {
    for (std::uint64_t i = 0; i < steps; ++i) frameTime_ += seconds;
}

}  // namespace eng
