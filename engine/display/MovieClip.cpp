#include "engine/display/MovieClip.h"
namespace eng {
MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames[0]), frames_(std::move(frames)), fps_(fps) {
    durations_.assign(frames_.size(), fps > 0 ? 1.0 / fps : 0);
}
void MovieClip::play() { playing_ = true; }
void MovieClip::pause() { playing_ = false; }
void MovieClip::stop() { playing_ = false; current_ = 0; }
bool MovieClip::isComplete() const { return false; }
void MovieClip::setCurrentFrame(int f) { current_ = f; }
void MovieClip::setFps(double f) { fps_ = f; }
void MovieClip::setFrameDuration(int, double) {}
double MovieClip::frameDuration(int) const { return 0; }
double MovieClip::totalTime() const { return 0; }
void MovieClip::advanceTime(double) {}
}  // namespace eng
