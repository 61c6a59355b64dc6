/*
 * Lays out the result board from its top centre downwards and slides it into view. The constructor
 * only builds the sprite, so the owner has to add it to the display, fill in the two text fields
 * and then call slideIn(). ScrComplete and ScrFail share it, differing in the emblem and the
 * ornament.
 */
#include "screens/ResultBoard.h"

#include "core/GV.h"
#include "engine/display/Quad.h"
#include "screens/ScreenArt.h"

ResultBoard::ResultBoard(const std::string& emblem, bool ornament) {
    sprite = std::make_shared<eng::Sprite>();
    sprite->x = GV::cent_X;
    // With cent_Y at 320 the board first spans -320 to -20, wholly above the screen, and comes to
    // rest spanning 120 to 420.
    sprite->y = -GV::cent_Y;
    // The whole board takes the tap, also on the seam where its halves meet.
    auto area = std::make_shared<eng::Quad>(2 * kHalfWidth, kHeight, 0x000000);
    area->x = -kHalfWidth;
    area->alpha = 0;
    sprite->addChild(area);
    auto left = ScreenArt::image("COM_back0000");
    left->x = -left->width();
    auto right = ScreenArt::image("COM_back0000");
    // A scale of -1 draws the image leftwards from its x, so x has to be its width for the
    // mirrored half to cover 0 to width.
    right->scaleX = -1;
    right->x = right->width();
    sprite->addChild(left);
    sprite->addChild(right);
    auto pic = ScreenArt::image(emblem);
    pic->pivotX = static_cast<int>(pic->width() / 2);
    pic->y = 22;
    sprite->addChild(pic);
    // The running top of the next piece: an emblem 100 high puts it at 22 + 100 + 4 = 126.
    double y = pic->y + pic->height() + 4;
    if (ornament) {
        auto l = ScreenArt::image("COM_line0000");
        l->x = -l->width();
        l->y = y;
        auto r = ScreenArt::image("COM_line0000");
        r->scaleX = -1;
        r->x = r->width();
        r->y = y;
        sprite->addChild(l);
        sprite->addChild(r);
        y += l->height() + 6;
    }
    const double headH = ornament ? 40 : 70;
    heading = ScreenArt::label(-165, y, 330, headH, ornament ? 23 : 30, ScreenArt::kYellow);
    heading->setHAlign(eng::HAlign::Center);
    sprite->addChild(heading);
    // Above the yellow band near the board's foot.
    tapLine = ScreenArt::label(-150, kHeight - 78, 300, 44, 17, ScreenArt::kWhite);
    tapLine->setHAlign(eng::HAlign::Center);
    sprite->addChild(tapLine);
}

void ResultBoard::slideIn(std::function<void()> arrived) {
    // Without a tween engine the board jumps to its place and `arrived` runs before this returns,
    // so callers must be ready for that.
    if (!GV::tweens) {
        sprite->y = GV::cent_Y - 200;
        if (arrived) arrived();
        return;
    }
    GV::tweens->tween(sprite, 0.5).animate(eng::Prop::Y, GV::cent_Y - 200).onComplete(
        std::move(arrived));
}
