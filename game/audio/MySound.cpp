/*
 * Plays effects and music by name through an audio backend, with one shared instance built on
 * first use from the configured backend and folder. The constructor fills the name-to-file maps
 * and loads the files when there is a sound device. Rapid-fire effects pass a throttle on the game
 * clock, then playSFX, which keeps the channel it got in mSoundChannels. The backend reports ended
 * channels to channelFinished, which takes them off that list; pump delivers those reports.
 */
#include "audio/MySound.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/Amath.h"
#include "core/GV.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

struct MySound::Key {};

namespace {
// The constructor compares addresses, and this object sits in an unnamed namespace, so code
// elsewhere has no name for the key it would have to pass.
const MySound::Key keyObject{};
const MySound::Key* const kKey = &keyObject;
std::unique_ptr<MySound> instance;
std::shared_ptr<eng::AudioBackend> configuredBackend;
std::string configuredFolder = "assets/sound";

// Effect name -> asset number (sound_NN).
const std::pair<const char*, int> kEffects[] = {
    {"mgun", 1},       {"mgun2", 2},  {"dieh1", 3},  {"InitH_1", 4}, {"SniperH", 5}, {"exp1", 6},
    {"mgun3", 7},      {"exp2", 8},   {"exp3", 9},   {"exp4", 10},   {"exp5", 11},   {"missle", 12},
    {"h_destroy", 13}, {"tank", 14},  {"helic", 15}, {"car", 16},    {"click", 17},  {"heart", 18},
    {"engine", 19},    {"smoke", 20}, {"air", 21},   {"score", 22},
};
constexpr int kRepeats = 9999;
}  // namespace

MySound& MySound::getInstance() {
    if (!instance) instance.reset(new MySound(kKey));
    return *instance;
}

void MySound::configure(std::shared_ptr<eng::AudioBackend> backend, std::string soundFolder) {
    configuredBackend = std::move(backend);
    configuredFolder = std::move(soundFolder);
    // Compared before the reset, while the old address is still held. If GV::sound pointed at the
    // old instance, a new one is built at once so that pointer does not dangle; otherwise building
    // waits for getInstance.
    const bool wasShared = GV::sound != nullptr && GV::sound == instance.get();
    instance.reset();
    if (wasShared) GV::sound = &getInstance();
}

void MySound::releaseInstance() {
    if (GV::sound == instance.get()) GV::sound = nullptr;
    instance.reset();
}

MySound::MySound(const Key* key) {
    if (key != kKey)
        throw std::logic_error(
            "MySound is a single instance: use MySound::getInstance() instead of constructing it");
    backend_ = configuredBackend;
    if (!backend_) {
        eng::Log::write("MySound: no audio backend configured; sounds are recorded, not played");
        backend_ = std::make_shared<eng::RecordingAudio>();
    }
    char file[32];
    for (const auto& [name, n] : kEffects) {
        // Two digits with a leading zero: number 1 gives sound_01.ogg, 22 gives sound_22.ogg.
        std::snprintf(file, sizeof file, "sound_%02d.ogg", n);
        soundAssets_[name] = configuredFolder + "/" + file;
    }
    musicAssets_["menu"] = configuredFolder + "/mus_2.ogg";
    musicAssets_["game"] = configuredFolder + "/mus_1.ogg";
    // Without a sound device the backend has said so once; the game is silent, line by line
    // reports of every sound would only bury that one line.
    silent_ = !backend_->available();
    for (const auto& [name, path] : soundAssets_)
        if (!silent_ && !backend_->loadSound(name, path))
            eng::Log::write("MySound: effect \"" + name + "\" not loaded from " + path);
    for (const auto& [name, path] : musicAssets_)
        if (!silent_ && !backend_->loadMusic(name, path))
            eng::Log::write("MySound: track \"" + name + "\" not loaded from " + path);
    backend_->setChannelFinished([this](int ch) { channelFinished(ch); });
}

void MySound::channelFinished(int channel) {
    // A channel we cut and gave straight to a new effect may report its old end late.
    if (backend_->isPlaying(channel)) return;
    auto it = std::find(mSoundChannels.begin(), mSoundChannels.end(), channel);
    if (it != mSoundChannels.end()) mSoundChannels.erase(it);
}

void MySound::playSFX(const std::string& name) {
    if (vol_sound < 0.001) return;
    if (!soundAssets_.count(name)) {
        eng::Log::once("sfx:" + name, "MySound: no effect named \"" + name + "\"");
        return;
    }
    if (static_cast<int>(mSoundChannels.size()) >= MAX_SOUND_CHANNELS) {
        const int oldest = mSoundChannels.front();
        // Taken off the list before it is stopped, so an end reported during stopChannel finds no
        // entry to erase. With 8 entries this leaves 7 and room for the new one.
        mSoundChannels.pop_front();
        backend_->stopChannel(oldest);
    }
    if (silent_) return;
    const int ch = backend_->playSound(name, vol_sound);
    if (ch < 0) {
        eng::Log::write("MySound: effect \"" + name + "\" could not be started");
        return;
    }
    mSoundChannels.push_back(ch);
}

void MySound::playMusic(const std::string& name) {
    const double vol = vol_music;
    // The current track is not restarted, only its volume is set; setVolumeMUS relies on this
    // path.
    if (curMusName && *curMusName == name) {
        backend_->setMusicVolume(vol);
        return;
    }
    if (!musicAssets_.count(name)) {
        eng::Log::once("mus:" + name, "MySound: no track named \"" + name + "\"");
        return;
    }
    if (mMusicChannel >= 0) {
        backend_->stopMusic();
        mMusicChannel = -1;
    }
    if (backend_->playMusic(name, kRepeats, vol))
        mMusicChannel = 0;
    else if (!silent_)
        eng::Log::write("MySound: track \"" + name + "\" could not be started");
    curMusName = name;
}

void MySound::setVolumeMUS(double v) {
    vol_music = v;
    if (curMusName) playMusic(*curMusName);
}

void MySound::setVolumeSOUND(double v) {
    vol_sound = v;
}

void MySound::free_time() {
    // Zero lies before any positive clock value, so each throttled effect may sound again at once.
    // Times left from a higher clock would hold them back until the clock caught up.
    t1 = t2 = t3 = t4 = t5 = t6 = t7 = t8 = 0;
}

namespace {
// Plays through `play` only once the throttle time is earlier than the game clock.
template <class F>
void throttled(int& t, int gap, F&& play) {
    // The comparison is strict: with a gap of 200, a shot at 1000 sets t to 1200 and the next one
    // passes from 1201. Calls in between are dropped, not queued.
    if (t < GV::real_time) {
        play();
        t = GV::real_time + gap;
    }
}
}  // namespace

void MySound::mgun1() {
    throttled(t1, 200, [&] { playSFX("mgun"); });
}
void MySound::mgun2() {
    throttled(t2, 200, [&] { playSFX("mgun2"); });
}
void MySound::dieh1() {
    throttled(t3, 50, [&] { playSFX("dieh1"); });
}
void MySound::SniperH() {
    throttled(t4, 50, [&] { playSFX("SniperH"); });
}
void MySound::expl_1() {
    // The number has to stay within 1 to 5, as kEffects holds exp1 to exp5; playSFX would log any
    // other name and play nothing.
    throttled(t5, 100, [&] { playSFX("exp" + std::to_string(Amath::random(1, 5))); });
}
void MySound::mgun3() {
    throttled(t6, 200, [&] { playSFX("mgun3"); });
}
void MySound::missle() {
    throttled(t7, 200, [&] { playSFX("missle"); });
}
void MySound::tank_shot() {
    throttled(t8, 200, [&] { playSFX("tank"); });
}

void MySound::pump() {
    backend_->pump();
}
