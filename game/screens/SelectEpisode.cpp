/*
 * Builds an episode box in its constructor; afterwards translate changes nothing but the two
 * texts. The count of complete missions is read once, so later progress shows when the box is
 * built anew. free empties the box and takes it off its parent.
 */
#include "screens/SelectEpisode.h"

#include "screens/Progress.h"
#include "screens/ScreenArt.h"

SelectEpisode::SelectEpisode(double px, double py, int num) : _num(num) {
    x = px;
    y = py;
    ScreenArt::panel(*this, -kWidth / 2, 0, kWidth, kHeight);
    _name = ScreenArt::label(-kWidth / 2 + 6, 12, kWidth - 12, 30, 22, ScreenArt::kYellow);
    _name->setHAlign(eng::HAlign::Center);
    addChild(_name);
    _pic = ScreenArt::image("M_pic000" + std::to_string(num));
    _pic->pivotX = static_cast<int>(_pic->width() / 2);
    _pic->x = 0;
    _pic->y = 56;
    addChild(_pic);
    _complete = Progress::completeInEpisode(num);
    _numComplete = ScreenArt::label(-kWidth / 2 + 6, kHeight - 52, kWidth - 12, 40, 15,
                                    ScreenArt::kWhite);
    _numComplete->setHAlign(eng::HAlign::Center);
    addChild(_numComplete);
    // Episode 1 alone can carry the lock; otherwise _lock stays null.
    if (num == 1 && Progress::setting(4) != 1) {
        _lock = ScreenArt::image("EpisodeLock0000");
        _lock->pivotX = static_cast<int>(_lock->width() / 2);
        _lock->pivotY = static_cast<int>(_lock->height() / 2);
        // With a picture 120 wide centred on 0, the lock's centre lands at 60 - 14 = 46.
        _lock->x = _pic->x + _pic->width() / 2 - 14;  // over the corner, inside the box
        _lock->y = _pic->y + _pic->height() - 8;
        addChild(_lock);
    }
    // Gives the texts a first content, as translate leaves them alone when the language reads 0.
    setTexts(1);
    translate();
}

void SelectEpisode::setTexts(int lang) {
    static const char* const kNames[2][3] = {{"Jungle", "City", "Mountains"},
                                             {"Джунгли", "Город", "Горы"}};
    // A number outside 0 to 2 shows the first name.
    const int n = _num >= 0 && _num < 3 ? _num : 0;
    _name->setText(kNames[lang == 2 ? 1 : 0][n]);
    _numComplete->setText(std::to_string(_complete) + "/10 " +
                          (lang == 2 ? "завершено" : "complete"));
}

void SelectEpisode::translate() {
    if (const int lang = Progress::language()) setTexts(lang);
}

void SelectEpisode::free() {
    removeAllEventListeners();
    removeChildren(true);
    removeFromParent(true);
}
