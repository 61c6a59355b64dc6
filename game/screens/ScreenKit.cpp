/*
 * Supplies the parts from which overlay boards are put together: a dimming cover, centred buttons
 * and pictures, text fields, the layered board and its slide into view. The pieces are returned
 * without a parent, so the caller adds them where they belong. Boards are drawn around their own
 * origin, which lets slideIn() place one by its centre.
 */
#include "screens/ScreenKit.h"

#include "core/GV.h"
#include "engine/assets/AssetManager.h"

namespace ScreenKit {

eng::TexturePtr texture(const std::string& name) {
    return GV::assets ? GV::assets->getTexture(name) : nullptr;
}

int language() {
    // Settings too short to hold the slot give 0, which callers can tell apart from 1 and 2.
    return GV::settings.size() > 2 ? GV::settings[2] : 0;
}

std::shared_ptr<eng::Quad> cover(double alpha) {
    // Ten larger than the screen and shifted by -5, so the edges stay covered by a margin of 5.
    auto q = std::make_shared<eng::Quad>(GV::scr_X + 10, GV::scr_Y + 10, 0x000000);
    q->x = -5;
    q->y = -5;
    q->alpha = alpha;
    return q;
}

namespace {
// Pivot at the middle of the object's own bounds, which then sits at (x, y).
void centreOn(eng::DisplayObject& o, double x, double y) {
    const eng::Rect r = o.getBounds(&o);
    o.pivotX = r.x + r.width / 2;
    o.pivotY = r.y + r.height / 2;
    o.x = x;
    o.y = y;
}
}  // namespace

std::shared_ptr<eng::Button> button(const std::string& textureName, double x, double y,
                                    bool mirrored) {
    auto b = std::make_shared<eng::Button>(texture(textureName));
    centreOn(*b, x, y);
    // The flip turns about the pivot, which centreOn() has put in the middle, so the button stays
    // at (x, y).
    if (mirrored) b->scaleX = -1;
    b->useHandCursor = true;
    return b;
}

std::shared_ptr<eng::Image> picture(const std::string& textureName, double x, double y) {
    auto img = std::make_shared<eng::Image>(texture(textureName));
    centreOn(*img, x, y);
    img->touchable = false;
    return img;
}

std::shared_ptr<eng::TextField> text(double x, double y, double w, double h, double size,
                                     std::uint32_t color) {
    auto t = std::make_shared<eng::TextField>(w, h, "", "FONT", size, color);
    t->x = x;
    t->y = y;
    t->touchable = false;
    return t;
}

std::shared_ptr<eng::Sprite> board(double w, double h, double headerHeight) {
    auto s = std::make_shared<eng::Sprite>();
    auto layer = [&](double inset, std::uint32_t color, double height) {
        // The inset narrows both sides: with w 500 and inset 7 the layer is 486 wide and starts at
        // -243. The height is passed in separately, so a layer can be a mere strip.
        auto q = std::make_shared<eng::Quad>(w - 2 * inset, height, color);
        q->x = -w / 2 + inset;
        q->y = -h / 2 + inset;
        s->addChild(q);
        return q;
    };
    // The order matters, since each layer partly covers the one before and leaves its edge visible
    // as a border.
    layer(0, 0x1d1f1a, h);
    layer(2, 0x6f7d4a, h - 4);
    layer(7, 0x2e3524, h - 14);
    if (headerHeight > 0) {
        layer(7, 0x3b4430, headerHeight);
        auto line = layer(7, kYellow, 2);
        // The line starts at the header's top and moves down by its height: with h 380 and a
        // header of 56, from -183 to -127.
        line->y += headerHeight;
    }
    return s;
}

void slideIn(const std::shared_ptr<eng::DisplayObject>& b, double toY, double seconds,
             std::function<void()> arrived) {
    b->x = GV::cent_X;
    b->y = -GV::scr_Y / 2.0;
    // Without tweens the board is placed at once, and arrived still runs, so code waiting for it
    // is not left hanging.
    if (!GV::tweens) {
        b->y = toY;
        if (arrived) arrived();
        return;
    }
    GV::tweens->tween(b, seconds, eng::Transition::Linear)
        .animate(eng::Prop::Y, toY)
        .onComplete(std::move(arrived));
}

}  // namespace ScreenKit
