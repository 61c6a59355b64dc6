#pragma once
#include <memory>
#include <string>

#include "core/IGameObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

class MyButton;

// The unit card: a dimmed full-screen card introducing a unit or a support strike, until OK.
// Card n is the one mission n brings; the encyclopedia opens any of them.
class UnitScr : public IGameObject, public std::enable_shared_from_this<UnitScr> {
  public:
    int _num = 0;
    std::shared_ptr<eng::Quad> _back0;
    std::shared_ptr<eng::Sprite> _sprite;
    std::shared_ptr<eng::Quad> _back1;
    std::shared_ptr<eng::Image> _line1, _line2;
    std::shared_ptr<eng::Image> _pic;
    std::shared_ptr<eng::TextField> _nameTxt, _descrTxt;
    std::shared_ptr<MyButton> _btn_ok;
    bool _isFree = false;

    // The card, the top of its picture below the card's top, and the description's field.
    static constexpr double kCardW = 392, kCardH = 396, kPicTop = 10;
    static constexpr double kTextW = 340, kTextH = 120;

    // Creates the card and runs init.
    static std::shared_ptr<UnitScr> make(int num);
    // The card's name and description in a language (1 English, 2 Russian; others English).
    static std::string cardName(int num, int language);
    static std::string cardText(int num, int language);

    // The card shown now (the latest made and not yet closed), or null.
    static std::shared_ptr<UnitScr> shown();

    void init(int num);  // builds, shows on top of everything and slides in; joins objs
    void update() override {}
    void free() override;
};
