// The committed sound effects and music, decoded the way the game plays them (SDL_mixer).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kSoundDir = std::string(SC_SOURCE_DIR) + "/assets/sound/";

// One channel of a decoded file, as floats in -1..1.
struct Decoded {
    int rate = 0, channels = 0;
    std::vector<std::vector<float>> ch;
    double seconds() const { return ch.empty() ? 0 : double(ch[0].size()) / rate; }
};

class AudioAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Decoding needs an open mixer but never a sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        Mix_QuerySpec(&rate_, &format, &channels_);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static Decoded decode(const std::string& file) {
        Decoded d;
        Mix_Chunk* c = Mix_LoadWAV((kSoundDir + file).c_str());
        if (!c) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return d;
        }
        d.rate = rate_;
        d.channels = channels_;
        const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
        const std::size_t frames = c->alen / (2 * channels_);
        d.ch.assign(channels_, std::vector<float>(frames));
        for (std::size_t i = 0; i < frames; ++i)
            for (int k = 0; k < channels_; ++k) d.ch[k][i] = s[i * channels_ + k] / 32768.f;
        Mix_FreeChunk(c);
        return d;
    }

    static int rate_, channels_;
};
int AudioAssets::rate_ = 0;
int AudioAssets::channels_ = 0;

double rmsDb(const std::vector<float>& x, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n && i < x.size(); ++i) sum += double(x[i]) * x[i];
    return 10 * std::log10(std::max(sum / double(std::max<std::size_t>(n, 1)), 1e-12));
}

// Loudness of a short effect: the loudest 50 ms window, in dBFS.
double loudestWindowDb(const Decoded& d) {
    const std::size_t w = std::size_t(d.rate * 0.05);
    double best = -200;
    for (const auto& x : d.ch) {
        double sum = 0, top = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            sum += double(x[i]) * x[i];
            if (i >= w) sum -= double(x[i - w]) * x[i - w];
            top = std::max(top, sum);
        }
        best = std::max(best, 10 * std::log10(std::max(top / double(w), 1e-12)));
    }
    return best;
}

float peak(const Decoded& d) {
    float p = 0;
    for (const auto& x : d.ch)
        for (float v : x) p = std::max(p, std::abs(v));
    return p;
}

std::string effectFile(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "sound_%02d.ogg", n);
    return buf;
}

struct EffectCase {
    int number;
    const char* what;
    double minSeconds, maxSeconds;
};

// Interface sounds are short enough to repeat quickly; gunfire fits between two throttled shots'
// worth of overlap; nothing runs past a second and a half.
const EffectCase kEffects[] = {
    {1, "rifle burst", 0.2, 0.8},
    {2, "enemy rifle burst", 0.2, 0.8},
    {3, "cry", 0.2, 1.0},
    {4, "ready on the radio, boots", 0.5, 1.5},
    {5, "sniper shot with echo", 0.5, 1.5},
    {6, "explosion", 0.4, 1.5},
    {7, "heavy machine gun", 0.3, 1.2},
    {8, "explosion", 0.4, 1.5},
    {9, "explosion", 0.4, 1.5},
    {10, "explosion", 0.4, 1.5},
    {11, "explosion", 0.4, 1.5},
    {12, "rocket", 0.4, 1.5},
    {13, "building collapse", 0.6, 1.5},
    {14, "tank cannon", 0.5, 1.5},
    {15, "helicopter", 0.6, 1.5},
    {16, "car engine start", 0.6, 1.5},
    {17, "click", 0.1, 0.25},
    {18, "heartbeat", 0.3, 1.0},
    {19, "tank engine", 0.6, 1.5},
    {20, "smoke hiss", 0.5, 1.5},
    {21, "incoming air strike", 0.6, 1.5},
    {22, "score tick", 0.1, 0.25},
};

TEST_F(AudioAssets, EveryEffectDecodesWithinItsLength) {
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(effectFile(e.number) + " " + e.what);
        const Decoded d = decode(effectFile(e.number));
        ASSERT_FALSE(d.ch.empty());
        EXPECT_GE(d.seconds(), e.minSeconds);
        EXPECT_LE(d.seconds(), e.maxSeconds);
    }
}

// Effects are played the moment something fires: the sound must be there in the first 5 ms,
// and it must not clip.
TEST_F(AudioAssets, EffectsStartAtOnceAndDoNotClip) {
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(effectFile(e.number) + " " + e.what);
        const Decoded d = decode(effectFile(e.number));
        ASSERT_FALSE(d.ch.empty());
        const float p = peak(d);
        EXPECT_LT(p, 0.99f);
        const std::size_t head = std::size_t(d.rate * 0.005);
        float early = 0;
        for (std::size_t i = 0; i < head && i < d.ch[0].size(); ++i)
            early = std::max(early, std::abs(d.ch[0][i]));
        EXPECT_GT(early, 0.1f * p);
    }
}

// No effect is more than 6 dB louder than the click, and none so quiet that it is lost under
// the others.
TEST_F(AudioAssets, EffectsAreBalancedAgainstTheClick) {
    const double click = loudestWindowDb(decode(effectFile(17)));
    ASSERT_GT(click, -40.0);
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(effectFile(e.number) + " " + e.what);
        const double db = loudestWindowDb(decode(effectFile(e.number)));
        EXPECT_LE(db, click + 6.0);
        EXPECT_GE(db, click - 10.0);
    }
}

// Five explosions are five different sounds, not one file copied.
TEST_F(AudioAssets, ExplosionsDiffer) {
    std::vector<Decoded> ex;
    for (int n : {6, 8, 9, 10, 11}) ex.push_back(decode(effectFile(n)));
    for (std::size_t a = 0; a < ex.size(); ++a) {
        for (std::size_t b = a + 1; b < ex.size(); ++b) {
            const auto &x = ex[a].ch.at(0), &y = ex[b].ch.at(0);
            const std::size_t n = std::min(x.size(), y.size());
            double diff = 0, energy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                diff += double(x[i] - y[i]) * (x[i] - y[i]);
                energy += double(x[i]) * x[i];
            }
            EXPECT_GT(diff, 0.2 * energy) << a << " and " << b;
        }
    }
}

struct TrackCase {
    const char* file;
    const char* what;
};
const TrackCase kTracks[] = {{"mus_1.ogg", "battle march"}, {"mus_2.ogg", "menu theme"}};

TEST_F(AudioAssets, MusicLoopsHaveTheirLength) {
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(std::string(t.file) + " " + t.what);
        const Decoded d = decode(t.file);
        ASSERT_FALSE(d.ch.empty());
        EXPECT_GE(d.seconds(), 30.0);
        EXPECT_LE(d.seconds(), 60.0);
        EXPECT_GT(rmsDb(d.ch[0], 0, d.ch[0].size()), -30.0) << "far too quiet";
        EXPECT_LT(peak(d), 0.99f);
    }
}

// Repeated, the last sample runs into the first: the step across the join is no bigger than
// the track's ordinary steps, and the level on both sides of it matches.
TEST_F(AudioAssets, MusicLoopsJoinWithoutAClick) {
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(std::string(t.file) + " " + t.what);
        const Decoded d = decode(t.file);
        ASSERT_FALSE(d.ch.empty());
        for (const auto& x : d.ch) {
            ASSERT_GT(x.size(), 1000u);
            std::vector<float> steps;
            for (std::size_t i = 0; i + 1 < x.size(); i += 3)
                steps.push_back(std::abs(x[i + 1] - x[i]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const float usual = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(x.back() - x.front()), usual);
            const std::size_t w = std::size_t(d.rate * 0.01);
            EXPECT_NEAR(rmsDb(x, x.size() - w, w), rmsDb(x, 0, w), 6.0);
        }
    }
}

// Everything ships inside the app; the codec settings keep the sounds small.
TEST(AudioFiles, SoundFolderStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(kSoundDir)) total += e.file_size();
    EXPECT_LE(total, 3u * 1024 * 1024);
}

}  // namespace
