/*
 * Shows the ending picture with a line above and below it, and one button that goes to the map.
 * draw() places everything and fills in English, then translate() replaces it if the settings name
 * a language.
 */
#include "screens/ScrEnd.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenManager.h"

void ScrEnd::draw() {
    drawBackdrop();

    const double cx = GV::cent_X, cy = GV::cent_Y;
    _pic = ScreenKit::picture("E_title0000", cx, cy + 6);
    addChild(_pic);
    const double half = _pic->height() / 2;

    // Both lines are placed from the picture's height: this 52 high box ends 8 px above half that
    // height over cy + 6, and the lower one starts 10 px below the opposite edge.
    _txt1 = ScreenKit::text(cx - 300, cy + 6 - half - 60, 600, 52, 40, ScreenKit::kYellow);
    addChild(_txt1);
    _txt2 = ScreenKit::text(cx - 300, cy + 6 + half + 10, 600, 40, 24);
    addChild(_txt2);

    _btnBack = ScreenKit::button("btn_back0000", GV::scr_X - 44, 44, true);
    addChild(_btnBack);
    nameButton("back", _btnBack);
    setTexts(1);  // a language slot of another value keeps these
    translate();
}

void ScrEnd::setTexts(int lang) {
    const bool ru = lang == 2;
    _txt1->setText(ru ? "ПОБЕДА!" : "VICTORY!");
    _txt2->setText(ru ? "СПАСИБО ЗА ИГРУ!" : "THANK YOU FOR PLAYING!");
}

void ScrEnd::translate() {
    const int lang = ScreenKit::language();
    if (lang == 1 || lang == 2) setTexts(lang);
}

void ScrEnd::touch_btns(eng::Button* target) {
    if (target != _btnBack.get()) return;
    if (GV::sound) GV::sound->playSFX("click");
    // Done before the transition so that further taps do not start another.
    deactivation();
    if (GV::SM) GV::SM->transition_screen("Map");
}
