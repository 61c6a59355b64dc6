/*
 * Turns taps on the minus and plus buttons into steps of one settings slot. touch_btns writes the
 * slot, passes the volume to apply and calls move_level, which places the marker and cuts the fill
 * from the stored value. init must run first, since it builds the parts that the others use.
 */
#include "screens/VolumeSlider.h"

#include <algorithm>

#include "audio/MySound.h"
#include "core/GV.h"
#include "screens/ScreenKit.h"

void VolumeSlider::init(double px, double py) {
    x = px;
    y = py;
    _line = ScreenKit::picture("Sn_line0000", 0, 0);
    addChild(_line);
    const double half = _line->width() / 2;
    fillFull_ = ScreenKit::texture("Sn_fill0000");
    _fill = std::make_shared<eng::Image>(fillFull_);
    _fill->x = -half + kGrooveInset;
    _fill->y = -_line->height() / 2 + kGrooveTop;
    _fill->touchable = false;
    addChild(_fill);
    _level = std::make_shared<eng::Image>(ScreenKit::texture("Sn_level0000"));
    _level->pivotX = 0;
    _level->pivotY = _level->height() / 2;
    _level->touchable = false;
    addChild(_level);
    _btnMin = ScreenKit::button("Btn_min0000", -half - 30, 0);
    addChild(_btnMin);
    _btnMax = ScreenKit::button("Btn_max0000", half + 30, 0);
    addChild(_btnMax);
    _pic = ScreenKit::picture(icon(), _btnMin->x - _btnMin->width() / 2 - 8, 0);
    // The pivot at the right edge makes the icon end 8 units left of the minus button, whatever
    // its width.
    _pic->pivotX = _pic->width();
    addChild(_pic);
    move_level();
    // The handler holds a plain this, so free clears handlers_ to end the calls.
    auto handler = [this](eng::Button* b) { touch_btns(b); };
    handlers_.listen(_btnMin, handler);
    handlers_.listen(_btnMax, handler);
}

int VolumeSlider::value() const {
    const auto s = static_cast<std::size_t>(slot());
    if (GV::settings.size() <= s) return kMin;
    return std::clamp(GV::settings[s], kMin, kMax);
}

void VolumeSlider::touch_btns(eng::Button* target) {
    // The click sounds at the volume in force before this tap changes it.
    if (GV::sound) GV::sound->playSFX("click");
    const auto s = static_cast<std::size_t>(slot());
    if (GV::settings.size() <= s) return;  // the loader makes the record whole; never index past it
    int v = value();
    if (target == _btnMin.get())
        v = std::max(kMin, v - kStep);
    else if (target == _btnMax.get())
        v = std::min(kMax, v + kStep);
    else
        return;
    GV::settings[s] = v;
    apply(v / 10.0);
    move_level();
}

void VolumeSlider::move_level() {
    const double w = _line->width();
    const double left = -w / 2;
    // Integer division gives steps 0 to 5, each a sixth of the track. On a track 120 wide, value 6
    // gives -60 + 3 * 20 + 4 = 4; an odd 7 lands there too.
    _level->x = left + (value() / 2) * (w / 6) + 4;
    _level->y = 0;
    // The fill runs under the marker to its middle: a cut of the fill picture, never stretched.
    if (!fillFull_) return;
    const double shown = std::clamp(_level->x + _level->width() / 2 - _fill->x, 0.0, fillFull_->width);
    // A copy is cut, so fillFull_ stays whole for the next move. The region is scaled by the share
    // shown: 70 of 112 units is 0.625 of it.
    auto cut = std::make_shared<eng::Texture>(*fillFull_);
    const double part = fillFull_->width > 0 ? shown / fillFull_->width : 0;
    cut->region.width = fillFull_->region.width * part;
    cut->width = shown;
    cut->opaque = false;
    _fill->setTexture(cut);
}

void VolumeSlider::free() {
    handlers_.clear();
    if (_btnMin) _btnMin->removeAllEventListeners();
    if (_btnMax) _btnMax->removeAllEventListeners();
    removeFromParent(true);
}
