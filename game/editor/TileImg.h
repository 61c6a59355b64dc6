#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

// A painted cell of the editor's tile layers (1, 2 and 4): the tile's picture with its
// top-left corner at the cell's corner, and the tile number in _num.
class TileImg : public eng::Sprite {
  public:
    int _num = 0;
    std::shared_ptr<eng::Image> _img;
    bool _isFree = false;

    static std::shared_ptr<TileImg> make(int x, int y, int value);
    // "J_tiles00" + the value in two digits (J_tiles0005, J_tiles0017).
    static std::string textureName(int v);
    void free();

  protected:
    void init(int x, int y, int value, const std::string& texture);
};

// A painted enemy of the editor's layer 3: the enemy palette's own picture of the code, so a
// painted enemy looks like the button it was chosen with.
class TileImg2 : public TileImg {
  public:
    static std::shared_ptr<TileImg2> make(int x, int y, int value);
    // "R_en00" + the value in two digits.
    static std::string textureName(int v);
};

// A value in two digits, as the editor's picture names want it ("05", "17").
std::string twoDigits(int v);
// Adds the picture to the container with its top-left corner at 0, 0, whatever pivot the atlas
// gives; null without assets.
std::shared_ptr<eng::Image> addCornerPicture(eng::Sprite& to, const std::string& texture);
