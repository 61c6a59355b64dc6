/*
 * Builds the overlay that presents two other games and answers its three buttons. The base class
 * supplies the cover, the board and its slide; draw fills the board in coordinates measured from
 * its centre, so the top edge is at -kBoardH / 2. A tap on a game hands its address from the
 * deploy settings to the runtime, and the overlay stays open; the close button takes it down.
 */
#include "screens/ScrMore.h"

#include "audio/MySound.h"
#include "core/DeploySettings.h"
#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenManager.h"

namespace {
constexpr double kHeader = 56;
}

void ScrMore::draw() {
    drawBoard(0.7, kBoardW, kBoardH, kHeader);

    const double top = -kBoardH / 2 + 7;
    _nameTxt = ScreenKit::text(-kBoardW / 2 + 60, top, kBoardW - 120, kHeader, 28,
                               ScreenKit::kYellow);
    _sprite->addChild(_nameTxt);
    _btnBack = ScreenKit::button("btn_close0000", kBoardW / 2 - 7 - kHeader / 2, top + kHeader / 2);
    // Shrinks the button to fit the strip: (56 - 8) / 56 is about 0.86.
    _btnBack->scaleX = _btnBack->scaleY = (kHeader - 8) / 56.0;
    _sprite->addChild(_btnBack);

    const double gamesTop = top + kHeader + 2;
    // With a height of 336, top is -161, gamesTop -103 and room 264. The pictures are therefore
    // centred at about -32 and 90, some 121 apart.
    const double room = kBoardH / 2 - 7 - gamesTop;  // from the strip to the bottom edge
    _game1 = ScreenKit::button("Game10000", 0, gamesTop + room * 0.27);
    _sprite->addChild(_game1);
    _game2 = ScreenKit::button("Game20000", 0, gamesTop + room * 0.73);
    _sprite->addChild(_game2);
    _gameTxt1 = gameName(*_game1);
    _gameTxt2 = gameName(*_game2);

    nameButton("close", _btnBack);
    nameButton("game1", _game1);
    nameButton("game2", _game2);
    setTexts(1);  // a language slot of another value keeps these
    translate();
}

// Reshapes the button's own label instead of adding a field, so the name belongs to the button and
// moves with it. The box becomes the bottom 32 units of the old one, starting 12 further right and
// ending 72 short of the right end to clear the badge.
std::shared_ptr<eng::TextField> ScrMore::gameName(eng::Button& game) {
    eng::TextField& field = game.textField();
    auto t = std::static_pointer_cast<eng::TextField>(field.shared_from_this());
    // Read before setBoxSize, because the new position and width are worked out from the old size.
    const double w = t->boxWidth(), h = t->boxHeight();
    t->x += 12;
    t->y += h - kBandH;
    t->setBoxSize(w - 12 - kBadgeW, kBandH);
    t->setFontName("FONT");
    t->setFontSize(kGameNameSize);
    t->setHAlign(eng::HAlign::Left);
    t->setVAlign(eng::VAlign::Center);
    return t;
}

void ScrMore::setTexts(int lang) {
    const bool ru = lang == 2;
    _nameTxt->setText(ru ? "Наши игры" : "Our games");
    _gameTxt1->setText(ru ? "Небесная колонна" : "Sky Column");
    _gameTxt2->setText(ru ? "Колонна в пустыне" : "Desert Column");
}

void ScrMore::translate() {
    const int lang = ScreenKit::language();
    if (lang == 1 || lang == 2) setTexts(lang);
}

void ScrMore::touch_btns(eng::Button* target) {
    if (!target) return;
    auto keep = sharedAs<ScrMore>();  // closing frees the overlay while this runs
    if (target == _btnBack.get()) {
        if (GV::sound) GV::sound->playSFX("click");
        // Lets go of the buttons first, so no further tap reaches an overlay that is being closed.
        deactivation();
        if (GV::SM) GV::SM->free_screen();
    } else if (target == _game1.get()) {
        openPage(DeploySettings::current().moreGame1Url, "first");
    } else if (target == _game2.get()) {
        openPage(DeploySettings::current().moreGame2Url, "second");
    }
}

void ScrMore::openPage(const std::string& url, const char* which) {
    // An unset address is a normal case: it is logged and the tap has no other effect.
    if (url.empty()) {
        eng::Log::write(std::string("More games: no store page is set for the ") + which +
                        " game; nothing opened");
        return;
    }
    if (GV::runtime) GV::runtime->openURL(url);
}
