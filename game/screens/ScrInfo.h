#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "screens/ScrMenuFull.h"

// The unit encyclopedia: every unit and support strike as a picture button, in two rows. A
// picture opens the unit card of its number, the same card a mission shows at its first start.
class ScrInfo : public ScrMenuFull {
public:
    std::shared_ptr<eng::Button> _btnSetteng, _btnBack;
    std::shared_ptr<eng::TextField> _name1, _name2;
    std::array<std::shared_ptr<eng::Button>, 7> _btnU;  // combat units, left to right
    std::array<std::shared_ptr<eng::Button>, 3> _btnS;  // support strikes
    // The card's name under each picture, in the order of the buttons.
    std::array<std::shared_ptr<eng::TextField>, 7> _txtU;
    std::array<std::shared_ptr<eng::TextField>, 3> _txtS;

    // The card number of each picture, in the order of the rows.
    static constexpr std::array<int, 7> kUnitCards = {0, 1, 2, 4, 7, 8, 9};
    static constexpr std::array<int, 3> kSupportCards = {3, 5, 6};
    static constexpr double kPitch = 100;  // between the centres of neighbouring pictures
    // The pictures are shrunk to this width so that seven fit a row at the pitch; their names
    // stand under them in a box as wide as the pitch allows.
    static constexpr double kPictureWidth = 94, kNameSize = 13, kNameSizeMin = 9;

    void draw() override;
    void translate() override;
    void setTexts(int lang);  // 2 Russian, anything else English
    std::string screenName() const override { return "Info"; }
    std::string backPress() const override { return "back"; }

    void touch_btns(eng::Button* target) override;
    void open(int card);  // the unit card of that number, on top of everything

protected:
    std::vector<std::shared_ptr<eng::Button>> menuButtons() const override;

private:
    std::shared_ptr<eng::Button> picture(int card, double x, double y);
    std::shared_ptr<eng::TextField> nameUnder(const eng::Button& picture);
    static void fitName(eng::TextField& t, const std::string& name);
};
