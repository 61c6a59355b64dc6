#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "TempFolder.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

TEST(RecordingAudio, EightChannelsThenNone) {
    RecordingAudio a;
    ASSERT_TRUE(a.loadSound("click", "x.ogg"));
    for (int i = 0; i < AudioBackend::kChannels; ++i) EXPECT_EQ(a.playSound("click", 0.8), i);
    EXPECT_EQ(a.playSound("click", 0.8), -1);
    EXPECT_EQ(a.playingCount(), 8);
    a.stopChannel(3);
    EXPECT_FALSE(a.isPlaying(3));
    EXPECT_EQ(a.playSound("click", 0.5), 3) << "a stopped channel is free at once";
    EXPECT_EQ(a.soundsPlayed().size(), 9u);
    EXPECT_EQ(a.records().back().volume, 0.5);
}

TEST(RecordingAudio, UnknownAndRefusedSoundsDoNotPlay) {
    RecordingAudio a;
    a.refuseLoad("bad");
    EXPECT_FALSE(a.loadSound("bad", "bad.ogg"));
    EXPECT_EQ(a.playSound("bad", 1), -1);
    EXPECT_EQ(a.playSound("never-loaded", 1), -1);
    EXPECT_FALSE(a.playMusic("never-loaded", -1, 1));
    EXPECT_TRUE(a.records().empty());
}

TEST(RecordingAudio, SoundsEndAfterTheirDurationAndReportAtPump) {
    RecordingAudio a;
    a.loadSound("long", "");
    a.loadSound("short", "");
    a.setDuration("long", 1000);
    a.setDuration("short", 100);
    std::vector<int> finished;
    a.setChannelFinished([&](int ch) { finished.push_back(ch); });
    EXPECT_EQ(a.playSound("long", 1), 0);
    EXPECT_EQ(a.playSound("short", 1), 1);
    EXPECT_EQ(a.playSound("click-default", 1), -1);
    a.loadSound("click-default", "");
    EXPECT_EQ(a.playSound("click-default", 1), 2);  // 500 ms

    a.advance(99);
    a.pump();
    EXPECT_TRUE(finished.empty());
    a.advance(500);
    EXPECT_TRUE(finished.empty()) << "completions wait for pump()";
    EXPECT_EQ(a.playSound("short", 1), 3) << "an ended channel is not reused before its notice";
    a.pump();
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
    a.advance(1000);
    a.pump();
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3, 0})) << "in the order they ended";
    EXPECT_EQ(a.playingCount(), 0);

    // A sound stopped by the caller reports nothing.
    finished.clear();
    const int ch = a.playSound("long", 1);
    a.stopChannel(ch);
    a.advance(2000);
    a.pump();
    EXPECT_TRUE(finished.empty());
}

TEST(RecordingAudio, MusicIsRecorded) {
    RecordingAudio a;
    a.loadMusic("menu", "");
    EXPECT_TRUE(a.playMusic("menu", 9999, 0.6));
    a.setMusicVolume(0);
    EXPECT_EQ(a.currentMusic(), "menu");
    EXPECT_EQ(a.musicVolume(), 0);
    a.stopMusic();
    EXPECT_FALSE(a.musicPlaying());
    ASSERT_EQ(a.records().size(), 3u);
    EXPECT_EQ(a.records()[0].kind, RecordingAudio::Kind::Music);
    EXPECT_EQ(a.records()[0].loops, 9999);
    EXPECT_EQ(a.records()[1].kind, RecordingAudio::Kind::MusicVolume);
    EXPECT_EQ(a.records()[2].kind, RecordingAudio::Kind::MusicStop);
}

// A 16-bit mono WAV of `ms` milliseconds of a quiet tone.
void writeWav(const std::string& path, int ms) {
    const int rate = 22050, n = rate * ms / 1000;
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + n * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, n * 2);
    for (int i = 0; i < n; ++i) u16(o, std::uint16_t((i % 50) * 100));
}

// Sets an environment variable for the lifetime of the object.
class EnvGuard {
  public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = SDL_getenv(name)) old_ = old;
        SDL_setenv(name, value, 1);
    }
    ~EnvGuard() {
        if (old_) {
            SDL_setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(MixerAudio, PlaysOnTheDummyDeviceAndStopsQuietly) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");  // never the real sound card
    TempFolder dir("sc-audio");
    writeWav(dir.file("tone.wav"), 2000);
    {
        MixerAudio a;
        if (!a.ok()) GTEST_SKIP() << "no audio device here";
        Log::setQuiet(true);
        std::vector<int> finished;
        a.setChannelFinished([&](int ch) { finished.push_back(ch); });
        ASSERT_TRUE(a.loadSound("tone", dir.file("tone.wav")));
        LogCapture log;
        EXPECT_FALSE(a.loadSound("none", dir.file("none.wav")));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(a.playSound("none", 1), -1);

        std::vector<int> chans;
        for (int i = 0; i < AudioBackend::kChannels; ++i) chans.push_back(a.playSound("tone", 1));
        for (int i = 0; i < AudioBackend::kChannels; ++i) EXPECT_EQ(chans[i], i);
        EXPECT_EQ(a.playSound("tone", 1), -1);
        EXPECT_TRUE(a.isPlaying(5));
        a.stopChannel(5);
        EXPECT_FALSE(a.isPlaying(5));
        a.pump();
        EXPECT_TRUE(finished.empty()) << "a stopped sound reports no completion";
        EXPECT_EQ(a.playSound("tone", 0.3), 5);
    }
    Log::setQuiet(false);
}

TEST(MixerAudio, WithoutADeviceItIsSilentAndSafe) {
    Log::setQuiet(true);
    {
        EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
        LogCapture log;
        MixerAudio a;
        EXPECT_FALSE(a.ok());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(a.loadSound("x", "x.wav"));
        EXPECT_EQ(a.playSound("x", 1), -1);
        EXPECT_FALSE(a.playMusic("x", -1, 1));
        a.stopChannel(0);
        a.setMusicVolume(0.5);
        a.pump();
        EXPECT_EQ(log.lines().size(), 1u) << "said once";
    }
    Log::setQuiet(false);
}


// Both backends against one table: what a channel does when a sound ends, is stopped, or has
// ended without its completion having been delivered yet. The mixer runs on SDL's dummy device.
struct ChannelCase {
    const char* name;
    bool stopAfterEnd;      // stopChannel on the ended, undelivered channel
    bool stopWhilePlaying;  // stopChannel while the sound plays
    int completions;        // reported by the next pump()
    bool ninthPlays;        // another sound gets a channel before that pump, with the rest busy
};
const ChannelCase kChannelCases[] = {
    {"endedUndeliveredThenStopped", true, false, 0, true},
    {"endedUndelivered", false, false, 1, false},
    {"stoppedWhilePlaying", false, true, 0, true},
};

// Drives one backend: a short sound on channel 0, seven long ones on the rest.
struct BackendDriver {
    virtual ~BackendDriver() = default;
    virtual AudioBackend& backend() = 0;
    virtual bool ready() = 0;
    virtual void waitUntilShortEnded() = 0;
};
struct RecordingDriver : BackendDriver {
    RecordingAudio a;
    RecordingDriver() {
        a.loadSound("short", "");
        a.loadSound("long", "");
        a.setDuration("short", 50);
        a.setDuration("long", 60000);
    }
    AudioBackend& backend() override { return a; }
    bool ready() override { return true; }
    void waitUntilShortEnded() override { a.advance(100); }
};
struct MixerDriver : BackendDriver {
    EnvGuard driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder dir{"sc-audio"};
    std::optional<MixerAudio> a;
    bool ok = false;
    MixerDriver() {
        writeWav(dir.file("short.wav"), 30);
        writeWav(dir.file("long.wav"), 20000);
        a.emplace();
        ok = a->ok() && a->loadSound("short", dir.file("short.wav")) &&
             a->loadSound("long", dir.file("long.wav"));
    }
    AudioBackend& backend() override { return *a; }
    bool ready() override { return ok; }
    void waitUntilShortEnded() override {
        for (int i = 0; i < 2000 && a->isPlaying(0); ++i) SDL_Delay(5);
    }
};

void runChannelCase(BackendDriver& d, const ChannelCase& c) {
    SCOPED_TRACE(c.name);
    AudioBackend& a = d.backend();
    std::vector<int> finished;
    a.setChannelFinished([&](int ch) { finished.push_back(ch); });
    ASSERT_EQ(a.playSound("short", 1), 0);
    for (int i = 1; i < AudioBackend::kChannels; ++i) ASSERT_EQ(a.playSound("long", 1), i);
    if (c.stopWhilePlaying) {
        a.stopChannel(0);
        EXPECT_FALSE(a.isPlaying(0));
    }
    d.waitUntilShortEnded();
    EXPECT_FALSE(a.isPlaying(0));
    if (c.stopAfterEnd) a.stopChannel(0);
    EXPECT_EQ(a.playSound("long", 1) == 0, c.ninthPlays);
    a.pump();
    EXPECT_EQ(static_cast<int>(finished.size()), c.completions);
    a.setChannelFinished(nullptr);
    for (int i = 0; i < AudioBackend::kChannels; ++i) a.stopChannel(i);
}

TEST(AudioBackends, ChannelsBehaveAlikeInBoth) {
    Log::setQuiet(true);
    for (const ChannelCase& c : kChannelCases) {
        RecordingDriver rec;
        runChannelCase(rec, c);
        MixerDriver mix;
        if (!mix.ready()) {
            ADD_FAILURE() << "the mixer did not open SDL's dummy device";
            continue;
        }
        runChannelCase(mix, c);
    }
    Log::setQuiet(false);
}

// The mixing thread marks a channel idle a moment before it reports the sound's end. Watched
// without a pause, many times over, the moment a short sound is seen idle falls into that gap
// again and again: the channel must not be handed to a new sound then (its end would be reported
// for the new one), and the next pump must still deliver the end, exactly once.
TEST(MixerAudio, AChannelSeenIdleIsFreeOnlyOnceItsEndIsDelivered) {
    MixerDriver mix;
    if (!mix.ready()) GTEST_SKIP() << "no audio device here";
    Log::setQuiet(true);
    MixerAudio& a = *mix.a;
    std::vector<int> finished;
    a.setChannelFinished([&](int ch) { finished.push_back(ch); });
    ASSERT_EQ(a.playSound("short", 1), 0);
    for (int ch = 1; ch < AudioBackend::kChannels; ++ch) ASSERT_EQ(a.playSound("long", 1), ch);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        finished.clear();
        if (round > 0) {
            ASSERT_EQ(a.playSound("short", 1), 0);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (a.isPlaying(0) && std::chrono::steady_clock::now() < until) {
        }
        ASSERT_FALSE(a.isPlaying(0));
        EXPECT_EQ(a.playSound("short", 1), -1) << "a channel whose end is not delivered was reused";
        a.pump();
        EXPECT_EQ(finished, std::vector<int>{0});
        if (!finished.empty() && finished != std::vector<int>{0}) break;
        if (HasFailure()) break;
    }
    a.setChannelFinished(nullptr);
    Log::setQuiet(false);
}

}  // namespace

namespace {
// Effects are decoded on a worker: a file that opens but holds no sound is refused when the
// effects are taken in, with the same log line as before, and the others still play.
TEST(MixerAudio, AnEffectThatDoesNotDecodeIsLoggedAndOthersPlay) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    TempFolder dir("sc-audio");
    writeWav(dir.file("tone.wav"), 500);
    std::ofstream(dir.file("junk.ogg")) << "not a sound at all";
    MixerAudio a;
    if (!a.ok()) GTEST_SKIP() << "no audio device here";
    Log::setQuiet(true);
    LogCapture log;
    EXPECT_TRUE(a.loadSound("junk", dir.file("junk.ogg")));
    EXPECT_TRUE(a.loadSound("tone", dir.file("tone.wav")));
    EXPECT_EQ(a.playSound("tone", 1), 0);  // waits for the worker
    EXPECT_TRUE(log.contains("cannot load the sound junk"));
    EXPECT_EQ(a.playSound("junk", 1), -1);
    Log::setQuiet(false);
}
}  // namespace

namespace {
// The game's effects decode on the mixer's own thread while the main thread loads the music
// (as the game's start does). Both decode through SDL's audio converters; every effect and both
// tracks must come out whole. The same test runs under a race detector (check_decode_races.cmake):
// the two threads must share nothing SDL works out on first use.
TEST(MixerAudio, EffectsDecodeOnTheirThreadWhileTheMainThreadLoadsMusic) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    const std::string dir = std::string(SC_SOURCE_DIR) + "/assets/sound/";
    MixerAudio a;
    if (!a.ok()) GTEST_SKIP() << "no audio device here";
    Log::setQuiet(true);
    LogCapture log;
    const char* effects[] = {"sound_01", "sound_02", "sound_03", "sound_04"};
    for (const char* e : effects) EXPECT_TRUE(a.loadSound(e, dir + e + ".ogg"));
    EXPECT_TRUE(a.loadMusic("menu", dir + "mus_2.ogg"));
    EXPECT_TRUE(a.loadMusic("game", dir + "mus_1.ogg"));
    for (const char* e : effects) EXPECT_GE(a.playSound(e, 0.1), 0) << e;
    EXPECT_FALSE(log.contains("cannot")) << ::testing::PrintToString(log.lines());
    Log::setQuiet(false);
}
}  // namespace
