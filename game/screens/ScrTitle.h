#pragma once
#include <memory>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "screens/ScrBase.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenArt.h"

// The first screen: play, rate, more games, restore from the cloud, settings.
class ScrTitle : public ScrBase {
  public:
    std::shared_ptr<eng::Image> _name;
    std::shared_ptr<eng::Button> _btnPlay, _btnRate, _btnMore, _btnRestore, _btnSetteng;
    std::shared_ptr<eng::TextField> _txtRate, _txtMore, _txtRestore;
    std::unique_ptr<SaveNotice> _saveNotice;  // progress is not kept on this device

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Title"; }
    bool backLeavesGame() const override { return true; }
    void touch_btns(eng::DisplayObject* target);

  private:
    void setTexts(int lang);
    ScreenArt::Handlers handlers_;
};
