// The committed bitmap font: its descriptor, its page, and a glyph for every text the game shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/text/BitmapFont.h"

namespace {

// Ends in a slash because bare file names are appended to it, both here for the descriptors and in
// FontPage for the page image.
const std::string kFontDir = std::string(SC_SOURCE_DIR) + "/assets/font/";

// One char line, in texels of its own set. x, y, width and height are the rectangle on the page;
// the offsets and xadvance place it in a line of text. readFnt fills the fields by position, so
// their order here must match the initialiser there.
struct FntGlyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

// Result of parsing one descriptor. Problems are gathered in errors instead of stopping the parse,
// so a test can report them. declaredChars starts at -1 so that a file with no chars line cannot
// agree with an empty glyph map; declaredKernings starts at 0 because a font without kerning may
// omit that line.
struct Fnt {
    std::map<std::string, std::string> info, common;
    std::vector<std::string> pages;
    int declaredChars = -1, declaredKernings = 0;
    std::map<char32_t, FntGlyph> glyphs;
    // Kept in file order, so comparing the lists of two sets also compares the order of their
    // pairs.
    std::vector<std::pair<char32_t, char32_t>> kerningPairs;
    std::vector<std::string> errors;
};

// key=value pairs of one descriptor line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> f;
    // Skips the tag word. A line without a space gives npos, so the loop is not entered and the
    // map stays empty.
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        // With no further '=', what is left is trailing blanks or stray text, and parsing ends.
        const std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        std::size_t end;
        std::string value;
        // For info face="A B" size=32, eq is 9 and the closing quote is at 14, so the value is the
        // 3 characters from 11, and end moves to 15, past the quote. Without a closing quote the
        // value is the rest of the line.
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            value = line.substr(eq + 2, end - eq - 2);
            if (end != std::string::npos) ++end;
        } else {
            end = line.find(' ', eq + 1);
            value =
                line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
        }
        f[key] = value;
        // npos here means the last value ran to the end of the line, which ends the loop.
        i = end;
    }
    return f;
}

// A missing key is recorded in fnt.errors and read as 0, so the rest of the file is still parsed.
// A value that does not start with a number makes std::stoi throw.
int num(const std::map<std::string, std::string>& f, const std::string& key, Fnt& fnt) {
    auto it = f.find(key);
    if (it == f.end()) {
        fnt.errors.push_back("missing " + key);
        return 0;
    }
    return std::stoi(it->second);
}

// Reads the descriptor line by line and picks the branch by the first word. If the file cannot be
// opened, the result is empty except for one error.
Fnt readFnt(const std::string& file) {
    Fnt fnt;
    std::ifstream in(kFontDir + file, std::ios::binary);
    if (!in) {
        fnt.errors.push_back("cannot open " + file);
        return fnt;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::string tag = line.substr(0, line.find(' '));
        auto f = fields(line);
        if (tag == "info") {
            fnt.info = f;
        } else if (tag == "common") {
            fnt.common = f;
        } else if (tag == "page") {
            const int id = num(f, "id", fnt);
            // Ids must run 0, 1, 2 and so on, so that a page's id is also its index in pages.
            if (id != int(fnt.pages.size())) fnt.errors.push_back("page ids out of order");
            fnt.pages.push_back(f["file"]);
        } else if (tag == "chars") {
            fnt.declaredChars = num(f, "count", fnt);
        } else if (tag == "char") {
            FntGlyph g{num(f, "x", fnt),        num(f, "y", fnt),       num(f, "width", fnt),
                       num(f, "height", fnt),   num(f, "xoffset", fnt), num(f, "yoffset", fnt),
                       num(f, "xadvance", fnt), num(f, "page", fnt)};
            const char32_t id = char32_t(num(f, "id", fnt));
            // emplace keeps the first glyph of an id; a second one would otherwise vanish
            // unnoticed.
            if (!fnt.glyphs.emplace(id, g).second)
                fnt.errors.push_back("duplicate char " + std::to_string(id));
        } else if (tag == "kernings") {
            fnt.declaredKernings = num(f, "count", fnt);
        } else if (tag == "kerning") {
            fnt.kerningPairs.emplace_back(char32_t(num(f, "first", fnt)),
                                          char32_t(num(f, "second", fnt)));
        } else if (!line.empty()) {
            fnt.errors.push_back("unknown line: " + line);
        }
    }
    return fnt;
}

// The font of a picture set: font.fnt, and font@2x.fnt at twice the texels for dense screens.
const Fnt& font(int scale = 1) {
    // Each descriptor is parsed once per run. Map nodes do not move, so a reference to one set
    // stays valid when the other is added.
    static std::map<int, Fnt> fonts;
    auto it = fonts.find(scale);
    if (it == fonts.end())
        it = fonts.emplace(scale, readFnt(scale == 1 ? "font.fnt"
                                                     : "font@" + std::to_string(scale) + "x.fnt"))
                 .first;
    return it->second;
}

// Every check of the descriptor and the page holds for both sets, measured in the set's texels.
class FontSet : public ::testing::TestWithParam<int> {
  protected:
    const Fnt& f() const { return font(GetParam()); }
    int scale() const { return GetParam(); }
};
// Gives the cases the names 1x and 2x; gtest accepts only letters, digits and underscores here.
std::string setName(const ::testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "x";
}

// One text per line, with empty lines dropped. If the file cannot be opened the list is empty, so
// a caller should check for that before looping.
std::vector<std::string> gameTexts() {
    std::vector<std::string> texts;
    std::ifstream in(std::string(SC_SOURCE_DIR) + "/tests/assets/game_texts.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // "\n" in a text is a line break, which needs no glyph.
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Matches a backslash followed by the letter n, two characters in the file. Both are
            // replaced by one space, the extra increment skipping the n. At the last character
            // compare sees only one character and cannot match.
            if (line.compare(i, 2, "\\n") == 0) {
                text += ' ';
                ++i;
            } else {
                text += line[i];
            }
        }
        if (!text.empty()) texts.push_back(text);
    }
    return texts;
}

// Strict UTF-8: a malformed sequence gives U+FFFD.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For Ё,
        // bytes D0 81: D0 >> 5 is 6, so n is 2 and cp starts as 16; the second byte adds its low
        // bits, 16 * 64 + 1 = 0x401.
        const int n = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 0;
        char32_t cp = n == 1 ? c : n == 2 ? c & 31u : n == 3 ? c & 15u : c & 7u;
        // The length test keeps a sequence cut off at the end of the string from being read past
        // it.
        bool ok = n > 0 && i + n <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
            cp = (cp << 6) | (s[i + k] & 63u);
        }
        out += ok ? cp : char32_t(0xfffd);
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found.
        i += ok ? n : 1;
    }
    return out;
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return buf;
}

TEST_P(FontSet, DescriptorParsesAsOnePageFontOfItsOwnSize) {
    // The local f hides the method f() even in its own initialiser, hence this->.
    const Fnt& f = this->f();
    // Comes first because a missing number was read as 0 and would make the later checks
    // misleading.
    ASSERT_TRUE(f.errors.empty()) << f.errors.front();
    EXPECT_FALSE(f.info.at("face").empty());
    const int size = std::stoi(f.info.at("size"));
    EXPECT_GE(size, 28 * scale());
    EXPECT_LE(size, 36 * scale());
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(f.common.at("pages"), "1");
    EXPECT_EQ(f.declaredChars, int(f.glyphs.size()));
    EXPECT_EQ(f.declaredKernings, int(f.kerningPairs.size()));
    const int lineHeight = std::stoi(f.common.at("lineHeight"));
    const int base = std::stoi(f.common.at("base"));
    EXPECT_GT(base, 0);
    EXPECT_LT(base, lineHeight);
    EXPECT_GE(lineHeight, size);
}

TEST_P(FontSet, DescriptorKerningNamesOnlyGlyphsOfTheFont) {
    const Fnt& f = this->f();
    for (auto [a, b] : f.kerningPairs) {
        EXPECT_TRUE(f.glyphs.count(a) && f.glyphs.count(b)) << hex(a) << " " << hex(b);
    }
}

TEST_P(FontSet, GlyphsEveryCharacterOfEveryGameTextIsThere) {
    const Fnt& f = this->f();
    const auto texts = gameTexts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& t : texts) {
        for (char32_t c : decode(t)) {
            // Stops at the first malformed text, since a missing glyph for U+FFFD would point to
            // the font instead of the text file.
            ASSERT_NE(c, 0xfffdu) << "game_texts.txt is not valid UTF-8: " << t;
            EXPECT_TRUE(f.glyphs.count(c)) << hex(c) << " missing, used in \"" << t << "\"";
        }
    }
}

TEST_P(FontSet, GlyphsWholeAlphabetsAndTypographicMarks) {
    const Fnt& f = this->f();
    std::u32string need =
        U"ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"
        U"«»—–…№°";
    for (char32_t c = 0x20; c <= 0x7e; ++c) need += c;
    for (char32_t c : need) EXPECT_TRUE(f.glyphs.count(c)) << hex(c);
}

// Digits share one advance, so a counting score or a clock does not jitter sideways.
TEST_P(FontSet, GlyphsDigitsHaveOneWidth) {
    const Fnt& f = this->f();
    ASSERT_TRUE(f.glyphs.count(U'0'));
    for (char32_t c = U'1'; c <= U'9'; ++c) {
        ASSERT_TRUE(f.glyphs.count(c));
        EXPECT_EQ(f.glyphs.at(c).xadvance, f.glyphs.at(U'0').xadvance) << char(c);
    }
}

// Letters without descenders all end on the same line, just below the base by the outline.
TEST_P(FontSet, GlyphsLettersStandOnTheBaseline) {
    const Fnt& f = this->f();
    const int base = std::stoi(f.common.at("base"));
    // -1 means not yet set: the first letter, A, sets the line and the others must match it
    // exactly.
    int bottom = -1;
    for (char32_t c : std::u32string(U"AEHMNxzИКШми")) {
        ASSERT_TRUE(f.glyphs.count(c)) << hex(c);
        const FntGlyph& g = f.glyphs.at(c);
        // yoffset counts down from the top of the line, so adding the height gives the glyph's
        // lower edge, in the same measure as base.
        const int b = g.yoffset + g.height;
        if (bottom < 0) bottom = b;
        EXPECT_EQ(b, bottom) << hex(c);
        EXPECT_GE(b, base);
        EXPECT_LE(b, base + 4 * scale());
    }
    // Descenders go below it, and capitals reach well above the x-height.
    EXPECT_GT(f.glyphs.at(U'g').yoffset + f.glyphs.at(U'g').height, bottom + 4 * scale());
    // A smaller yoffset is higher up, so the top of H must lie more than 4 design pixels above the
    // top of x.
    EXPECT_LT(f.glyphs.at(U'H').yoffset + 4 * scale(), f.glyphs.at(U'x').yoffset);
}

// Adds the decoded page image to a font set. The conversion to RGBA32 fixes the byte order as red,
// green, blue, alpha whatever format the PNG has, and px() relies on that.
class FontPage : public FontSet {
  protected:
    void SetUp() override {
        ASSERT_FALSE(f().pages.empty());
        SDL_Surface* raw = IMG_Load((kFontDir + f().pages.at(0)).c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        page_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the assertion, which would return and leak it.
        SDL_FreeSurface(raw);
        ASSERT_NE(page_, nullptr);
    }
    // Also runs when SetUp failed; SDL_FreeSurface accepts the null pointer page_ then still
    // holds.
    void TearDown() override { SDL_FreeSurface(page_); }
    // Rows are pitch bytes apart, which may be more than 4 * w. Coordinates are not checked, so
    // callers must stay inside the page.
    const Uint8* px(int x, int y) const {
        return static_cast<const Uint8*>(page_->pixels) + y * page_->pitch + x * 4;
    }
    SDL_Surface* page_ = nullptr;
};

TEST_P(FontPage, SizeMatchesDescriptorAndGlyphsLieInside) {
    const Fnt& f = this->f();
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(page_->w, std::stoi(f.common.at("scaleW")));
    EXPECT_EQ(page_->h, std::stoi(f.common.at("scaleH")));
    for (const auto& [id, g] : f.glyphs) {
        EXPECT_EQ(g.page, 0);
        // Right and lower edges are exclusive, so a glyph may end exactly at the page's width or
        // height.
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= page_->w && g.y + g.height <= page_->h)
            << hex(id);
    }
}

TEST_P(FontPage, GlyphsDoNotOverlap) {
    const Fnt& f = this->f();
    std::vector<std::pair<char32_t, FntGlyph>> inked;
    for (const auto& e : f.glyphs)
        if (e.second.width > 0) inked.push_back(e);
    for (std::size_t i = 0; i < inked.size(); ++i) {
        for (std::size_t j = i + 1; j < inked.size(); ++j) {
            const FntGlyph &a = inked[i].second, &b = inked[j].second;
            // Two rectangles are apart if one ends at or before the other's start on either axis.
            // Touching is allowed: x 10 with width 5 and x 15 do not overlap.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << hex(inked[i].first) << " and " << hex(inked[j].first);
        }
    }
}

// White fill inside a near-black outline: each visible glyph has both, and its rim is clear.
TEST_P(FontPage, GlyphsAreWhiteWithDarkOutline) {
    const Fnt& f = this->f();
    ASSERT_NE(page_, nullptr);
    for (const auto& [id, g] : f.glyphs) {
        if (g.width == 0) continue;
        int white = 0, dark = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                const Uint8* p = px(x, y);
                // Soft edge texels are skipped, so only nearly opaque ones count as fill or
                // outline.
                if (p[3] < 230) continue;
                if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
                if (p[0] < 48 && p[1] < 48 && p[2] < 48) ++dark;
            }
        }
        EXPECT_GT(white, 0) << hex(id);
        EXPECT_GT(dark, 0) << hex(id);
        // The outline's own edge is soft, never a cut-off white stroke.
        for (int x = g.x; x < g.x + g.width; ++x) {
            // Checks the top and bottom rows of the glyph's rectangle, with red alone standing for
            // brightness.
            for (int y : {g.y, g.y + g.height - 1}) {
                const Uint8* p = px(x, y);
                EXPECT_FALSE(p[3] > 0 && p[0] > 128) << hex(id) << " white at its edge";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, FontSet, ::testing::Values(1, 2), setName);
// Cases of a derived fixture need their own instantiation; the one for FontSet does not cover
// them.
INSTANTIATE_TEST_SUITE_P(Sets, FontPage, ::testing::Values(1, 2), setName);

// Text is laid out in design pixels from the font's metrics, so the dense font must give exactly
// twice the plain one's: the same glyphs, advances, kerning, line height and base line.
TEST(FontSets, DenseFontHasExactlyTwiceThePlainMetrics) {
    const Fnt &plain = font(1), &dense = font(2);
    ASSERT_TRUE(dense.errors.empty()) << dense.errors.front();
    EXPECT_EQ(dense.pages, std::vector<std::string>{"font@2x_0.png"});
    for (const char* k : {"lineHeight", "base"})
        EXPECT_EQ(std::stoi(dense.common.at(k)), 2 * std::stoi(plain.common.at(k))) << k;
    EXPECT_EQ(std::stoi(dense.info.at("size")), 2 * std::stoi(plain.info.at("size")));
    // Equal counts, plus finding each plain glyph in the dense font below, prove that both sets
    // hold the same characters.
    ASSERT_EQ(dense.glyphs.size(), plain.glyphs.size());
    for (const auto& [id, g] : plain.glyphs) {
        auto it = dense.glyphs.find(id);
        ASSERT_NE(it, dense.glyphs.end()) << hex(id);
        EXPECT_EQ(it->second.xadvance, 2 * g.xadvance) << hex(id);
        // The ink is placed where the plain glyph's is, within a texel of rounding.
        EXPECT_NEAR(it->second.xoffset, 2 * g.xoffset, 2) << hex(id);
        EXPECT_NEAR(it->second.yoffset, 2 * g.yoffset, 2) << hex(id);
    }
    EXPECT_EQ(dense.kerningPairs, plain.kerningPairs);
}

// The game's own loader reads the committed font and finds the same glyphs.
TEST(FontInTheGame, AssetManagerLoadsItWithEveryGlyphAndKerning) {
    // A software renderer drawing into a small surface gives the loader a renderer without opening
    // a window.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block destroys the manager and the font pointer before the renderer they were
        // made with.
        eng::AssetManager assets(renderer, std::string(SC_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(assets.loadFont("FONT", "font/font.fnt"));
        auto f = assets.getFont("FONT");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->size, std::stoi(font().info.at("size")));
        for (const std::string& t : gameTexts())
            for (char32_t c : decode(t)) EXPECT_NE(f->glyph(c), nullptr) << hex(c) << " in " << t;
        // A negative value shows that the loader read the kerning: A and V move closer together.
        EXPECT_LT(f->kerning(U'A', U'V'), 0);
    }
    eng::BitmapFont::unregisterAll();
    SDL_DestroyRenderer(renderer);
    // Freed last, because the software renderer draws into this surface and must be gone first.
    SDL_FreeSurface(target);
}

}  // namespace
