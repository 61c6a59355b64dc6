// A juggler leaves a clip out of its walk while its steps would only count its time, or until it
// is told something (paused, or ended on its last frame). Whatever is done to a clip and when, it
// must show the same frame at every step, and complete at the same steps, as a clip stepped at
// every one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestTextures.h"
#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> v;
    for (int i = 0; i < n; ++i) v.push_back(testTexture(8, 8, 1, 1, "r" + std::to_string(i)));
    return v;
}

// An entry that runs what it is given at its turn of the walk.
struct Caller : IAnimatable {
    std::vector<std::function<void()>> now;
    void advanceTime(double) override {
        auto run = std::move(now);
        now.clear();
        for (auto& f : run) f();
    }
};

struct Rng {
    std::uint32_t s;
    std::uint32_t next() { return s = s * 1664525u + 1013904223u; }
    int below(int n) { return static_cast<int>((next() >> 8) % static_cast<std::uint32_t>(n)); }
};

// One clip on the jugglers and its twin stepped by hand, told the same things at the same points.
struct Twin {
    std::shared_ptr<MovieClip> onClock, byHand;
    int completes[2] = {0, 0};
    bool onFirst = true, onSecond = false;
    bool pastLast = false;  // re-added: its turn comes after the last caller's
};

// What may be told to a clip: the same thing is done to both twins.
void tell(MovieClip& c, int what, int arg) {
    switch (what) {
        case 0: c.play(); break;
        case 1: c.pause(); break;
        case 2: c.stop(); break;
        case 3: c.setCurrentFrame(arg % (c.numFrames() + 1)); break;
        case 4: c.setFps(arg % 3 == 0 ? 5 : arg % 3 == 1 ? 12 : 24); break;
        case 5: c.setFrameDuration(arg % c.numFrames(), (arg % 4) / 20.0); break;
        case 6: c.setLoop(!c.loops()); break;
        case 7: c.play(); break;  // played more often than paused, so that most clips run
    }
}

}  // namespace

TEST(RestingClips, PlayAsIfSteppedAtEveryStep) {
    Juggler first, second;
    auto before = std::make_shared<Caller>();
    first.add(before);
    struct Kind {
        int frames;
        double fps;
        bool loop, paused;
    } kinds[] = {{4, 5, true, false},  {6, 12, true, false},  {5, 24, false, false},
                 {3, 60, true, false}, {7, 7, false, false},  {2, 12, true, true},
                 {1, 12, false, false}, {5, 1, true, false}, {8, 10, false, false}};
    std::vector<Twin> twins;
    for (int copy = 0; copy < 3; ++copy)
        for (const Kind& k : kinds) {
            Twin t;
            t.onClock = std::make_shared<MovieClip>(frames(k.frames), k.fps);
            t.byHand = std::make_shared<MovieClip>(frames(k.frames), k.fps);
            twins.push_back(t);
        }
    for (std::size_t i = 0; i < twins.size(); ++i) {
        Twin& t = twins[i];
        for (int side = 0; side < 2; ++side) {
            MovieClip& c = side ? *t.byHand : *t.onClock;
            const Kind& k = kinds[i % std::size(kinds)];
            c.setLoop(k.loop);
            if (k.paused) c.pause();
            int* count = &t.completes[side];
            c.addEventListener(Event::COMPLETE, [count](Event&) { ++*count; });
        }
        first.add(t.onClock);
    }
    auto after = std::make_shared<Caller>();
    first.add(after);

    Rng rng{12345};
    int restedSteps = 0;
    for (int step = 0; step < 3000; ++step) {
        // The step's length: mostly a display frame, for a while twice that, now and then none.
        const double seconds = step % 997 < 100 ? 2 * kFrame : step % 61 == 0 ? 0.0 : kFrame;
        // Told between steps, or during the walk before or after the clips' turns.
        std::vector<std::function<void(MovieClip&)>> outside, early, late;
        std::vector<std::size_t> outsideWho, earlyWho, lateWho;
        for (int n = rng.below(3); n > 0; --n) {
            const std::size_t who = static_cast<std::size_t>(rng.below(static_cast<int>(twins.size())));
            const int what = rng.below(8), arg = rng.below(1000);
            auto f = [what, arg](MovieClip& c) { tell(c, what, arg); };
            switch (rng.below(3)) {
                case 0: outside.push_back(f), outsideWho.push_back(who); break;
                case 1: early.push_back(f), earlyWho.push_back(who); break;
                default: late.push_back(f), lateWho.push_back(who); break;
            }
        }
        // Now and then one leaves the juggler or comes back (at its end), or joins a second one.
        if (step % 37 == 5) {
            Twin& t = twins[static_cast<std::size_t>(rng.below(static_cast<int>(twins.size())))];
            if (t.onFirst) first.remove(t.onClock.get());
            else first.add(t.onClock), t.pastLast = true;
            t.onFirst = !t.onFirst;
        }
        if (step % 101 == 17) {
            Twin& t = twins[static_cast<std::size_t>(rng.below(static_cast<int>(twins.size())))];
            if (t.onSecond) second.remove(t.onClock.get());
            else second.add(t.onClock);
            t.onSecond = !t.onSecond;
        }
        for (std::size_t k = 0; k < outside.size(); ++k) {
            outside[k](*twins[outsideWho[k]].onClock);
            outside[k](*twins[outsideWho[k]].byHand);
        }
        for (std::size_t k = 0; k < early.size(); ++k)
            before->now.push_back([&, k] { early[k](*twins[earlyWho[k]].onClock); });
        for (std::size_t k = 0; k < late.size(); ++k)
            after->now.push_back([&, k] { late[k](*twins[lateWho[k]].onClock); });
        first.advanceTime(seconds);
        second.advanceTime(seconds);
        restedSteps += static_cast<int>(first.resting());

        // The twins stepped by hand, in the order the walk met them and their tellers.
        for (std::size_t i = 0; i < twins.size(); ++i) {
            Twin& t = twins[i];
            auto told = [&](const std::vector<std::function<void(MovieClip&)>>& fs,
                            const std::vector<std::size_t>& who) {
                for (std::size_t k = 0; k < fs.size(); ++k)
                    if (who[k] == i) fs[k](*t.byHand);
            };
            told(early, earlyWho);
            if (t.pastLast) told(late, lateWho);
            if (t.onFirst) t.byHand->advanceTime(seconds);
            if (!t.pastLast) told(late, lateWho);
            if (t.onSecond) t.byHand->advanceTime(seconds);
        }
        for (std::size_t i = 0; i < twins.size(); ++i) {
            const Twin& t = twins[i];
            ASSERT_EQ(t.onClock->currentFrame(), t.byHand->currentFrame())
                << "clip " << i << " at step " << step;
            ASSERT_EQ(t.onClock->isComplete(), t.byHand->isComplete())
                << "clip " << i << " at step " << step;
            ASSERT_EQ(t.completes[0], t.completes[1]) << "clip " << i << " at step " << step;
        }
    }
    // The juggler did leave clips out: on most steps most of them rested.
    EXPECT_GT(restedSteps, 3000 * static_cast<int>(twins.size()) / 3);
}

// Which clips rest, and that one told something is visited again from the next walk on.
TEST(RestingClips, RestBetweenFrameChangesAndUntilTold) {
    Juggler j;
    auto slow = std::make_shared<MovieClip>(frames(3), 5);      // 12 steps a frame
    auto paused = std::make_shared<MovieClip>(frames(3), 12);
    paused->pause();
    auto ended = std::make_shared<MovieClip>(frames(2), 60);  // one step a frame
    ended->setLoop(false);
    auto every = std::make_shared<MovieClip>(frames(3), 60);  // a new frame at every step
    for (const auto& c : {slow, paused, ended, every}) j.add(c);
    j.advanceTime(kFrame);
    EXPECT_EQ(j.resting(), 2u);  // the slow one and the paused one
    j.advanceTime(kFrame);
    EXPECT_TRUE(ended->isComplete());
    EXPECT_EQ(j.resting(), 3u);  // and the ended one, until told
    for (int i = 0; i < 9; ++i) j.advanceTime(kFrame);
    EXPECT_EQ(slow->currentFrame(), 0);
    EXPECT_EQ(j.resting(), 3u);
    j.advanceTime(kFrame);  // the twelfth step: the slow clip is due and changes its frame
    EXPECT_EQ(slow->currentFrame(), 1);
    EXPECT_EQ(j.resting(), 3u);  // and rests again
    paused->play();
    ended->setCurrentFrame(0);
    EXPECT_EQ(j.resting(), 1u);
    for (int i = 0; i < 5; ++i) j.advanceTime(kFrame);
    EXPECT_EQ(paused->currentFrame(), 1);
    EXPECT_TRUE(ended->isComplete());

    // One held by two jugglers never rests: both step it.
    Juggler other;
    other.add(slow);
    EXPECT_EQ(j.resting(), 2u);  // woken on the first
    for (int i = 0; i < 6; ++i) {
        j.advanceTime(kFrame);
        other.advanceTime(kFrame);
    }
    EXPECT_EQ(j.resting(), 2u);  // the paused one (back at rest) and the ended one, not the slow
    EXPECT_EQ(other.resting(), 0u);
    EXPECT_EQ(slow->currentFrame(), 2);  // 12 steps in one frame's time: a frame further

    // Taken off, purged or outlived by its juggler, a resting clip keeps the time it spent.
    auto kept = std::make_shared<MovieClip>(frames(2), 5);
    MovieClip twin(frames(2), 5);
    {
        Juggler brief;
        brief.add(kept);
        for (int i = 0; i < 7; ++i) {
            brief.advanceTime(kFrame);
            twin.advanceTime(kFrame);
        }
        EXPECT_EQ(brief.resting(), 1u);
    }
    for (int i = 0; i < 5; ++i) {
        kept->advanceTime(kFrame);
        twin.advanceTime(kFrame);
        EXPECT_EQ(kept->currentFrame(), twin.currentFrame()) << i;
    }
}

// A walk run from inside a walk (an entry advancing its own juggler) visits every clip, resting
// or not, and no clip rests again until the outer walk is over.
TEST(RestingClips, AWalkWithinAWalkVisitsThemAll) {
    Juggler j;
    auto clip = std::make_shared<MovieClip>(frames(3), 12);  // 5 steps a frame
    MovieClip twin(frames(3), 12);
    auto inner = std::make_shared<Caller>();
    j.add(clip);
    j.add(inner);
    for (int step = 0; step < 40; ++step) {
        if (step % 7 == 3) inner->now.push_back([&] {
            EXPECT_EQ(j.resting(), 0u) << "the inner walk woke it";
            twin.advanceTime(kFrame);
        });
        if (step % 7 == 3) inner->now.insert(inner->now.begin(), [&] { j.advanceTime(kFrame); });
        j.advanceTime(kFrame);
        twin.advanceTime(kFrame);
        ASSERT_EQ(clip->currentFrame(), twin.currentFrame()) << step;
    }
    EXPECT_EQ(j.resting(), 1u);
}
