#pragma once
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "screens/ButtonHandlers.h"
#include "screens/ScrBase.h"

// The ending, shown once after the twentieth mission: the victory picture between two lines of
// thanks, and a button on to the campaign map.
class ScrEnd : public ScrBase {
public:
    std::shared_ptr<eng::Quad> _back;
    std::shared_ptr<eng::Image> _pic;
    std::shared_ptr<eng::Button> _btnBack;
    std::shared_ptr<eng::TextField> _txt1, _txt2;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "End"; }
    void touch_btns(eng::Button* target);

private:
    ButtonHandlers handlers_;
};
