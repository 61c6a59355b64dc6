#pragma once
#include "screens/VolumeSlider.h"

// The music's volume: slot 1 of the settings.
class MyMusicVolume : public VolumeSlider {
protected:
    int slot() const override { return 1; }
    std::string icon() const override { return "Sn_pic0001"; }
    void apply(double volume) const override;
};
