/*
 * Draws real text through a headless renderer and judges the picture by counting red pixels. Each
 * test starts with its own 400 by 160 display and asset manager, with the font registered as FONT
 * before the body runs. A test adds objects to the stage, renders, and only then reads pixels
 * back.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"

using namespace eng;

namespace {

// Shift 16 gives red, 8 green and 0 blue: 0x203040 yields 32, 48 and 64, so the backing box is not
// counted as red.
int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 255); }

// The game's own font drawn through the real renderer.
class TextRender : public testing::Test {
protected:
    void SetUp() override {
        assets = std::make_unique<AssetManager>(display.renderer(), SC_SOURCE_DIR "/assets");
        ASSERT_TRUE(assets->loadFont("FONT", "font/font.fnt"));
    }
    void TearDown() override { BitmapFont::unregisterAll(); }

    // Counts pixels of the rectangle whose red is high and green and blue low.
    int redPixels(int x0, int y0, int x1, int y1) {
        int n = 0;
        // The right and bottom edges are excluded, so (0, 0, 400, 160) covers the display exactly.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint32_t p = display.pixel(x, y);
                if (channel(p, 16) > 180 && channel(p, 8) < 80 && channel(p, 0) < 80) ++n;
            }
        return n;
    }

    // Declared before the assets, which use its renderer: members are destroyed in reverse, so the
    // assets go first.
    HeadlessDisplay display{400, 160, 400, 160};
    std::unique_ptr<AssetManager> assets;
};

TEST_F(TextRender, TintedLinesLandInsideTheirAlignedBox) {
    auto box = std::make_shared<Quad>(300, 120, 0x203040);
    box->x = 50;
    box->y = 20;
    display.stage().addChild(box);
    auto tf = std::make_shared<TextField>(300, 120, "Strike Column\nКОЛОННА 123", "FONT", 24,
                                          0xff2020);
    tf->x = 50;
    tf->y = 20;
    display.stage().addChild(tf);
    display.render();
    display.saveScreenshot(SC_BINARY_DIR "/textfield_render.png");

    Rect r = tf->textBounds();
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_NEAR(r.x + r.width / 2, 150, 20);   // centred across
    EXPECT_NEAR(r.y + r.height / 2, 60, 10);   // and down
    // The bounds are relative to the field, so its position (50, 20) is added to reach display
    // pixels.
    int x0 = 50 + int(r.x), y0 = 20 + int(r.y);
    int inside = redPixels(x0, y0, x0 + int(r.width) + 1, y0 + int(r.height) + 1);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(redPixels(0, 0, 400, y0 - 2), 0);  // nothing above the text
    EXPECT_EQ(redPixels(0, 0, x0 - 2, 160), 0);  // nothing left of it
}

TEST_F(TextRender, ButtonLabelIsDrawnOverItsSkin) {
    auto btn = std::make_shared<Button>(nullptr);
    btn->textField().setBoxSize(200, 60);
    btn->textField().setFontSize(30);
    btn->textField().setColor(0xff0000);
    btn->setText("PLAY");
    btn->x = 100;
    btn->y = 50;
    display.stage().addChild(btn);
    display.render();
    // The 200 by 60 box at (100, 50) ends at (300, 110).
    EXPECT_GT(redPixels(100, 50, 300, 110), 200);
    EXPECT_EQ(redPixels(0, 0, 100, 160), 0);
}

}  // namespace
