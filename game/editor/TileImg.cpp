/*
 * Builds the pictures the level editor shows for painted tiles and enemies. Both make functions
 * turn the value into a texture name and hand it to the shared init, which places the object,
 * keeps the value and adds the picture.
 */
#include "editor/TileImg.h"

#include "core/GV.h"
#include "engine/assets/AssetManager.h"

std::string twoDigits(int v) {
    // 5 gives "05" and 17 gives "17"; negative values and those of three digits pass through
    // unpadded.
    return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v);
}

std::shared_ptr<eng::Image> addCornerPicture(eng::Sprite& to, const std::string& texture) {
    if (!GV::assets) return nullptr;
    auto img = std::make_shared<eng::Image>(GV::assets->getTexture(texture));
    img->pivotX = 0;
    img->pivotY = 0;
    to.addChild(img);
    return img;
}

std::shared_ptr<TileImg> TileImg::make(int x, int y, int value) {
    auto t = std::make_shared<TileImg>();
    t->init(x, y, value, textureName(value));
    return t;
}

std::string TileImg::textureName(int v) {
    return "J_tiles00" + twoDigits(v);
}

void TileImg::init(int px, int py, int value, const std::string& texture) {
    x = px;
    y = py;
    _num = value;
    _img = addCornerPicture(*this, texture);
    touchable = false;  // taps go through to the cell below
}

void TileImg::free() {
    if (_isFree) return;
    _isFree = true;
    _img.reset();
    removeFromParent(true);
}

std::shared_ptr<TileImg2> TileImg2::make(int x, int y, int value) {
    auto t = std::make_shared<TileImg2>();
    // textureName is static, so the enemy name has to be chosen here and passed into init.
    t->init(x, y, value, textureName(value));
    return t;
}

std::string TileImg2::textureName(int v) {
    return "R_en00" + twoDigits(v);
}
