/*
 * Checks the game's sound object against a back end that records requests, covering volumes, the
 * list of busy channels, music changes and throttling. MySound is a shared instance: configure
 * chooses the back end, getInstance hands the object out, and both are undone after each test. Two
 * clocks are moved by hand. audio->advance lets sounds run out, after which pump drops their
 * channels from mSoundChannels, while GV::real_time decides whether a throttled effect may play
 * again. The last test uses the real mixer without a device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

namespace {
using Kind = eng::RecordingAudio::Kind;

struct MySoundTest : ::testing::Test {
    std::shared_ptr<eng::RecordingAudio> audio = std::make_shared<eng::RecordingAudio>();
    // Borrowed: the instance belongs to MySound and is gone after releaseInstance.
    MySound* s = nullptr;
    void SetUp() override {
        GV::resetState();
        // Comes before getInstance so that the instance works with this test's recorder.
        MySound::configure(audio, "assets/sound");
        s = &MySound::getInstance();
    }
    void TearDown() override {
        // The instance and its configuration are static, so without this the next test would
        // inherit channels, volumes and the recorder.
        MySound::releaseInstance();
        MySound::configure(nullptr, "assets/sound");
        GV::resetState();
    }
    int count(Kind k) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : audio->records()) n += r.kind == k;
        return n;
    }
};

TEST_F(MySoundTest, DirectConstructionIsRefusedWithAPointerToTheAccessor) {
    try {
        // Has to throw std::logic_error; if it returns, the next line fails the test.
        MySound direct(nullptr);
        FAIL() << "constructed";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("getInstance"), std::string::npos) << e.what();
    }
    EXPECT_EQ(&MySound::getInstance(), s);
}

TEST_F(MySoundTest, EveryEffectOfTheGamePlaysAtTheEffectVolume) {
    const char* names[] = {"mgun",      "mgun2", "dieh1", "InitH_1", "SniperH", "exp1",
                           "mgun3",     "exp2",  "exp3",  "exp4",    "exp5",    "missle",
                           "h_destroy", "tank",  "helic", "car",     "click",   "heart",
                           "engine",    "smoke", "air",   "score"};
    for (const char* n : names) {
        audio->clearRecords();
        s->playSFX(n);
        ASSERT_EQ(audio->soundsPlayed(), std::vector<std::string>{n});
        // No volume is set in this test, so 0.8 is what a new instance starts with.
        EXPECT_DOUBLE_EQ(audio->records().back().volume, 0.8);
        // Lets the sound finish and pump drop its channel. Otherwise the 22 names would run into
        // the limit of eight channels, and a Stop would be recorded as well.
        audio->advance(1000);
        s->pump();
    }
    EXPECT_TRUE(s->mSoundChannels.empty());
}

TEST_F(MySoundTest, UnknownEffectPlaysNothingAndRaisesNothing) {
    eng::LogCapture log;
    EXPECT_NO_THROW(s->playSFX("bang"));
    EXPECT_TRUE(audio->records().empty());
    EXPECT_TRUE(s->mSoundChannels.empty());
    EXPECT_TRUE(log.contains("bang"));
}

TEST_F(MySoundTest, NinthEffectCutsTheOldest) {
    for (int i = 0; i < 8; ++i) {
        audio->advance(10);  // distinct start times
        s->playSFX("click");
    }
    ASSERT_EQ(s->mSoundChannels.size(), 8u);
    // New channels are appended, so the front of the list is the one that started first.
    const int oldest = s->mSoundChannels.front();
    s->playSFX("score");
    ASSERT_EQ(s->mSoundChannels.size(), 8u);
    const auto& recs = audio->records();
    ASSERT_GE(recs.size(), 2u);
    // The order matters: the oldest channel is stopped before the new sound starts, so no more
    // than eight ever play together.
    EXPECT_EQ(recs[recs.size() - 2].kind, Kind::Stop);
    EXPECT_EQ(recs[recs.size() - 2].channel, oldest);
    EXPECT_EQ(recs.back().kind, Kind::Sound);
    EXPECT_EQ(recs.back().name, "score");
    EXPECT_EQ(s->mSoundChannels.back(), recs.back().channel);
    EXPECT_EQ(audio->playingCount(), 8);
}

TEST_F(MySoundTest, FinishedChannelsLeaveTheList) {
    audio->setDuration("click", 100);
    audio->setDuration("score", 300);
    s->playSFX("click");
    s->playSFX("score");
    // At 150 ms the click (100 ms) is over and the score (300 ms) is not; the later 200 ms bring
    // the clock to 350 and end that too. Channels leave the list in pump.
    audio->advance(150);
    s->pump();
    ASSERT_EQ(s->mSoundChannels.size(), 1u);
    audio->advance(200);
    s->pump();
    EXPECT_TRUE(s->mSoundChannels.empty());
}

TEST_F(MySoundTest, AnEffectThatCannotStartLeavesTheListAlone) {
    auto refusing = std::make_shared<eng::RecordingAudio>();
    refusing->refuseLoad("click");
    MySound::configure(refusing, "assets/sound");
    // Fetched again after the change of back end; s was taken under the former one and is not used
    // from here on.
    MySound& snd = MySound::getInstance();
    snd.playSFX("click");
    EXPECT_TRUE(snd.mSoundChannels.empty());
    // A refused effect must not block those after it: only this one gets a channel.
    snd.playSFX("score");
    EXPECT_EQ(snd.mSoundChannels.size(), 1u);
}

TEST_F(MySoundTest, EffectVolumeZeroPlaysNothingUntilRaised) {
    s->setVolumeSOUND(0);
    s->playSFX("click");
    // The throttled methods obey the volume as well as playSFX does.
    s->mgun1();
    EXPECT_TRUE(audio->records().empty());
    EXPECT_TRUE(s->mSoundChannels.empty());
    s->setVolumeSOUND(0.4);
    s->playSFX("click");
    ASSERT_EQ(audio->soundsPlayed().size(), 1u);
    EXPECT_DOUBLE_EQ(audio->records().back().volume, 0.4);
}

TEST_F(MySoundTest, MusicRestartsOnlyWhenTheTrackChanges) {
    s->setVolumeMUS(0.5);  // no track chosen yet: nothing is played
    EXPECT_TRUE(audio->records().empty());
    s->playMusic("menu");
    ASSERT_EQ(count(Kind::Music), 1);
    EXPECT_EQ(audio->records().back().loops, 9999);
    EXPECT_DOUBLE_EQ(audio->records().back().volume, 0.5);
    EXPECT_EQ(audio->currentMusic(), "menu");

    s->playMusic("menu");  // already playing: only the volume is set
    s->setVolumeMUS(0.2);
    EXPECT_EQ(count(Kind::Music), 1);
    // The last record is a volume change, which shows that asking for the current track again did
    // not restart it.
    EXPECT_EQ(audio->records().back().kind, Kind::MusicVolume);
    EXPECT_DOUBLE_EQ(audio->musicVolume(), 0.2);

    s->playMusic("game");
    // A change of track stops the old one first, and the new one starts at the volume set last,
    // 0.2.
    EXPECT_EQ(count(Kind::MusicStop), 1);
    EXPECT_EQ(count(Kind::Music), 2);
    EXPECT_EQ(audio->currentMusic(), "game");
    EXPECT_DOUBLE_EQ(audio->records().back().volume, 0.2);
    s->playMusic("menu");
    EXPECT_EQ(count(Kind::Music), 3);
    EXPECT_EQ(*s->curMusName, "menu");
}

TEST_F(MySoundTest, UnknownTrackKeepsTheTrackPlaying) {
    s->playMusic("menu");
    // The name is rejected before anything is stopped, so both the sound and the remembered name
    // stay as they were.
    s->playMusic("disco");
    EXPECT_EQ(audio->currentMusic(), "menu");
    EXPECT_EQ(*s->curMusName, "menu");
}

TEST_F(MySoundTest, ThrottledEffectsPlayOncePerGap) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*op)(MySound&);
        const char* effect;  // prefix: the explosions add 1..5
        int gap;
    };
    const Case cases[] = {
        {[](MySound& m) { m.mgun1(); }, "mgun", 200},
        {[](MySound& m) { m.mgun2(); }, "mgun2", 200},
        {[](MySound& m) { m.dieh1(); }, "dieh1", 50},
        {[](MySound& m) { m.SniperH(); }, "SniperH", 50},
        {[](MySound& m) { m.expl_1(); }, "exp", 100},
        {[](MySound& m) { m.mgun3(); }, "mgun3", 200},
        {[](MySound& m) { m.missle(); }, "missle", 200},
        {[](MySound& m) { m.tank_shot(); }, "tank", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // Clears the throttle times left by the previous case, whose clock ran to 1000; the clock
        // starts again from 0 here.
        s->free_time();
        audio->clearRecords();
        std::vector<int> playedAt;
        // Called every millisecond of game time; at 0 the throttle time (0) is not earlier.
        for (GV::real_time = 0; GV::real_time <= 1000; ++GV::real_time) {
            // A throttled call leaves no record, so a longer list is the sign that this call
            // played.
            const auto before = audio->soundsPlayed().size();
            c.op(*s);
            const auto names = audio->soundsPlayed();
            if (names.size() > before) {
                EXPECT_EQ(names.back().rfind(c.effect, 0), 0u) << names.back();
                playedAt.push_back(GV::real_time);
            }
            // Frees the channel at once, so that only the throttle can hold an effect back. This
            // clock is separate from GV::real_time.
            audio->advance(1000);
            s->pump();
        }
        ASSERT_FALSE(playedAt.empty());
        // An effect plays only when its throttle time is strictly earlier than now. With a gap of
        // 200 it plays at 1, which moves the throttle time to 201, so the next plays come at 202,
        // 403, 604 and 805: one more than the gap apart.
        EXPECT_EQ(playedAt.front(), 1);
        for (std::size_t i = 1; i < playedAt.size(); ++i)
            EXPECT_EQ(playedAt[i] - playedAt[i - 1], c.gap + 1);
    }
}

TEST_F(MySoundTest, FreeTimeLetsTheNextMissionsFirstShotThrough) {
    GV::real_time = 50000;
    s->mgun1();
    // The shot at 50000 blocks the effect until after 50200, so on a clock that restarted at 10 it
    // would stay silent for a long time. free_time lifts this.
    GV::real_time = 10;  // a new mission's clock
    s->mgun1();
    EXPECT_EQ(audio->soundsPlayed().size(), 1u);
    s->free_time();
    s->mgun1();
    EXPECT_EQ(audio->soundsPlayed().size(), 2u);
}

TEST_F(MySoundTest, ExplosionsUseAllFiveVariations) {
    // A fixed seed makes the 400 draws the same on every run, so the test cannot fail by chance.
    Amath::seed(5);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        // Without this the first explosion would block the rest, as the clock stands at 1
        // throughout. It is 1 and not 0 because the cleared throttle time must lie before it.
        s->free_time();
        GV::real_time = 1;
        s->expl_1();
        audio->advance(1000);
        s->pump();
    }
    for (const auto& n : audio->soundsPlayed()) seen.insert(n);
    EXPECT_EQ(seen, (std::set<std::string>{"exp1", "exp2", "exp3", "exp4", "exp5"}));
}
}  // namespace

// A machine without a sound device: the real mixer cannot open one. The log says so in one
// line, not once per sound at start-up and again at every play.
TEST(MySoundWithoutDevice, TheLogSaysSoOnce) {
    GV::resetState();
    // Must be set before the mixer tries to open a device. The override priority also beats a
    // driver chosen in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-device", SDL_HINT_OVERRIDE);
    {
        // Starts before the mixer is built, so that a message from opening the device is counted
        // too.
        eng::LogCapture log;
        auto mixer = std::make_shared<eng::MixerAudio>();
        ASSERT_FALSE(mixer->available());
        MySound::configure(mixer, "assets/sound");
        MySound& snd = MySound::getInstance();
        snd.playSFX("click");
        snd.expl_1();
        snd.playMusic("menu");
        snd.setVolumeMUS(0.5);
        EXPECT_TRUE(snd.mSoundChannels.empty());
        // One line for the failed start, two effects, a track and a volume change together.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("no audio device"), std::string::npos) << log.lines()[0];
        MySound::releaseInstance();
        MySound::configure(nullptr, "assets/sound");
    }
    // Reached after the inner scope has dropped the log capture and the local mixer, so later
    // tests get the normal choice of driver back.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    GV::resetState();
}
