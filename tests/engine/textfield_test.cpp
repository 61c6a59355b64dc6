/*
 * Checks how a text field lays out its text: alignment in the box, scaling, line breaks, wrapping,
 * kerning, and what happens when a glyph or a font is missing. The fixture registers a small font
 * with round measures before each test and drops all fonts afterwards, so expected positions can
 * be worked out by hand. A test sets up a field and then reads its bounds or line count, which
 * reflect the text, box and fonts as they are at that moment.
 */
#include <gtest/gtest.h>

#include "TestTextures.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

using namespace eng;

namespace {

// A font of size 10: every glyph 8 x 10 on an advance of 10 (space 5), lines 12 apart, so at
// font size 20 a glyph is 16 x 20, advances 20 and lines are 24 apart.
class TextFieldTest : public testing::Test {
protected:
    void SetUp() override {
        auto f = std::make_shared<BitmapFont>();
        f->size = 10;
        f->lineHeight = 12;
        f->base = 10;
        for (char32_t c : std::u32string(U"ABCDEFGHIJKLMNOPQRSTUVWXYZабв")) {
            BitmapFont::Glyph g;
            g.id = c;
            g.texture = testTexture(8, 10);
            g.xAdvance = 10;
            f->addGlyph(g);
        }
        // The space gets an advance but no texture: it takes up room between words and adds
        // nothing to the bounds of the glyphs.
        BitmapFont::Glyph sp;
        sp.id = U' ';
        sp.xAdvance = 5;
        f->addGlyph(sp);
        // Pulls a V that follows an A back by 2; no other pair is kerned.
        f->addKerning(U'A', U'V', -2);
        BitmapFont::registerFont("TEST", f);
        // Messages logged once would otherwise stay silent if an earlier test had already caused
        // them, and the tests that count log lines depend on a fresh start.
        Log::resetOnce();
    }
    // The registry is shared by the whole program, so a font left in it would be found by the next
    // test.
    void TearDown() override { BitmapFont::unregisterAll(); }
    TextField field(double w, double h, const std::string& text, double size = 10) {
        return TextField(w, h, text, "TEST", size);
    }
};

struct AlignCase {
    HAlign h;
    VAlign v;
    double x, y;  // where "AB" (20 x 10 at size 10, box 100 x 50) begins
};

class TextAlign : public TextFieldTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheTextInItsBox) {
    TextField tf = field(100, 50, "AB");
    tf.setHAlign(GetParam().h);
    tf.setVAlign(GetParam().v);
    // Bounds cover the visible glyphs: A starts at 0 and advances 10, B adds its 8, giving 18.
    // Alignment goes by the advances instead, 20 in all.
    Rect r = tf.textBounds();
    EXPECT_DOUBLE_EQ(r.x, GetParam().x);
    EXPECT_DOUBLE_EQ(r.y, GetParam().y);
    EXPECT_DOUBLE_EQ(r.width, 18);  // the last glyph is 8 wide
    EXPECT_DOUBLE_EQ(r.height, 10);
}

// The line is 20 wide and 12 high for the placement. Centred it begins at (100 - 20) / 2 = 40 and
// (50 - 12) / 2 = 19; at the right and bottom at 100 - 20 = 80 and 50 - 12 = 38.
INSTANTIATE_TEST_SUITE_P(TextField, TextAlign,
                         testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                         AlignCase{HAlign::Center, VAlign::Center, 40, 19},
                                         AlignCase{HAlign::Right, VAlign::Bottom, 80, 38},
                                         AlignCase{HAlign::Right, VAlign::Top, 80, 0}));

TEST_F(TextFieldTest, SizeScalesFromTheFontsOwnSize) {
    TextField tf = field(400, 100, "AB", 20);
    tf.setHAlign(HAlign::Left);
    tf.setVAlign(VAlign::Top);
    Rect r = tf.textBounds();
    // Twice the font's own size: 20 of advance for A plus 16 for the visible B.
    EXPECT_DOUBLE_EQ(r.width, 36);
    EXPECT_DOUBLE_EQ(r.height, 20);
    tf.setText("A\nB");
    EXPECT_EQ(tf.numLines(), 2);
    // One line step of 24 and then the height of the last glyph, not two full lines.
    EXPECT_DOUBLE_EQ(tf.textBounds().height, 24 + 20);
}

TEST_F(TextFieldTest, LineBreaksAndWordWrap) {
    TextField tf = field(60, 100, "ABC DEF");  // 30 + 5 + 30 does not fit in 60
    tf.setHAlign(HAlign::Left);
    tf.setVAlign(VAlign::Top);
    EXPECT_EQ(tf.numLines(), 2);
    // Exactly the width needed, 30 + 5 + 30: a line that just fits is not wrapped.
    tf.setBoxSize(65, 100);
    EXPECT_EQ(tf.numLines(), 1);
    tf.setText("ABCDEFGHIJ");  // one word wider than the box stays on its line
    EXPECT_EQ(tf.numLines(), 1);
    // Four lines: A, an empty one, B, and another empty one after the final break.
    tf.setText("A\n\nB\n");  // empty lines count
    EXPECT_EQ(tf.numLines(), 4);
    // An empty text has no line at all, unlike an empty line within a text.
    tf.setText("");
    EXPECT_EQ(tf.numLines(), 0);
}

TEST_F(TextFieldTest, CentredLinesAreCentredEachOnItsOwn) {
    TextField tf = field(100, 100, "ABCD\nAB");
    tf.setHAlign(HAlign::Center);
    tf.setVAlign(VAlign::Top);
    // ABCD runs from 30 and its last glyph ends at 30 + 30 + 8 = 68. AB is centred by itself and
    // begins at 40, inside that span, so the bounds are those of the longer line.
    Rect r = tf.textBounds();
    EXPECT_DOUBLE_EQ(r.x, 30);  // the 40 wide line
    EXPECT_DOUBLE_EQ(r.width, 38);
    EXPECT_DOUBLE_EQ(r.height, 12 + 10);
}

// Spaces at either end of a line take no room: a text written "MISSION \n FAILED" centres
// each word as if the spaces were not there. Spaces between words keep their width.
TEST_F(TextFieldTest, SpacesAtTheEndsOfALineTakeNoRoom) {
    struct Case {
        const char* text;
        HAlign align;
        double x, width;  // of the glyphs, box 100 wide
        int lines;
    };
    // In "A B" the inner space counts: 10 + 5 + 10 = 25 puts it at 37.5, with 10 + 5 + 8 = 23
    // visible. "ABCD EFGH " fits as 85 and shows 40 + 5 + 38 = 83. The last case needs 115, so it
    // breaks, and its second line shows 60 + 8 = 68.
    const Case cases[] = {
        {"AB \n AB", HAlign::Center, 40, 18, 2},  // both lines where "AB" alone would be
        {"  AB", HAlign::Center, 40, 18, 1},
        {"AB  ", HAlign::Right, 80, 18, 1},
        {" AB", HAlign::Left, 0, 18, 1},
        {"A  B", HAlign::Left, 0, 28, 1},          // 10 + 5 + 5, then B
        {"A B", HAlign::Center, 37.5, 23, 1},
        {"ABCD EFGH ", HAlign::Left, 0, 83, 1},
        {"ABCD EFGHIJK", HAlign::Left, 0, 68, 2},  // 40 + 5 + 70 wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextField tf = field(100, 100, c.text);
        tf.setHAlign(c.align);
        tf.setVAlign(VAlign::Top);
        const Rect r = tf.textBounds();
        EXPECT_DOUBLE_EQ(r.x, c.x);
        EXPECT_DOUBLE_EQ(r.width, c.width);
        EXPECT_EQ(tf.numLines(), c.lines);
    }
}

TEST_F(TextFieldTest, KerningMovesTheNextGlyph) {
    TextField plain = field(100, 20, "AB"), kerned = field(100, 20, "AV");
    plain.setHAlign(HAlign::Left);
    kerned.setHAlign(HAlign::Left);
    // Both texts would be 18 wide without kerning; the pair AV comes to 16.
    EXPECT_DOUBLE_EQ(plain.textBounds().width - kerned.textBounds().width, 2);
}

TEST_F(TextFieldTest, MissingGlyphIsSkippedAndLoggedOnce) {
    LogCapture log;
    TextField tf = field(200, 20, "A#B#", 10);
    tf.setHAlign(HAlign::Left);
    // The same 18 as plain "AB": a missing glyph leaves no gap behind.
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 18);
    tf.setText("##");
    // Asks for the line count so that the new text has been laid out before the log is examined.
    tf.numLines();
    int mentions = 0;
    for (const auto& l : log.lines())
        if (l.find("\"#\"") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

TEST_F(TextFieldTest, CyrillicTextUsesItsGlyphs) {
    TextField tf = field(200, 20, "абв");
    tf.setHAlign(HAlign::Left);
    // Two advances of 10 and a glyph of 8: the text is taken letter by letter, although each of
    // these letters is two bytes in UTF-8.
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 28);
}

TEST_F(TextFieldTest, MissingFontIsLoggedOnceAndDrawnAsBoxes) {
    LogCapture log;
    TextField tf(200, 40, "HELLO", "NOPE", 10);
    Rect r = tf.textBounds();
    EXPECT_GT(r.width, 0);
    EXPECT_EQ(tf.numLines(), 1);
    // A second field with the same missing font must not log again: the message is given once for
    // the font, not once for each field.
    TextField again(200, 40, "X", "NOPE", 10);
    again.numLines();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("NOPE"));
}

TEST_F(TextFieldTest, FontRegisteredLaterIsPickedUp) {
    TextField tf(200, 40, "AB", "LATER", 10);
    tf.setHAlign(HAlign::Left);
    // Measuring now makes the field lay itself out with the boxes, so the later check proves that
    // this result is dropped when the font appears, without the text being set again.
    double boxes = tf.textBounds().width;
    BitmapFont::registerFont("LATER", BitmapFont::getFont("TEST"));
    EXPECT_DOUBLE_EQ(tf.textBounds().width, 18);
    EXPECT_NE(boxes, 18);
}

TEST_F(TextFieldTest, OnlyTheBoxIsHitAndBounded) {
    Stage stage(800, 600);
    auto tf = std::make_shared<TextField>(100, 30, "A", "TEST", 10);
    tf->x = 50;
    stage.addChild(tf);
    EXPECT_DOUBLE_EQ(tf->width(), 100);
    // The box spans 50 to 150 on the stage, so 55 lies inside it and 151 is just past its right
    // edge, where the stage itself answers.
    EXPECT_EQ(stage.hitTest({55, 2}), tf.get());  // no glyph there, but inside the box
    EXPECT_EQ(stage.hitTest({151, 2}), &stage);
}

}  // namespace
