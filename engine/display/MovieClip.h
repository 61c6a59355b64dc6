#pragma once
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"

namespace eng {

// A frame animation: an Image that shows one of its frames, advanced by a Juggler.
// Every frame lasts 1 / fps unless setFrameDuration gave it its own duration.
// A clip that does not loop stops on its last frame and dispatches COMPLETE once.
class MovieClip : public Image, public IAnimatable {
public:
    MovieClip(std::vector<TexturePtr> frames, double fps = 12);
    // Frames shared with other clips (a sequence the assets keep): they are read, never changed.
    MovieClip(std::shared_ptr<const std::vector<TexturePtr>> frames, double fps = 12);

    bool loops() const { return loop_; }
    void setLoop(bool loop);
    void play();
    void pause();
    void stop();  // pause and show frame 0
    bool isPlaying() const { return playing_; }
    bool isComplete() const;  // not looping and on the last frame with its time spent

    int numFrames() const { return count_; }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame);  // clamps; restarts that frame's time
    double fps() const { return fps_; }
    void setFps(double fps);          // resets every frame's duration to 1 / fps
    void setFrameDuration(int frame, double seconds);
    double frameDuration(int frame) const;
    double totalTime() const { return total_; }

    void advanceTime(double seconds) override;

    // Told once, by the first step or frame set that shows a watched frame or a later one.
    class FrameWatch {
    public:
        virtual void frameReached(MovieClip& clip) = 0;

    protected:
        ~FrameWatch() = default;
    };
    // One watch at a time; a watch of a frame already reached is told at once, nullptr ends it.
    // The watch must end it before it goes.
    void watchFrame(int frame, FrameWatch* watch);

protected:
    std::uint32_t advanceAfterRest(double seconds, std::uint64_t missed,
                                   std::uint32_t most) override;
    void catchUp(std::uint64_t steps, double seconds) override;

private:
    void step(double seconds);
    // The steps a juggler may leave it out of, from now; notes the time it will have spent then.
    std::uint32_t restSteps(double seconds, std::uint32_t most);
    void sumDurations();
    void noteCurrentDuration();
    void frameShown();  // tells the watch when its frame is reached
    // The step that leaves the current frame: kept out of the step that stays in it, which is
    // most of them.
    void advanceFrames(double seconds);
    // A frame's time: 1 / fps until one frame is given its own.
    double duration(int frame) const {
        return durations_.empty() ? frameTimeAtFps_ : durations_[static_cast<size_t>(frame)];
    }
    // What every step reads comes first, beside the juggler's own numbers of the entry: most
    // steps of most clips touch nothing else.
    bool playing_ = true;
    bool completeSent_ = false;
    bool loop_ = true;
    int current_ = 0;
    double frameTime_ = 0;  // time spent in the current frame
    // The last rest a juggler was told of: its steps, and the frame's time at its end.
    std::uint32_t restSteps_ = 0;
    double restTime_ = 0;
    double currentDuration_ = 0;  // duration(current_), kept beside the clip's other numbers
    double total_ = 0;  // the sum of the frames' times, in their order, kept as they change
    double fps_;
    double frameTimeAtFps_ = 0;  // 1 / fps_
    std::shared_ptr<const std::vector<TexturePtr>> frames_;  // never null
    int count_ = 0;  // frames_->size(), which never changes
    int watchFrom_ = 0;
    FrameWatch* watch_ = nullptr;
    // Every frame's time, once one frame was given its own; empty while all last 1 / fps (a
    // clip's step then reads nothing beyond the clip itself).
    std::vector<double> durations_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace eng
