#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

class ScrRedactor;

// A button of one of the editor's palettes: its picture at its slot and its value in _num. At
// the end of a touch on it, it tells the editor screen it lies on (x, y and value), which
// chooses the value and moves the palette's marker here.
class BtnTile : public eng::Sprite {
  public:
    int _num = 0;
    std::shared_ptr<eng::Image> _img;

    // The tile palette's button: picture "J_tiles00" + the value in two digits.
    static std::shared_ptr<BtnTile> make(int x, int y, int value);
    void free();

  protected:
    void init(int x, int y, int value, const std::string& texture);
    virtual void select(ScrRedactor& screen);
};

// The enemy palette's button: picture "R_en00" + the value in two digits.
class BtnTile2 : public BtnTile {
  public:
    static std::shared_ptr<BtnTile2> make(int x, int y, int value);

  protected:
    void select(ScrRedactor& screen) override;
};

// The object palette's button: picture "Ob_btn00" + the value in two digits.
class BtnTile3 : public BtnTile {
  public:
    static std::shared_ptr<BtnTile3> make(int x, int y, int value);

  protected:
    void select(ScrRedactor& screen) override;
};
