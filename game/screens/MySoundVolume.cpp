/*
 * Passes the slider's volume to the sound object's effects channel, or does nothing without one.
 */
#include "screens/MySoundVolume.h"

#include "audio/MySound.h"
#include "core/GV.h"

void MySoundVolume::apply(double volume) const {
    if (GV::sound) GV::sound->setVolumeSOUND(volume);
}
