// The game boots with the picture set its screen needs: the 2x set once a design pixel covers
// 1.5 device pixels, with every name, size and pivot the same as in the 1x set.
#include <gtest/gtest.h>

#include <array>

#include "support/Harness.h"
#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "engine/text/BitmapFont.h"

namespace {

TEST(DenseScreen, PictureSetFollowsTheDrawable) {
    struct Case {
        int w, h;
        bool desktop;
        int set;
    };
    const Case cases[] = {
        {760, 500, false, 1},    // the design area itself
        {960, 540, false, 1},    // 888x500 design px: 1.08 each
        {1140, 750, false, 2},   // exactly 1.5
        {1280, 800, false, 2},   // 800x500 design px: 1.6
        {2400, 1080, false, 2},  // a wide phone: 1111x500, 2.16
        {2400, 1080, true, 1},   // the desktop harness draws 760x500 whatever the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.desktop ? " desktop" : " device"));
        Harness::Options o;
        o.screenW = c.w;
        o.screenH = c.h;
        o.desktop = c.desktop;
        Harness h(o);
        ASSERT_TRUE(GV::assets);
        EXPECT_EQ(GV::assets->contentScale(), c.set);
        // What the game sees does not change; only the texels behind it do.
        const eng::TexturePtr pause = GV::assets->getTexture("btn_pause0000");
        const eng::TexturePtr soldier = GV::assets->getTexture("her_1_body0000");
        const eng::TexturePtr back = GV::assets->getTexture("Ba\u0441k1");
        for (const auto& t : {pause, soldier, back}) {
            ASSERT_FALSE(t->placeholder) << t->name;
            EXPECT_EQ(t->region.width, t->width * c.set) << t->name;
            EXPECT_EQ(t->region.height, t->height * c.set) << t->name;
        }
        EXPECT_EQ(back->width, 900);
        const auto font = eng::BitmapFont::getFont("FONT");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->size, 32);
        EXPECT_EQ(font->lineHeight, 42);
        ASSERT_TRUE(font->glyph(U'A'));
        EXPECT_EQ(font->glyph(U'A')->xAdvance, 25);
    }
}

// Sizes and pivots in design pixels are identical in both sets, picture for picture.
TEST(DenseScreen, BothSetsGiveTheSameDesignSizes) {
    std::map<std::string, std::array<double, 4>> plain;
    for (int set : {1, 2}) {
        Harness::Options o;
        o.desktop = false;
        o.screenW = 760 * set;
        o.screenH = 500 * set;
        Harness h(o);
        ASSERT_EQ(GV::assets->contentScale(), set);
        const auto names = GV::assets->allTextureNames();
        ASSERT_FALSE(names.empty());
        for (const std::string& n : names) {
            const eng::TexturePtr t = GV::assets->getTexture(n);
            const std::array<double, 4> m{t->width, t->height, t->pivotX, t->pivotY};
            if (set == 1)
                plain[n] = m;
            else
                EXPECT_EQ(plain.at(n), m) << n;
        }
        if (set == 2) {
            EXPECT_EQ(names.size(), plain.size());
        }
    }
}

}  // namespace
