/*
 * Shows two rows of unit pictures with names, and opens a unit's card when its picture is tapped.
 * draw() builds each picture and then its name, setTexts() fills and fits the names, and
 * touch_btns() finds the tapped button and acts on it. Buttons, names and card numbers are matched
 * by index, so _btnU, _txtU and kUnitCards must keep one order, and likewise the support arrays.
 */
#include "screens/ScrInfo.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenManager.h"

std::shared_ptr<eng::Button> ScrInfo::picture(int card, double x, double y) {
    char name[16];
    // Card 7 gives "H_pic0007". Sixteen bytes hold the prefix, ten digits and the terminator.
    std::snprintf(name, sizeof name, "H_pic%04d", card);
    auto b = ScreenKit::button(name, x, y);
    const double w = b->width();
    // One factor for both axes keeps the proportions: a skin twice kPictureWidth wide gets 0.5. A
    // width of 0 is left unscaled to avoid dividing by it.
    if (w > 0) b->scaleX = b->scaleY = kPictureWidth / w;
    addChild(b);
    return b;
}

std::shared_ptr<eng::TextField> ScrInfo::nameUnder(const eng::Button& picture) {
    // Measured in this screen's space, after scaling, so picture() must already have added the
    // button.
    const eng::Rect r = picture.getBounds(this);
    // The box is 6 px narrower than the pitch, which leaves that gap between neighbouring names.
    auto t = ScreenKit::text(picture.x - kPitch / 2 + 3, r.y + r.height + 3, kPitch - 6, 34,
                             kNameSize);
    t->setVAlign(eng::VAlign::Top);
    addChild(t);
    return t;
}

void ScrInfo::draw() {
    drawBackdrop();

    _btnBack = ScreenKit::button("btn_back0000", 44, 44);
    addChild(_btnBack);
    nameButton("back", _btnBack);
    _btnSetteng = ScreenKit::button("btn_set0000", GV::scr_X - 44, 44);
    addChild(_btnSetteng);
    nameButton("settings", _btnSetteng);

    const double cx = GV::cent_X, cy = GV::cent_Y;
    const double combatY = cy - 62, supportY = cy + 118;
    _name1 = ScreenKit::text(cx - 250, combatY - 84, 500, 36, 28, ScreenKit::kYellow);
    addChild(_name1);
    _name2 = ScreenKit::text(cx - 250, supportY - 84, 500, 36, 28, ScreenKit::kYellow);
    addChild(_name2);

    for (std::size_t i = 0; i < _btnU.size(); ++i) {
        // Index 3 lands on cx and index 0 three pitches to its left. The cast comes first because
        // an unsigned i - 3 would wrap for the first three.
        const double x = cx + (static_cast<double>(i) - 3) * kPitch;
        _btnU[i] = picture(kUnitCards[i], x, combatY);
        nameButton("unit" + std::to_string(i + 1), _btnU[i]);
        _txtU[i] = nameUnder(*_btnU[i]);
    }
    // Under the middle three of the combat row.
    for (std::size_t i = 0; i < _btnS.size(); ++i) {
        const double x = cx + (static_cast<double>(i) - 1) * kPitch;
        _btnS[i] = picture(kSupportCards[i], x, supportY);
        nameButton("support" + std::to_string(i + 1), _btnS[i]);
        _txtS[i] = nameUnder(*_btnS[i]);
    }
    setTexts(1);  // a language slot of another value keeps these
    translate();
}

void ScrInfo::setTexts(int lang) {
    const bool ru = lang == 2;
    _name1->setText(ru ? "Боевые Юниты" : "Combat Units");
    _name2->setText(ru ? "Поддержка" : "Support");
    const int card = ru ? 2 : 1;
    for (std::size_t i = 0; i < _txtU.size(); ++i) fitName(*_txtU[i], UnitScr::cardName(kUnitCards[i], card));
    for (std::size_t i = 0; i < _txtS.size(); ++i) fitName(*_txtS[i], UnitScr::cardName(kSupportCards[i], card));
}

// Starts again from the full size on every call, so a name shrunk for one language does not stay
// small in the other.
void ScrInfo::fitName(eng::TextField& t, const std::string& name) {
    // A long single word ("Гранатометчик") cannot wrap: it gets a smaller size until it fits
    // the box, so it never runs into its neighbour's name.
    t.setFontSize(kNameSize);
    t.setText(name);
    // Measures before each step and goes down one size at a time. It stops at kNameSizeMin even if
    // the name is still too wide.
    for (double size = kNameSize - 1; size >= kNameSizeMin && t.textBounds().width > t.boxWidth();
         size -= 1)
        t.setFontSize(size);
}

void ScrInfo::translate() {
    const int lang = ScreenKit::language();
    if (lang == 1 || lang == 2) setTexts(lang);
}

// Lists the buttons touch_btns() tells apart; a new button has to be added in both.
std::vector<std::shared_ptr<eng::Button>> ScrInfo::menuButtons() const {
    std::vector<std::shared_ptr<eng::Button>> all = {_btnBack, _btnSetteng};
    all.insert(all.end(), _btnU.begin(), _btnU.end());
    all.insert(all.end(), _btnS.begin(), _btnS.end());
    return all;
}

void ScrInfo::touch_btns(eng::Button* target) {
    if (!target) return;
    if (target == _btnBack.get()) {
        if (GV::sound) GV::sound->playSFX("click");
        deactivation();  // one transition, however often it is tapped
        if (GV::SM) GV::SM->transition_screen("Map");
        return;
    }
    if (target == _btnSetteng.get()) {
        if (GV::sound) GV::sound->playSFX("click");
        // Unlike the way back, this does not deactivate the page, which stays in use beneath the
        // settings.
        if (GV::SM) GV::SM->open_screen("Settings");
        return;
    }
    for (std::size_t i = 0; i < _btnU.size(); ++i)
        if (target == _btnU[i].get()) return open(kUnitCards[i]);
    for (std::size_t i = 0; i < _btnS.size(); ++i)
        if (target == _btnS[i].get()) return open(kSupportCards[i]);
}

void ScrInfo::open(int card) {
    if (GV::sound) GV::sound->playSFX("click");
    auto unit = UnitScr::make(card);
    // The card is not this screen's, but its OK can be pressed by name while it is shown.
    if (unit && unit->_btn_ok) nameButton("ok", unit->_btn_ok);
}
