#pragma once
#include <memory>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "screens/ScrBase.h"
#include "screens/ScreenArt.h"

// The overlay over a halted mission: continue it, or quit to the map without a result.
class ScrPause : public ScrBase {
  public:
    std::shared_ptr<eng::Quad> _back;
    std::shared_ptr<eng::Sprite> _sprite;  // the board; its reference point is its top centre
    std::shared_ptr<eng::TextField> _nameTxt;
    std::shared_ptr<eng::Button> _btnQuit, _btnContinue;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Pause"; }
    std::string backPress() const override { return "continue"; }
    void init_btn();
    void touch_btns(eng::DisplayObject* target);

  private:
    ScreenArt::Handlers handlers_;
};
