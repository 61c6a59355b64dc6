#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "screens/ScrOverlayBoard.h"

class MyButton;
class MySoundVolume;
class MyMusicVolume;

// The settings overlay: effect and music volume, English or Russian. Volumes act at once, a new
// language re-translates the screens on display, and everything is saved on the way out.
class ScrSettings : public ScrOverlayBoard {
public:
    std::shared_ptr<eng::TextField> _nameTxt;
    std::shared_ptr<MySoundVolume> _btnSound;
    std::shared_ptr<MyMusicVolume> _btnMusic;
    std::shared_ptr<eng::Button> _btnEn, _btnRu;
    // The frame around the button of the language in force; hidden for a language the game does
    // not know.
    std::shared_ptr<eng::Image> _langSel;
    std::shared_ptr<MyButton> _btnBack;

    static constexpr double kBoardW = 500, kBoardH = 380;

    void draw() override;
    void free() override;  // the sliders and the back button first
    void translate() override;
    void setTexts(int lang);  // 2 Russian, anything else English
    std::string screenName() const override { return "Settings"; }
    std::string backPress() const override { return "back"; }
    void touch_btns(eng::Button* target) override;

protected:
    // The sliders answer from the start; these only once the board has arrived.
    std::vector<std::shared_ptr<eng::Button>> boardButtons() const override;

private:
    void setLanguage(int language);
    void markLanguage();
};
