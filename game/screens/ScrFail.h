/*
 * Declares the lost-mission overlay as a set of overrides of the ScrBase steps, with its touch
 * listener kept where it can be dropped separately from the display.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "screens/ResultBoard.h"
#include "screens/ScrBase.h"
#include "screens/ScreenArt.h"

// The lost-mission overlay: nothing is recorded; a tap leads back to the map.
class ScrFail : public ScrBase {
  public:
    std::shared_ptr<eng::Quad> _back;
    std::unique_ptr<ResultBoard> _board;
    // The same sprite as _board->sprite, also used for the touch test.
    std::shared_ptr<eng::Sprite> _sprite;

    void draw() override;
    void activation() override;
    void deactivation() override;
    void free() override;
    void translate() override;
    std::string screenName() const override { return "Fail"; }
    std::string backPress() const override { return "board"; }
    void init_btn();
    void onTouch(eng::Event& e);

  private:
    void setTexts(int lang);
    ScreenArt::Handlers handlers_;
};
