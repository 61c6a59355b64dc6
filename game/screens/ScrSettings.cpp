/*
 * Builds the settings board and handles its language and back buttons, while the two volume
 * controls are objects of their own. draw() ends in translate(), so the texts and the language
 * frame match the stored setting from the start. A language press writes settings[2] and asks the
 * screen manager to translate; back saves and then closes.
 */
#include "screens/ScrSettings.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "persistence/MySaveGame.h"
#include "screens/MyButton.h"
#include "screens/MyMusicVolume.h"
#include "screens/MySoundVolume.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenManager.h"

namespace {
constexpr double kHeader = 56;
}

void ScrSettings::draw() {
    drawBoard(0.7, kBoardW, kBoardH, kHeader);

    // Positions count from the board's centre: -380 / 2 + 7 gives -183. With the header of 56, the
    // sound row lies at -79, the music row at -15 and the languages at 59.
    const double top = -kBoardH / 2 + 7;
    _nameTxt = ScreenKit::text(-kBoardW / 2 + 20, top, kBoardW - 40, kHeader, 28, ScreenKit::kYellow);
    _sprite->addChild(_nameTxt);

    // The track sits right of centre, so the icon and the minus button fit on its left.
    _btnSound = std::make_shared<MySoundVolume>();
    _btnSound->init(24, top + kHeader + 48);
    _sprite->addChild(_btnSound);
    _btnMusic = std::make_shared<MyMusicVolume>();
    _btnMusic->init(24, top + kHeader + 112);
    _sprite->addChild(_btnMusic);

    const double langY = top + kHeader + 186;
    // Added before the two language buttons so that it lies beneath them.
    _langSel = ScreenKit::picture("Btn_langSel0000", -66, langY);
    _sprite->addChild(_langSel);
    _btnEn = ScreenKit::button("Btn_English0000", -66, langY);
    _sprite->addChild(_btnEn);
    _btnRu = ScreenKit::button("Btn_Russian0000", 66, langY);
    _sprite->addChild(_btnRu);

    const std::string ok = "btn_her_\xD0\xBE\xD0\xBA"
                           "0000";
    _btnBack = std::make_shared<MyButton>(ok, ok);
    _btnBack->init(0, kBoardH / 2 - 46, 22, 0xffffff, "");
    _sprite->addChild(_btnBack);

    nameButton("soundMinus", _btnSound->_btnMin);
    nameButton("soundPlus", _btnSound->_btnMax);
    nameButton("musicMinus", _btnMusic->_btnMin);
    nameButton("musicPlus", _btnMusic->_btnMax);
    nameButton("language1", _btnEn);
    nameButton("language2", _btnRu);
    nameButton("back", _btnBack);
    setTexts(1);  // a language slot of another value keeps these
    translate();
}

void ScrSettings::setTexts(int lang) {
    // Only 2 selects Russian, so draw() can pass 1 to fill in the English defaults.
    const bool ru = lang == 2;
    _nameTxt->setText(ru ? "Настройки" : "Settings");
    _btnBack->_txt->setText(ru ? "Назад" : "Back");
}

void ScrSettings::translate() {
    const int lang = ScreenKit::language();
    // An unknown language skips the texts, but markLanguage() still has to run to hide the frame.
    if (lang == 1 || lang == 2) setTexts(lang);
    markLanguage();
}

void ScrSettings::markLanguage() {
    const int lang = ScreenKit::language();
    _langSel->visible = lang == 1 || lang == 2;
    // The frame takes its x from the chosen button, -66 for English or 66 for Russian, so it
    // follows if the buttons are moved.
    if (_langSel->visible) _langSel->x = (lang == 1 ? _btnEn : _btnRu)->x;
}

std::vector<std::shared_ptr<eng::Button>> ScrSettings::boardButtons() const {
    return {_btnBack, _btnEn, _btnRu};
}

void ScrSettings::free() {
    deactivation();
    if (_btnBack) _btnBack->free();
    if (_btnSound) _btnSound->free();
    if (_btnMusic) _btnMusic->free();
    ScrOverlayBoard::free();
}

void ScrSettings::touch_btns(eng::Button* target) {
    if (!target) return;
    auto keep = sharedAs<ScrSettings>();  // closing frees the overlay while this runs
    if (GV::sound) GV::sound->playSFX("click");
    if (target == _btnBack.get()) {
        deactivation();
        // The save comes before free_screen(), while this screen is still in place.
        if (GV::save) GV::save->local_save();
        if (GV::SM) GV::SM->free_screen();
    } else if (target == _btnEn.get()) {
        setLanguage(1);
    } else if (target == _btnRu.get()) {
        setLanguage(2);
    }
}

void ScrSettings::setLanguage(int language) {
    if (GV::settings.size() <= 2) return;  // the loader makes the record whole; never index past it
    // This changes only the value in memory; the back branch of touch_btns() is what calls
    // local_save().
    GV::settings[2] = language;
    if (GV::SM) GV::SM->translate();
}
