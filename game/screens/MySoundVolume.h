#pragma once
#include "screens/VolumeSlider.h"

// The effects' volume: slot 0 of the settings.
class MySoundVolume : public VolumeSlider {
protected:
    int slot() const override { return 0; }
    std::string icon() const override { return "Sn_pic0000"; }
    void apply(double volume) const override;
};
