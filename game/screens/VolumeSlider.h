#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "screens/ButtonHandlers.h"

// A volume control: a track with a level marker, an icon, and minus and plus buttons that move
// one slot of the settings in steps of 2 from 0 to 10. The container's position is the centre of
// its track. The effect and music sliders differ only in their slot, icon and sound call.
class VolumeSlider : public eng::Sprite {
public:
    std::shared_ptr<eng::Image> _line, _level, _pic;
    // The filled part of the track, from its groove's left end to the middle of the marker.
    std::shared_ptr<eng::Image> _fill;
    std::shared_ptr<eng::Button> _btnMin, _btnMax;

    static constexpr int kStep = 2, kMin = 0, kMax = 10;

    void init(double x, double y);  // builds, places the marker, and answers taps at once
    void touch_btns(eng::Button* target);
    void move_level();
    void free();
    // The slot's value, read as 0 to 10 (a missing slot reads as 0).
    int value() const;
    // Where the track's groove starts, left of the slider's centre, in the slider's coordinates.
    static constexpr double kGrooveInset = 4, kGrooveTop = 5;

protected:
    virtual int slot() const = 0;
    virtual std::string icon() const = 0;
    virtual void apply(double volume) const = 0;  // hands the volume to the sound manager

private:
    ButtonHandlers handlers_;
    eng::TexturePtr fillFull_;  // the whole fill picture, cut to the level
};
