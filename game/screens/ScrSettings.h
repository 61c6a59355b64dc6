#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "screens/ButtonHandlers.h"
#include "screens/ScrBase.h"

class MyButton;
class MySoundVolume;
class MyMusicVolume;

// The settings overlay: effect and music volume, English or Russian. Volumes act at once, a new
// language re-translates the screens on display, and everything is saved on the way out.
class ScrSettings : public ScrBase {
public:
    std::shared_ptr<eng::Quad> _back;
    std::shared_ptr<eng::Sprite> _sprite;  // the board, its origin at its centre
    std::shared_ptr<eng::TextField> _nameTxt;
    std::shared_ptr<MySoundVolume> _btnSound;
    std::shared_ptr<MyMusicVolume> _btnMusic;
    std::shared_ptr<eng::Button> _btnEn, _btnRu;
    std::shared_ptr<MyButton> _btnBack;

    static constexpr double kBoardW = 500, kBoardH = 380, kSlide = 0.2;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Settings"; }

    void init_btn();
    void touch_btns(eng::Button* target);
    bool ready() const { return !handlers_.empty(); }  // the board has arrived

private:
    void setLanguage(int language);
    ButtonHandlers handlers_;
};
