#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TestTextures.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "engine/display/MovieClip.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> v;
    for (int i = 0; i < n; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        v.push_back(testTexture(10 + i, 10, 5, 5, name));
    }
    return v;
}

// The frame shown after each of `steps` display frames of 1/60 s.
std::vector<int> run(MovieClip& clip, int steps) {
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
        clip.advanceTime(kFrame);
        out.push_back(clip.currentFrame());
    }
    return out;
}

TEST(MovieClip, TwelveFramesPerSecondShowEachFrameForFiveDisplayFrames) {
    MovieClip clip(frames(3), 12);
    EXPECT_EQ(run(clip, 16), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0}));
    EXPECT_EQ(clip.texture()->name, "f0");
}

TEST(MovieClip, PerFrameDurationHoldsThatFrame) {
    MovieClip clip(frames(3), 30);
    clip.setFrameDuration(0, 0.1);  // the first frame held 0.1 s
    EXPECT_DOUBLE_EQ(clip.totalTime(), 0.1 + 2.0 / 30);
    EXPECT_EQ(run(clip, 12), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 2, 2, 0, 0, 0}));
    clip.setFps(60);  // resets every duration
    for (int f = 0; f < 3; ++f) EXPECT_DOUBLE_EQ(clip.frameDuration(f), 1.0 / 60) << f;
    EXPECT_DOUBLE_EQ(clip.totalTime(), 3.0 / 60);
    clip.setFrameDuration(2, 0.5);  // the others keep the new rate's time
    EXPECT_DOUBLE_EQ(clip.frameDuration(1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 2.0 / 60 + 0.5);
}

// A clip whose frames all keep the rate's time and one given the same times frame by frame play
// alike, bit for bit, over uneven steps: at every rate, looping or not.
TEST(MovieClip, FramesGivenTheRatesTimePlayAsTheRateItself) {
    const struct {
        double fps;
        bool loop;
    } cases[] = {{12, true}, {12, false}, {24, true}, {7, false}, {60, true}};
    for (const auto& c : cases) {
        MovieClip plain(frames(5), c.fps), given(frames(5), c.fps);
        for (int f = 0; f < 5; ++f) given.setFrameDuration(f, 1.0 / c.fps);
        plain.setLoop(c.loop);
        given.setLoop(c.loop);
        EXPECT_EQ(plain.totalTime(), given.totalTime()) << c.fps;
        std::uint32_t seed = 7;
        for (int i = 0; i < 400; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double step = (seed >> 8) % 5 == 0 ? 0.37 : kFrame * ((seed >> 12) % 3);
            plain.advanceTime(step);
            given.advanceTime(step);
            ASSERT_EQ(plain.currentFrame(), given.currentFrame()) << c.fps << " step " << i;
            ASSERT_EQ(plain.isComplete(), given.isComplete()) << c.fps << " step " << i;
        }
    }
}

TEST(MovieClip, WithoutLoopStopsOnTheLastFrameAndCompletesOnce) {
    MovieClip clip(frames(3), 20);  // 3 display frames each
    clip.setLoop(false);
    int completes = 0;
    clip.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    std::vector<int> shown = run(clip, 8);
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_FALSE(clip.isComplete());
    EXPECT_EQ(completes, 0);
    run(clip, 1);  // 9 / 60 s: the last frame's time is spent
    EXPECT_TRUE(clip.isComplete());
    EXPECT_EQ(completes, 1);
    run(clip, 20);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.setCurrentFrame(0);  // a rewound clip may complete again
    EXPECT_FALSE(clip.isComplete());
    run(clip, 10);
    EXPECT_EQ(completes, 2);
}

TEST(MovieClip, LoopingClipNeverCompletes) {
    MovieClip clip(frames(2), 60);
    int completes = 0;
    clip.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    run(clip, 10);
    EXPECT_FALSE(clip.isComplete());
    EXPECT_EQ(completes, 0);
}

TEST(MovieClip, PauseStopAndPlay) {
    MovieClip clip(frames(4), 60);
    run(clip, 2);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.pause();
    run(clip, 3);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_FALSE(clip.isPlaying());
    clip.play();
    run(clip, 1);
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.stop();
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_FALSE(clip.isPlaying());
    clip.setCurrentFrame(99);  // clamped
    EXPECT_EQ(clip.currentFrame(), 3);
}

TEST(MovieClip, LongStallWrapsWithoutLosingThePhase) {
    MovieClip clip(frames(4), 10);  // 0.4 s per round
    clip.advanceTime(0.15);
    EXPECT_EQ(clip.currentFrame(), 1);
    clip.advanceTime(100 * 0.4 + 0.1);  // a hundred rounds and one more frame
    EXPECT_EQ(clip.currentFrame(), 2);
}

TEST(MovieClip, KeepsTheFirstFramePivotAndSurvivesNoFrames) {
    MovieClip clip(frames(2), 60);
    EXPECT_DOUBLE_EQ(clip.pivotX, 5);
    LogCapture log;
    MovieClip empty(std::vector<TexturePtr>{}, 0);
    empty.advanceTime(1);
    empty.setFrameDuration(0, 1);
    EXPECT_EQ(empty.numFrames(), 0);
    EXPECT_FALSE(empty.isComplete());
    EXPECT_TRUE(log.contains("frame rate"));
    EXPECT_TRUE(log.contains("no frame 0"));
}

TEST(MovieClip, CompleteHandlerMayTakeTheClipOffItsJuggler) {
    Juggler juggler;
    auto clip = std::make_shared<MovieClip>(frames(2), 60);
    clip->setLoop(false);
    MovieClip* raw = clip.get();
    raw->addEventListener(Event::COMPLETE, [&juggler, raw](Event&) { juggler.remove(raw); });
    juggler.add(clip);
    clip.reset();  // only the juggler holds it now
    for (int i = 0; i < 5; ++i) juggler.advanceTime(kFrame);
    EXPECT_EQ(juggler.size(), 0u);
}

}  // namespace

// Clips made of one shared sequence each keep their own place in it.
TEST(MovieClip, ClipsOfOneSharedSequencePlayOnTheirOwn) {
    const auto shared = std::make_shared<const std::vector<TexturePtr>>(frames(3));
    MovieClip first(shared, 20), second(shared, 20);  // 3 display frames each
    first.setLoop(false);
    EXPECT_EQ(run(first, 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(first.texture(), (*shared)[1]);
    EXPECT_EQ(second.currentFrame(), 0);
    EXPECT_EQ(second.texture(), (*shared)[0]);
    EXPECT_EQ(run(second, 1), (std::vector<int>{0}));
    run(first, 10);
    EXPECT_TRUE(first.isComplete());
    EXPECT_FALSE(second.isComplete());
    EXPECT_EQ(shared->size(), 3u);

    MovieClip none(std::shared_ptr<const std::vector<TexturePtr>>{}, 12);
    none.advanceTime(1);
    EXPECT_EQ(none.numFrames(), 0);
    EXPECT_FALSE(none.texture());
}

// Steps that are no time at all, or not a number, move no clip, whatever its frame's length.
TEST(MovieClip, StepsOfNoTimeMoveNothing) {
    const struct {
        double firstFrame;
        int afterOneTwelfth;  // a frame of no length is passed on the first step of time
    } cases[] = {{1.0 / 12, 1}, {0.0, 2}};
    for (const auto& c : cases) {
        MovieClip clip(frames(3), 12);
        clip.setFrameDuration(0, c.firstFrame);
        for (double step : {0.0, -1.0, std::nan("")}) clip.advanceTime(step);
        EXPECT_EQ(clip.currentFrame(), 0) << c.firstFrame;
        clip.advanceTime(1.0 / 12);
        EXPECT_EQ(clip.currentFrame(), c.afterOneTwelfth) << c.firstFrame;
    }
}

// A clip shows its frames from the sequence it keeps: playing takes no share of any frame, and
// what it reports (texture, bounds) is the frame shown, also after a texture set from outside.
TEST(MovieClip, ShowsItsKeptFramesWithoutTakingShares) {
    std::vector<TexturePtr> v = frames(3);
    const auto shared = std::make_shared<const std::vector<TexturePtr>>(v);
    v.clear();
    MovieClip clip(shared, 20);  // 3 display frames each
    std::vector<long> uses;
    for (const auto& t : *shared) uses.push_back(t.use_count());
    for (int step = 1; step <= 9; ++step) {
        clip.advanceTime(kFrame);
        const TexturePtr& shown = (*shared)[static_cast<size_t>(clip.currentFrame())];
        EXPECT_EQ(clip.texture(), shown) << step;
        EXPECT_DOUBLE_EQ(clip.getBounds(&clip).width, shown->width) << step;
        for (size_t i = 0; i < shared->size(); ++i)
            EXPECT_EQ((*shared)[i].use_count(), uses[i]) << step << " frame " << i;
    }
    const auto other = testTexture(40, 30, 0, 0, "other");
    clip.setTexture(other);
    EXPECT_EQ(clip.texture(), other);
    EXPECT_DOUBLE_EQ(clip.getBounds(&clip).width, 40);
    clip.setCurrentFrame(1);
    EXPECT_EQ(clip.texture(), (*shared)[1]);
}

namespace {
// Counts what a clip tells it, and the frame shown then.
struct Watch : MovieClip::FrameWatch {
    int told = 0, shownThen = -1, atStep = -1, step = 0;
    void frameReached(MovieClip& clip) override {
        ++told;
        shownThen = clip.currentFrame();
        atStep = step;
    }
};
}  // namespace

// A watch is told once, at the first step or frame set that shows its frame or a later one,
// whether the clip is stepped by hand or rests between frame changes on a juggler.
TEST(MovieClip, AWatchIsToldOnceWhenItsFrameIsShown) {
    const struct {
        const char* what;
        int frames;
        double fps;
        bool loop;
        int watched;
        double step;  // seconds per step
        int toldAt;   // steps, 0 = at once; -1 = never in 40 steps
        int shown;
    } cases[] = {
        {"third frame, three steps each", 4, 20, false, 2, kFrame, 6, 2},
        {"the last frame", 4, 20, false, 3, kFrame, 9, 3},
        {"a long step over it", 4, 20, false, 1, 0.12, 1, 2},
        {"a looping clip", 4, 60, true, 3, kFrame, 3, 3},
        {"the first frame: at once", 4, 20, false, 0, kFrame, 0, 0},
        {"past the end: never", 4, 20, false, 4, kFrame, -1, -1},
    };
    for (const auto& c : cases) {
        for (const bool onJuggler : {false, true}) {
            auto clip = std::make_shared<MovieClip>(frames(c.frames), c.fps);
            clip->setLoop(c.loop);
            Juggler juggler;
            if (onJuggler) juggler.add(clip);
            Watch w;
            clip->watchFrame(c.watched, &w);
            for (w.step = 1; w.step <= 40; ++w.step) {
                if (onJuggler) juggler.advanceTime(c.step);
                else clip->advanceTime(c.step);
            }
            const std::string where = std::string(c.what) + (onJuggler ? " (juggler)" : "");
            EXPECT_EQ(w.told, c.toldAt < 0 ? 0 : 1) << where;
            EXPECT_EQ(w.atStep, c.toldAt) << where;
            EXPECT_EQ(w.shownThen, c.shown) << where;
            clip->watchFrame(0, nullptr);
        }
    }
}

TEST(MovieClip, AWatchIsToldByAFrameSetAndNotOnceEnded) {
    MovieClip clip(frames(4), 20);
    Watch w;
    clip.watchFrame(2, &w);
    clip.setCurrentFrame(1);
    EXPECT_EQ(w.told, 0);
    clip.setCurrentFrame(3);
    EXPECT_EQ(w.told, 1);
    EXPECT_EQ(w.shownThen, 3);
    clip.setCurrentFrame(0);
    clip.setCurrentFrame(3);  // told once only
    EXPECT_EQ(w.told, 1);
    Watch ended;
    clip.setCurrentFrame(0);
    clip.watchFrame(2, &ended);
    clip.watchFrame(0, nullptr);
    const auto shown = run(clip, 20);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 2), shown.end());
    EXPECT_EQ(ended.told, 0);
}
