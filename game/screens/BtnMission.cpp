/*
 * Draws a mission button for the episode in GV and starts its mission on a tap. The constructor
 * sets up picture and label, init() places the button and hooks the tap, and update() refreshes
 * the picture from Progress. The mission number is worked out from GV::episode at each use, so
 * update() has to run after the episode changes.
 */
#include "screens/BtnMission.h"

#include "core/GV.h"
#include "engine/events/Event.h"
#include "screens/Progress.h"
#include "screens/ScrBase.h"
#include "screens/ScreenArt.h"
#include "screens/ScreenManager.h"

BtnMission::BtnMission(int num) : eng::Button(ScreenArt::tex("btn_mission0001")), _num(num) {
    const eng::Rect r = getBounds(this);
    pivotX = static_cast<int>(r.width / 2);
    pivotY = static_cast<int>(r.height / 2);
    useHandCursor = true;
    // The number sits on the face, a little up and left of the middle, clear of the state's
    // badge at the lower right; as the button's own label it shrinks with a press.
    eng::TextField& field = textField();
    _numTxt = std::static_pointer_cast<eng::TextField>(field.shared_from_this());
    _numTxt->setBoxSize(r.width - 4, r.height - 4);
    _numTxt->setFontName("FONT");
    _numTxt->setFontSize(kNumberSize);
    _numTxt->setHAlign(eng::HAlign::Center);
    _numTxt->setVAlign(eng::VAlign::Center);
    _numTxt->touchable = false;
    _numTxt->setText(std::to_string(num + 1));
}

void BtnMission::init(double px, double py) {
    x = px;
    y = py;
    addEventListener(eng::Event::TRIGGERED, [this](eng::Event&) { init_level(); });
}

int BtnMission::missionNumber() const {
    // Episode 2 and position 4 give mission 24; a negative episode counts as episode 0.
    return 10 * (GV::episode < 0 ? 0 : GV::episode) + _num;
}

void BtnMission::update(double px, double py) {
    x = px;
    y = py;
    const int state = Progress::level(missionNumber());
    _texName = state == 2 ? "btn_mission0002" : state == 0 ? "btn_mission0000" : "btn_mission0001";
    setUpState(ScreenArt::tex(_texName));
    _numTxt->setColor(state == 0 ? kLockedColor : ScreenArt::kWhite);
}

void BtnMission::init_level() {
    const int m = missionNumber();
    if (Progress::level(m) == 0) return;  // locked: not even a sound
    const std::string target = GV::isRedactor ? "Redactor" : "Game";
    // Asked before anything changes, so a refusal leaves GV::mission and the current screen as
    // they were.
    if (!ScreenManager::canShow(target)) {
        ScreenManager::refuse(target);
        return;
    }
    ScreenArt::click();
    GV::mission = m;
    // The old screen is deactivated before the transition begins, with GV::mission already set.
    if (GV::SM && GV::SM->screen) GV::SM->screen->deactivation();
    if (GV::SM) GV::SM->transition_screen(target);
}

void BtnMission::free() {
    removeAllEventListeners();
    _numTxt.reset();
    removeFromParent(true);
}
