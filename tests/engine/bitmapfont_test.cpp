/*
 * Checks the text-format bitmap font parser, the font registry and the UTF-8 decoder. A
 * well-formed font is parsed against a map of page textures, and its metrics, glyph regions and
 * kerning are compared with the numbers in the text. A table of broken fonts then goes through the
 * same parse call, where each must give no font and a message naming the trouble. The registry is
 * shared static state, so its test empties it before ending.
 */
#include <gtest/gtest.h>

#include "TestTextures.h"
#include "engine/text/BitmapFont.h"

using namespace eng;

namespace {

// The first two lines end in \r\n and the rest in \n, so both endings must parse. Ids are decimal
// code points: 65 is A, 32 the space, 1046 Ж.
const char* kFont =
    "info face=\"Test Sans\" size=20 bold=1 italic=0 charset=\"\" unicode=1\r\n"
    "common lineHeight=24 base=18 scaleW=128 scaleH=64 pages=2 packed=0\r\n"
    "page id=0 file=\"a_0.png\"\n"
    "page id=1 file=\"a_1.png\"\n"
    "chars count=3\n"
    "char id=65   x=10  y=20  width=12 height=16 xoffset=1 yoffset=2 xadvance=13 page=0 chnl=15\n"
    "char id=32   x=0   y=0   width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0 chnl=15\n"
    "char id=1046 x=0   y=0   width=14 height=16 xoffset=0 yoffset=2 xadvance=15 page=1 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=1046 amount=-2\n";

// The keys must equal the file names in the font's page lines, since parse finds its textures by
// them. The second page is a fresh copy, so its region can be moved.
std::map<std::string, TexturePtr> pages() {
    auto p0 = testTexture(128, 64, 0, 0, "a_0");
    auto p1 = std::make_shared<Texture>(*testTexture(64, 64, 0, 0, "a_1"));
    p1->region = {200, 300, 64, 64};  // a page packed inside an atlas
    return {{"a_0.png", p0}, {"a_1.png", p1}};
}

TEST(BitmapFont, ReadsMetricsGlyphsAndKerning) {
    std::string err;
    auto f = BitmapFont::parse(kFont, pages(), &err);
    ASSERT_TRUE(f) << err;
    EXPECT_EQ(f->name, "Test Sans");
    EXPECT_EQ(f->size, 20);
    EXPECT_EQ(f->lineHeight, 24);
    EXPECT_EQ(f->base, 18);
    const BitmapFont::Glyph* a = f->glyph(U'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 13);
    ASSERT_TRUE(a->texture);
    EXPECT_EQ(a->texture->region.x, 10);
    EXPECT_EQ(a->texture->width, 12);
    const BitmapFont::Glyph* zhe = f->glyph(U'Ж');
    ASSERT_TRUE(zhe);
    EXPECT_EQ(zhe->texture->region.x, 200);  // offset by the page's place in its atlas
    EXPECT_EQ(zhe->texture->region.y, 300);
    EXPECT_FALSE(f->glyph(U' ')->texture);  // nothing to draw
    EXPECT_EQ(f->kerning(U'A', U'Ж'), -2);
    // Kerning depends on order: only the pair A then Ж is listed, and an unlisted pair gives 0.
    EXPECT_EQ(f->kerning(U'Ж', U'A'), 0);
    EXPECT_EQ(f->glyph(U'Q'), nullptr);
    EXPECT_EQ(BitmapFont::pageFiles(kFont), (std::vector<std::string>{"a_0.png", "a_1.png"}));
}

struct BadFont {
    const char* what;
    std::string text;
    const char* errorFragment;
};

class BitmapFontErrors : public testing::TestWithParam<BadFont> {};

TEST_P(BitmapFontErrors, RefusedWithAMessage) {
    std::string err;
    auto f = BitmapFont::parse(GetParam().text, pages(), &err);
    EXPECT_FALSE(f);
    EXPECT_NE(err.find(GetParam().errorFragment), std::string::npos) << err;
}

// Valid as far as it goes but without characters, so each case that appends a line fails on that
// line alone.
const std::string kHead =
    "info face=x size=20\ncommon lineHeight=24 base=18\npage id=0 file=\"a_0.png\"\n";

// Some limits worked out: x=120 plus width 20 reaches 140, past the 128-wide page; 1114112 is
// 0x110000, one above the last Unicode code point. The noise string passes its length, 8, because
// its leading zero byte would otherwise end it.
INSTANTIATE_TEST_SUITE_P(
    BitmapFont, BitmapFontErrors,
    testing::Values(
        BadFont{"empty", "", "info"},
        BadFont{"binary noise", std::string("\x00\xff\xfe BMF\x03", 8), "info"},
        BadFont{"no common", "info size=20\npage id=0 file=\"a_0.png\"\nchar id=65 x=0 y=0 width=1 height=1\n", "common"},
        BadFont{"no characters", kHead, "no characters"},
        BadFont{"size not a number", "info size=big\n", "not a number"},
        BadFont{"zero size", "info size=0\n", "size"},
        BadFont{"number with trailing junk", kHead + "char id=65x x=0 y=0 width=1 height=1\n", "not a number"},
        BadFont{"missing width", kHead + "char id=65 x=0 y=0 height=1\n", "width"},
        BadFont{"unterminated quote", "info face=\"open size=20\n", "quote"},
        BadFont{"unknown page texture", "info size=20\ncommon lineHeight=2\npage id=0 file=\"zz.png\"\n", "zz.png"},
        BadFont{"char on a page never declared", kHead + "char id=65 x=0 y=0 width=1 height=1 page=1e300\n", "page"},
        BadFont{"char outside its page", kHead + "char id=65 x=120 y=0 width=20 height=1\n", "outside"},
        BadFont{"negative size", kHead + "char id=65 x=0 y=0 width=-4 height=1\n", "negative"},
        BadFont{"code point too large", kHead + "char id=1114112 x=0 y=0 width=1 height=1\n", "bad id"},
        BadFont{"huge page id", "info size=20\ncommon lineHeight=2\npage id=99999999 file=\"a_0.png\"\n", "bad id"},
        BadFont{"bad kerning", kHead + "char id=65 x=0 y=0 width=1 height=1\nkerning first=65 amount=1\n", "second"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique,
        // so two descriptions must not differ in punctuation alone. "zero size" becomes
        // "zero_size".
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(BitmapFont, NullErrorPointerIsAllowed) {
    EXPECT_FALSE(BitmapFont::parse("garbage", {}, nullptr));
}

TEST(BitmapFont, RegistryByName) {
    auto f = std::make_shared<BitmapFont>();
    BitmapFont::registerFont("T1", f);
    EXPECT_EQ(BitmapFont::getFont("T1"), f);
    EXPECT_EQ(BitmapFont::getFont("T2"), nullptr);
    BitmapFont::unregisterAll();
    EXPECT_EQ(BitmapFont::getFont("T1"), nullptr);
}

TEST(Utf8, DecodesAndReplacesInvalidBytes) {
    EXPECT_EQ(utf8Decode("Aж€😀"), U"Aж€😀");
    // The literal is split because \xffb would be read as a single hex escape.
    EXPECT_EQ(utf8Decode("a\xff" "b"), U"a\uFFFDb");
    EXPECT_EQ(utf8Decode("\xd0"), U"\uFFFD");                 // cut short
    EXPECT_EQ(utf8Decode("\xc0\xaf"), U"\uFFFD\uFFFD");       // overlong '/'
    EXPECT_EQ(utf8Decode("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(utf8Decode(""), U"");
}

}  // namespace
