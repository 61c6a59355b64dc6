#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "screens/ScrMenuFull.h"

// The ending, shown once after the twentieth mission: the victory picture between two lines of
// thanks, and a button on to the campaign map.
class ScrEnd : public ScrMenuFull {
public:
    std::shared_ptr<eng::Image> _pic;
    std::shared_ptr<eng::Button> _btnBack;
    std::shared_ptr<eng::TextField> _txt1, _txt2;

    void draw() override;
    void translate() override;
    void setTexts(int lang);  // 2 Russian, anything else English
    std::string screenName() const override { return "End"; }
    std::string backPress() const override { return "back"; }
    void touch_btns(eng::Button* target) override;

protected:
    std::vector<std::shared_ptr<eng::Button>> menuButtons() const override { return {_btnBack}; }
};
