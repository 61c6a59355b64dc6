/*
 * Passes the slider's volume to the sound object's music channel, or does nothing without one.
 */
#include "screens/MyMusicVolume.h"

#include "audio/MySound.h"
#include "core/GV.h"

void MyMusicVolume::apply(double volume) const {
    if (GV::sound) GV::sound->setVolumeMUS(volume);
}
