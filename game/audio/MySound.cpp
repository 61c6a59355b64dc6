#include "audio/MySound.h"

struct MySound::Key {};
MySound& MySound::getInstance() {
    static Key k;
    static MySound s(&k);
    return s;
}
void MySound::configure(std::shared_ptr<eng::AudioBackend>, std::string) {}
MySound::MySound(const Key*) {}
void MySound::playSFX(const std::string&) {}
void MySound::playMusic(const std::string&) {}
void MySound::setVolumeMUS(double) {}
void MySound::setVolumeSOUND(double) {}
void MySound::free_time() {}
void MySound::mgun1() {}
void MySound::mgun2() {}
void MySound::dieh1() {}
void MySound::SniperH() {}
void MySound::expl_1() {}
void MySound::mgun3() {}
void MySound::missle() {}
void MySound::tank_shot() {}
void MySound::pump() {}
