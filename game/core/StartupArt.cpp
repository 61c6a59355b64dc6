/*
 * Draws the two pictures from plain coloured rectangles, so neither needs a texture. Each
 * rectangle is added as the next child, so the order of the calls is the order of painting, and
 * outlines come before what they frame. The loading clip runs itself: its two listeners share one
 * frame count, which a frame raises by one and stepLoading()'s event raises to the start of the
 * next lamp.
 */
#include "core/StartupArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"

namespace {
constexpr std::uint32_t kOutline = 0x1d1f1a, kPanel = 0x2e3524, kBevel = 0x6f7d4a,
                        kYellow = 0xf2c230, kOlive = 0x5a6b34, kOliveDark = 0x48562a,
                        kKhaki = 0xc8b27a;
constexpr const char* kStepEvent = "loadingStep";

std::shared_ptr<eng::Quad> quad(eng::Sprite& parent, double x, double y, double w, double h,
                                std::uint32_t color, double rotation = 0) {
    auto q = std::make_shared<eng::Quad>(w, h, color);
    q->x = x;
    q->y = y;
    q->rotation = rotation;
    q->touchable = false;
    parent.addChild(q);
    return q;
}

// A small vehicle of the marching column: hull, turret, wheels.
void vehicle(eng::Sprite& p, double x, double ground, double w, double h) {
    quad(p, x - 2, ground - h - 2, w + 4, h + 4, kOutline);
    quad(p, x, ground - h, w, h, kOlive);
    quad(p, x, ground - h * 0.35, w, h * 0.35, kOliveDark);
    // The turret spans 1.45 h down to 0.95 h above the ground, so it overlaps the hull by 0.05 h
    // and leaves no gap. For h = 22 and ground 118 it ends at 97.1, and the hull starts at 96.
    quad(p, x + w * 0.25, ground - h * 1.45, w * 0.45, h * 0.5, kOutline);
    quad(p, x + w * 0.25 + 2, ground - h * 1.45 + 2, w * 0.45 - 4, h * 0.5 - 4, kOlive);
    quad(p, x + w * 0.7, ground - h * 1.3, w * 0.45, 4, kOutline);
    quad(p, x + w * 0.1, ground - h * 0.75, w * 0.8, 3, kKhaki);
}
}  // namespace

std::shared_ptr<eng::Sprite> StartupArt::makeLogo() {
    auto logo = std::make_shared<eng::Sprite>();
    logo->touchable = false;
    auto& l = *logo;
    const double W = 400, H = 170;
    quad(l, 0, 0, W, H, kOutline);
    quad(l, 3, 3, W - 6, H - 6, kBevel);
    quad(l, 8, 8, W - 16, H - 16, kPanel);
    // Yellow hazard bands at the top and the bottom.
    for (int i = 0; i < 2; ++i) {
        const double y = i == 0 ? 18 : H - 26;
        quad(l, 18, y, W - 36, 8, kYellow);
    }
    // The column: three vehicles advancing right, growing toward the front.
    const double ground = 118;
    quad(l, 18, ground, W - 36, 4, kBevel);
    vehicle(l, 40, ground, 54, 22);
    vehicle(l, 120, ground, 62, 26);
    vehicle(l, 208, ground, 72, 30);
    // The strike: a double chevron pointing ahead.
    const double cx = 320, cy = 86, arm = 34, th = 9;
    for (int i = 0; i < 2; ++i) {
        const double ox = cx + i * 22;
        // With the pivot at the arm's right end, ox places the tip. The two turns swing the tails
        // about 24 px back, one up and one down, which makes the point face right.
        quad(l, ox, cy - th / 2, arm, th, kYellow, std::numbers::pi / 4)->pivotX = arm;
        quad(l, ox, cy - th / 2, arm, th, kYellow, -std::numbers::pi / 4)->pivotX = arm;
    }
    return logo;
}

std::shared_ptr<eng::Sprite> StartupArt::makeLoading() {
    auto clip = std::make_shared<eng::Sprite>();
    clip->touchable = false;
    const int kLamps = 7;
    const double size = 14, gap = 8;
    auto lamps = std::make_shared<std::vector<std::shared_ptr<eng::Quad>>>();
    for (int i = 0; i < kLamps; ++i) {
        quad(*clip, i * (size + gap) - 2, -2, size + 4, size + 4, kOutline);
        lamps->push_back(quad(*clip, i * (size + gap), 0, size, size, kOliveDark));
    }
    (*lamps)[0]->color = kYellow;
    // Held by shared_ptr because the listeners outlive this call. They do not capture the clip,
    // which would then keep itself alive.
    auto frames = std::make_shared<int>(0);
    auto show = [lamps, frames] {
        // One lamp on, stepping every 6 frames; its neighbour behind glows dimly.
        const int n = static_cast<int>(lamps->size());
        // Frame 13 lights lamp 13 / 6 = 2 and dims lamp 1; frame 42 is back at lamp 0, with lamp 6
        // dim.
        const int lit = (*frames / 6) % n;
        for (int i = 0; i < n; ++i)
            (*lamps)[i]->color =
                i == lit ? kYellow : (i == (lit + n - 1) % n ? kBevel : kOliveDark);
    };
    clip->addEventListener(eng::Event::ENTER_FRAME, [frames, show](eng::Event&) {
        ++*frames;
        show();
    });
    // Goes to the next multiple of 6, so the light moves exactly one lamp: 13 becomes 18, and 12
    // also becomes 18.
    clip->addEventListener(kStepEvent, [frames, show](eng::Event&) {
        *frames += 6 - *frames % 6;
        show();
    });
    return clip;
}

void StartupArt::stepLoading(eng::DisplayObject& loading) {
    loading.dispatchEventWith(kStepEvent);
}
