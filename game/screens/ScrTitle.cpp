/*
 * Lays out the title screen and sends each button press to its destination. draw() creates the
 * objects once, activation() attaches the button handlers and applies the stored volumes, and
 * deactivation() takes the handlers off. Play switches to another screen, rate opens a web
 * address, and the other three buttons open screens through open_screen(). The presses share
 * touch_btns(), which tells the buttons apart by address.
 */
#include "screens/ScrTitle.h"

#include "audio/MySound.h"
#include "core/DeploySettings.h"
#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "persistence/MySaveGame.h"
#include "screens/Progress.h"
#include "screens/ScreenManager.h"

void ScrTitle::draw() {
    ScreenArt::backdrop(*this, "TexturGreen0000");
    const double cx = GV::cent_X, cy = GV::cent_Y;
    _name = ScreenArt::image("T_title0000");
    // The cast keeps the pivot on a whole unit: a picture 301 wide gets 150.
    _name->pivotX = static_cast<int>(_name->width() / 2);
    _name->pivotY = static_cast<int>(_name->height() / 2);
    _name->x = cx;
    _name->y = cy - 70;
    addChild(_name);

    _btnSetteng = ScreenArt::button("btn_set0000", GV::scr_X - 40, 40);
    addChild(_btnSetteng);
    // One row under the title: play right of the centre line, the three small ones to its left.
    const double row = cy + 105;
    _btnPlay = ScreenArt::button("Tit_btn_play0000", cx + 130, row);
    addChild(_btnPlay);
    _btnRate = ScreenArt::button("Tit_btn_rate0000", cx - 270, row + 8);
    _btnMore = ScreenArt::button("Tit_btn_more0000", cx - 160, row + 8);
    _btnRestore = ScreenArt::button("Tit_btn_restore0000", cx - 50, row + 8);
    // The list holds pointers to the members, so the loop copies no shared pointers.
    for (auto* b : {&_btnRate, &_btnMore, &_btnRestore}) addChild(*b);
    auto under = [&](const std::shared_ptr<eng::Button>& b) {
        // The box is 116 wide and starts 58 left of the button's x, so the centred text stands
        // under the button's middle.
        auto t = ScreenArt::label(b->x - 58, b->y + 38, 116, 24, 14, ScreenArt::kWhite);
        t->setHAlign(eng::HAlign::Center);
        addChild(t);
        return t;
    };
    _txtRate = under(_btnRate);
    _txtMore = under(_btnMore);
    _txtRestore = under(_btnRestore);

    // Under the buttons' labels, when progress cannot be kept.
    _saveNotice = std::make_unique<SaveNotice>(*this, cx, GV::scr_Y - 46);
    _saveNotice->refresh();

    nameButton("play", _btnPlay);
    nameButton("rate", _btnRate);
    nameButton("more", _btnMore);
    nameButton("restore", _btnRestore);
    nameButton("settings", _btnSetteng);
    setTexts(1);  // a language slot of another value keeps these
    translate();
}

void ScrTitle::activation() {
    ScrBase::activation();
    for (auto* b : {&_btnPlay, &_btnRate, &_btnMore, &_btnRestore, &_btnSetteng}) {
        eng::DisplayObject* raw = b->get();
        // The handler captures this, so it must not outlast the screen; handlers_ removes its
        // listeners when cleared or destroyed.
        handlers_.on(*b, eng::Event::TRIGGERED, [this, raw](eng::Event&) { touch_btns(raw); });
    }
    _saveNotice->refresh();
    // The volumes kept in the save take effect here, every time the title is shown.
    if (GV::sound) {
        // Dividing by 10.0 and not 10 keeps the fraction: a setting of 7 gives a volume of 0.7,
        // where integer division would give 0.
        GV::sound->setVolumeMUS(Progress::setting(1) / 10.0);
        GV::sound->setVolumeSOUND(Progress::setting(0) / 10.0);
    }
}

void ScrTitle::deactivation() {
    handlers_.clear();
}

void ScrTitle::free() {
    // The handlers come off while the buttons are still held, before the children are removed.
    handlers_.clear();
    removeChildren(true);
    ScrBase::free();
}

void ScrTitle::setTexts(int lang) {
    const bool ru = lang == 2;
    _txtRate->setText(ru ? "Оценить" : "Rate");
    _txtMore->setText(ru ? "Еще игры" : "More games");
    _txtRestore->setText(ru ? "Восстановить" : "Restore");
}

void ScrTitle::translate() {
    // A language of 0 leaves the texts alone; of the other values, 2 gives Russian and the rest
    // English.
    if (const int lang = Progress::language()) setTexts(lang);
    if (_saveNotice) _saveNotice->translate();
}

void ScrTitle::touch_btns(eng::DisplayObject* target) {
    ScreenArt::click();
    if (target == _btnPlay.get()) {
        // With the handlers off, a second press during the transition cannot start another one.
        deactivation();
        // Slot 3 records that play has been pressed before. It is set and saved ahead of the
        // transition, so later presses go straight to the map.
        if (Progress::setting(3) == 0) {
            Progress::setSetting(3, 1);
            if (GV::save) GV::save->local_save();
            // Refreshed right after the save, so the notice can take its result into account.
            _saveNotice->refresh();
            // A build without the story screen goes on to the map.
            if (GV::SM)
                GV::SM->transition_screen(ScreenManager::canShow("Intro") ? "Intro" : "Map");
        } else if (GV::SM) {
            GV::SM->transition_screen("Map");
        }
    } else if (target == _btnRate.get()) {
        const std::string& url = DeploySettings::current().rateUrl;
        // An empty address is only logged; otherwise a missing runtime and a failed openURL() end
        // in the same log line.
        if (url.empty())
            eng::Log::write("Title: no store page is set for Rate; nothing opened");
        else if (!GV::runtime || !GV::runtime->openURL(url))
            eng::Log::write("Title: the store page " + url + " could not be opened");
    } else if (target == _btnMore.get()) {
        // Unlike play, this branch and the next two leave the title's handlers attached.
        if (GV::SM) GV::SM->open_screen("More");
    } else if (target == _btnRestore.get()) {
        if (GV::SM) GV::SM->open_screen("Restore");
    } else if (target == _btnSetteng.get()) {
        if (GV::SM) GV::SM->open_screen("Settings");
    }
}
