/*
 * Makes the buttons of the three palettes, which differ in their picture and in the screen method
 * that receives their value. A common init() places the button and listens for the end of a touch,
 * and the virtual select() then hands position and value to the editor screen.
 */
#include "editor/BtnTile.h"

#include "core/GV.h"
#include "editor/ScrRedactor.h"
#include "editor/TileImg.h"
#include "engine/assets/AssetManager.h"
#include "engine/events/Event.h"

std::shared_ptr<BtnTile> BtnTile::make(int x, int y, int value) {
    auto b = std::make_shared<BtnTile>();
    b->init(x, y, value, TileImg::textureName(value));
    if (value == 0 && GV::assets && GV::assets->hasTexture("Ob_btn0000")) {
        // Tile 0 is the empty cell's own outline; the eraser's cross, as on the other two
        // palettes, says what choosing it paints.
        auto cross = addCornerPicture(*b, "Ob_btn0000");
        cross->touchable = false;
    }
    return b;
}

std::shared_ptr<BtnTile2> BtnTile2::make(int x, int y, int value) {
    auto b = std::make_shared<BtnTile2>();
    b->init(x, y, value, TileImg2::textureName(value));
    return b;
}

std::shared_ptr<BtnTile3> BtnTile3::make(int x, int y, int value) {
    auto b = std::make_shared<BtnTile3>();
    b->init(x, y, value, "Ob_btn00" + twoDigits(value));
    return b;
}

void BtnTile::init(int px, int py, int value, const std::string& texture) {
    x = px;
    y = py;
    _num = value;
    useHandCursor = true;
    _img = addCornerPicture(*this, texture);
    addEventListener(eng::Event::TOUCH, [this](eng::Event& e) {
        auto& te = static_cast<eng::TouchEvent&>(e);
        if (!te.getTouch(this, eng::TouchPhase::Ended)) return;
        // The screen is looked up at the time of the touch, so a button keeps no pointer to it.
        // One that lies on no ScrRedactor does nothing.
        for (auto* p = parent(); p; p = p->parent()) {
            if (auto* screen = dynamic_cast<ScrRedactor*>(p)) {
                select(*screen);
                return;
            }
        }
    });
}

// x and y are in the palette layer's coordinates. The marker lies in that same layer, so the
// screen can give it these numbers unchanged.
void BtnTile::select(ScrRedactor& screen) {
    screen.select_tile(static_cast<int>(x), static_cast<int>(y), _num);
}

void BtnTile2::select(ScrRedactor& screen) {
    screen.select_tile2(static_cast<int>(x), static_cast<int>(y), _num);
}

void BtnTile3::select(ScrRedactor& screen) {
    screen.select_tile3(static_cast<int>(x), static_cast<int>(y), _num);
}

void BtnTile::free() {
    removeAllEventListeners();
    _img.reset();
    removeFromParent(true);
}
