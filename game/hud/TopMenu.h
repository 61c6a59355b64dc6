#pragma once
#include <array>
#include <memory>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

class HeroBase;
class EnBase;

// The mission's head-up display: money, clock, progress arrow, unit and support buttons, pause.
// It also keeps the per-class unit lists of GV.
class TopMenu : public eng::Sprite {
  public:
    TopMenu();
    std::array<int, 8> _prices = {100, 150, 150, 300, 200, 400, 600, 0};
    std::array<int, 8> _numArr = {};
    std::array<std::shared_ptr<eng::Button>, 8> _btn;     // _btn0 .. _btn7
    std::array<std::shared_ptr<eng::TextField>, 8> _num;  // count labels
    std::array<std::shared_ptr<eng::TextField>, 8> _pr;   // price labels
    std::array<std::shared_ptr<eng::Button>, 3> _sup_btn;
    std::shared_ptr<eng::Button> _btnPause;
    std::shared_ptr<eng::TextField> _money, _timer;
    std::shared_ptr<eng::Quad> _l;
    std::shared_ptr<eng::Image> _arrow;

    void init_level();
    void touch_btns(eng::DisplayObject* target);  // the trigger handler of every button
    void pause_game();
    void addmoney(int n);
    void calcTime(int t);
    void check_prices();
    void addToHerClass(const std::shared_ptr<HeroBase>& unit, int n);
    void removeFromHerClass(const HeroBase* unit, int n);
    void addToEnClass(const std::shared_ptr<EnBase>& unit, int n);
    void removeFromEnClass(const EnBase* unit, int n);

    // "unit0".."unit6", "support0".."support2", "pause": the button of that name (scripted input).
    eng::Button* buttonByName(const std::string& name);

    std::shared_ptr<eng::Quad> _moneyBox;  // the black box behind the money

  private:
    void layout();  // places everything for the current design area
};
