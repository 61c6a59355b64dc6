#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "screens/ButtonHandlers.h"
#include "screens/ScrBase.h"

// The overlay that shows two more of our games; each picture opens that game's store page.
class ScrMore : public ScrBase {
public:
    std::shared_ptr<eng::Quad> _back;
    std::shared_ptr<eng::Sprite> _sprite;  // the board, its origin at its centre
    std::shared_ptr<eng::TextField> _nameTxt;
    std::shared_ptr<eng::Button> _btnBack, _game1, _game2;

    static constexpr double kBoardW = 360, kBoardH = 336, kSlide = 0.2;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "More"; }

    void init_btn();
    void touch_btns(eng::Button* target);
    bool ready() const { return !handlers_.empty(); }  // the board has arrived

private:
    static void openPage(const std::string& url, const char* which);
    ButtonHandlers handlers_;
};
