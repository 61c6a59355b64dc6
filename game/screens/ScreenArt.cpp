/*
 * Makes the display objects that menu screens have in common and keeps track of their listeners.
 * The picture and button makers get their textures through tex(), while backdrop() and panel() add
 * finished pieces straight to a given container. Handlers remembers each listener it attaches, so
 * that a screen can drop them all with one call.
 */
#include "screens/ScreenArt.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "engine/assets/AssetManager.h"

eng::TexturePtr ScreenArt::tex(const std::string& name) {
    return GV::assets ? GV::assets->getTexture(name) : nullptr;
}

std::shared_ptr<eng::Image> ScreenArt::image(const std::string& texture) {
    auto img = std::make_shared<eng::Image>(tex(texture));
    img->touchable = false;
    return img;
}

std::shared_ptr<eng::Button> ScreenArt::button(const std::string& texture, double x, double y) {
    auto b = std::make_shared<eng::Button>(tex(texture));
    // The bounds are taken in the button's own space, so the centre does not depend on where the
    // button stands. The casts keep the pivot whole: a width of 75 gives 37.
    const eng::Rect r = b->getBounds(b.get());
    b->pivotX = static_cast<int>(r.x + r.width / 2);
    b->pivotY = static_cast<int>(r.y + r.height / 2);
    b->x = x;
    b->y = y;
    b->useHandCursor = true;
    return b;
}

std::shared_ptr<eng::TextField> ScreenArt::label(double x, double y, double w, double h,
                                                 double size, std::uint32_t color) {
    auto t = std::make_shared<eng::TextField>(w, h, "", "FONT", size, color);
    t->x = x;
    t->y = y;
    t->touchable = false;
    return t;
}

void ScreenArt::backdrop(eng::DisplayObjectContainer& into, const std::string& texture,
                         std::uint32_t color) {
    auto back = std::make_shared<eng::Quad>(GV::scr_X, GV::scr_Y, color);
    back->touchable = false;
    into.addChild(back);
    double x = 0, y = 0;
    // As many tiles as the area needs: twenty left the lower right corner bare on screens wider
    // than 1133 (21:9 phones, wide windows).
    while (y <= GV::scr_Y) {
        // Tiles run left to right, then down. For an area of 1000 by 640, x goes from 0 to 945 and
        // y from 0 to 567, which makes four rows of six.
        auto tile = image(texture);
        tile->x = x;
        tile->y = y;
        into.addChild(tile);
        x += 189;
        if (x > GV::scr_X) {
            x = 0;
            y += 189;
        }
    }
}

void ScreenArt::panel(eng::DisplayObjectContainer& into, double x, double y, double w, double h) {
    auto outer = std::make_shared<eng::Quad>(w, h, kBevel);
    outer->x = x;
    outer->y = y;
    into.addChild(outer);
    // Eight smaller and offset by four, so the outer colour shows as an even rim.
    auto inner = std::make_shared<eng::Quad>(w - 8, h - 8, kPanel);
    inner->x = x + 4;
    inner->y = y + 4;
    into.addChild(inner);
}

void ScreenArt::click() {
    if (GV::sound) GV::sound->playSFX("click");
}

void ScreenArt::Handlers::on(const std::shared_ptr<eng::EventDispatcher>& d,
                             const std::string& type, eng::EventDispatcher::Listener fn) {
    if (!d) return;
    // The entry holds its target weakly, so a listed listener does not keep a button alive.
    list_.push_back({d, type, d->addEventListener(type, std::move(fn))});
}

void ScreenArt::Handlers::clear() {
    // Targets that have already gone are skipped, and the emptied list makes a repeated call
    // harmless.
    for (auto& e : list_)
        if (auto d = e.target.lock()) d->removeEventListener(e.type, e.id);
    list_.clear();
}
