#pragma once
#include <memory>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"
#include "screens/ScrMenuFull.h"

// The story of the first episode: the speaker beside a framed picture that changes every few
// seconds, one line of briefing beneath, and a continue button that leads to the campaign map.
class ScrIntro : public ScrMenuFull {
public:
    std::shared_ptr<eng::Button> _btnContinue;
    std::shared_ptr<eng::Sprite> _box;
    std::shared_ptr<eng::MovieClip> _frame;  // the story pictures, stepped by the screen itself
    std::shared_ptr<eng::MovieClip> _man;    // frame 0 while a picture is shown, 1 between
    std::shared_ptr<eng::TextField> _txt;

    // Seconds of the picture cycle.
    static constexpr double kFirstWait = 1.0, kShowTime = 3.0, kGapTime = 0.5;

    void draw() override;
    void activation() override;    // also starts the picture cycle
    void deactivation() override;  // also cancels its pending step
    void translate() override;
    std::string screenName() const override { return "Intro"; }
    std::string backPress() const override { return "continue"; }

    void touch_btns(eng::Button* target) override;
    void show();
    void hide();
    // The first of this intro's three pictures.
    virtual int firstPicture() const { return 0; }
    // The briefing line in a language (1 English, 2 Russian); empty for any other value.
    virtual std::string briefing(int language) const;

protected:
    std::vector<std::shared_ptr<eng::Button>> menuButtons() const override {
        return {_btnContinue};
    }

private:
    void wait(double seconds, void (ScrIntro::*next)());
    eng::TweenPtr wait_;  // the pending step of the cycle
};
