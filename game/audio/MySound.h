#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class AudioBackend;
}

// The game's only sound player: two looping tracks, 22 effects on at most 8 channels (the oldest
// is cut), two volumes, and throttled effects for rapid fire.
class MySound {
public:
    static MySound& getInstance();
    // Before the first getInstance(): the backend and the folder of the sound files. Tests may call
    // it again to swap the backend (the instance is rebuilt on its next getInstance()).
    static void configure(std::shared_ptr<eng::AudioBackend> backend, std::string soundFolder);
    // Drops the instance (tests, the end of the app); the next getInstance() builds a new one.
    static void releaseInstance();

    static constexpr int MAX_SOUND_CHANNELS = 8;
    double vol_sound = 0.8;
    double vol_music = 0.6;
    std::optional<std::string> curMusName;
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0, t5 = 0, t6 = 0, t7 = 0, t8 = 0;
    std::deque<int> mSoundChannels;  // oldest first
    int mMusicChannel = -1;

    void playSFX(const std::string& name);
    void playMusic(const std::string& name);
    void setVolumeMUS(double v);
    void setVolumeSOUND(double v);
    void free_time();
    void mgun1();
    void mgun2();
    void dieh1();
    void SniperH();
    void expl_1();
    void mgun3();
    void missle();
    void tank_shot();

    eng::AudioBackend& backend() { return *backend_; }
    void pump();  // deliver channel completions

    // Direct construction is refused: use getInstance().
    struct Key;
    explicit MySound(const Key*);

private:
    std::shared_ptr<eng::AudioBackend> backend_;
    bool silent_ = false;  // no sound device
    std::map<std::string, std::string> soundAssets_, musicAssets_;
    void channelFinished(int channel);
};
