// Dense screens: which picture set a drawable gets, where the 2x files lie, and how the asset
// manager loads a 2x set (several atlas pages, images and fonts) with every size in design pixels.
#include "engine/assets/ContentSet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/text/BitmapFont.h"

using namespace eng;

namespace {

TEST(ContentSet, ChoosesTheDenseSetFromOneAndAHalfDrawablePixelsPerDesignPixel) {
    struct Case {
        int drawW, drawH, designW, designH, set;
    };
    const Case cases[] = {
        {760, 500, 760, 500, 1},     // the design area itself
        {1140, 750, 760, 500, 2},    // exactly 1.5 times
        {1139, 749, 760, 500, 1},    // just under
        {2400, 1080, 1111, 500, 2},  // a wide phone, design area widened to its aspect
        {1280, 800, 800, 500, 2},    // 1.6
        {960, 540, 888, 500, 1},     // 1.08
        {2048, 1536, 760, 570, 2},   // a tablet, widened downwards
        {1140, 500, 760, 500, 1},    // wide enough, not tall enough: the fit is uniform
        {760, 750, 760, 500, 1},    {0, 0, 760, 500, 1},  // no drawable yet
        {1520, 1000, 0, 500, 1},                          // no design area
        {-1520, 1000, 760, 500, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentSet::choose(c.drawW, c.drawH, c.designW, c.designH), c.set)
            << c.drawW << "x" << c.drawH << " for " << c.designW << "x" << c.designH;
}

TEST(ContentSet, DenseFilesLieBesideThePlainOnes) {
    struct Case {
        const char* path;
        int scale;
        const char* expect;
    };
    const Case cases[] = {
        {"atlas/art.xml", 2, "atlas/art@2x.xml"},
        {"back/back1.png", 2, "back/back1@2x.png"},
        {"/data/game.v2/font/font.fnt", 2, "/data/game.v2/font/font@2x.fnt"},
        {"/data/game.v2/font", 2, "/data/game.v2/font@2x"},  // a dot only in a folder
        {"noext", 2, "noext@2x"},
        {"atlas/art.xml", 1, "atlas/art.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentSet::pathFor(c.path, c.scale), c.expect) << c.path;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string sub(const std::string& name, int x, int y, int w, int h, int px = -1, int py = -1) {
    std::string s = "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
                    std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                    std::to_string(h) + "\"";
    if (px >= 0)
        s += " pivotX=\"" + std::to_string(px) + "\" pivotY=\"" + std::to_string(py) + "\"";
    return s + "/>";
}

// A square picture of one colour.
bool writePng(const std::string& path, int side, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, argb);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A plain atlas t.xml over plain.png, and its dense twin t@2x.xml over two pages: "a" on page 0,
// "b" on page 1, both at twice the plain texels.
class DenseAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetOnce();
        ASSERT_TRUE(writePng(dir.file("plain.png"), 32, 0xffff0000));
        ASSERT_TRUE(writePng(dir.file("page0.png"), 64, 0xff00ff00));
        ASSERT_TRUE(writePng(dir.file("page1.png"), 64, 0xff0000ff));
        writeFile(dir.file("t.xml"), "<TextureAtlas imagePath=\"plain.png\">" +
                                         sub("a", 0, 0, 8, 8, 4, 2) + sub("b", 8, 8, 16, 12) +
                                         "</TextureAtlas>");
        writeFile(dir.file("t@2x.xml"), "<TextureAtlas><Page imagePath=\"page0.png\">" +
                                            sub("a", 0, 0, 16, 16, 8, 4) +
                                            "</Page><Page imagePath=\"page1.png\">" +
                                            sub("b", 16, 16, 32, 24) + "</Page></TextureAtlas>");
    }
    void TearDown() override { Log::setQuiet(false); }

    TempFolder dir{"sc-dense"};
    HeadlessDisplay display{16, 16, 16, 16};
    AssetManager assets{display.renderer(), dir.str()};
};

TEST_F(DenseAssets, DenseAtlasKeepsDesignSizesWithTexelRegionsOnEveryPage) {
    assets.chooseContentSet(1520, 1000, 760, 500);
    EXPECT_EQ(assets.contentScale(), 2);
    ASSERT_TRUE(assets.loadAtlas("plain.png", "t.xml"));
    TexturePtr a = assets.getTexture("a"), b = assets.getTexture("b");
    ASSERT_FALSE(a->placeholder);
    ASSERT_FALSE(b->placeholder);
    // The same design sizes and pivot as the plain atlas...
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->height, 8);
    EXPECT_EQ(a->pivotX, 4);
    EXPECT_EQ(a->pivotY, 2);
    EXPECT_EQ(b->width, 16);
    EXPECT_EQ(b->height, 12);
    // ...drawn from twice the texels, each from its own page.
    EXPECT_EQ(a->region.width, 16);
    EXPECT_EQ(b->region.x, 16);
    EXPECT_EQ(b->region.height, 24);
    EXPECT_NE(a->source, b->source);
    EXPECT_EQ(b->source->width(), 64);
    EXPECT_EQ(assets.allTextureNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DenseAssets, PlainDrawableOrMissingDenseFileLoadsThePlainSet) {
    struct Case {
        const char* what;
        int drawW, drawH;
        bool removeDense;
    };
    for (const Case c :
         {Case{"plain drawable", 760, 500, false}, Case{"no dense file", 1520, 1000, true}}) {
        if (c.removeDense) std::remove(dir.file("t@2x.xml").c_str());
        AssetManager fresh(display.renderer(), dir.str());
        fresh.chooseContentSet(c.drawW, c.drawH, 760, 500);
        ASSERT_TRUE(fresh.loadAtlas("plain.png", "t.xml")) << c.what;
        TexturePtr b = fresh.getTexture("b");
        EXPECT_EQ(b->width, 16) << c.what;
        EXPECT_EQ(b->region.width, 16) << c.what;  // the plain texels
        EXPECT_EQ(b->source->width(), 32) << c.what;
    }
}

// A dense atlas that cannot be read whole registers nothing of itself: the plain atlas stands in.
// Single bad sub-textures are skipped as in a plain atlas.
TEST_F(DenseAssets, BrokenDenseAtlasFallsBackOrSkipsAsPlainAtlasesDo) {
    struct Case {
        const char* what;
        std::string xml;
        std::vector<std::string> names;
        double aRegionWidth;  // 8: the plain atlas stood in
    };
    const std::string page0 = "<Page imagePath=\"page0.png\">",
                      page1 = "<Page imagePath=\"page1.png\">";
    const Case cases[] = {
        {"a page without an image",
         "<TextureAtlas>" + page0 + sub("a", 0, 0, 16, 16) + "</Page><Page>" +
             sub("c", 0, 0, 4, 4) + "</Page></TextureAtlas>",
         {"a", "b"},
         8},
        {"a missing page image",
         "<TextureAtlas>" + page0 + sub("a", 0, 0, 16, 16) +
             "</Page><Page imagePath=\"none.png\">" + sub("c", 0, 0, 4, 4) +
             "</Page></TextureAtlas>",
         {"a", "b"},
         8},
        {"not XML", "<TextureAtlas><Page", {"a", "b"}, 8},
        // 48..80 lies inside neither 64 px page: each page is checked against its own image.
        {"outside its own page",
         "<TextureAtlas>" + page0 + sub("b", 48, 48, 32, 32) + sub("a", 0, 0, 16, 16) +
             "</Page></TextureAtlas>",
         {"a"},
         16},
        {"a name on two pages, the first stays",
         "<TextureAtlas>" + page0 + sub("a", 0, 0, 16, 16) + "</Page>" + page1 +
             sub("a", 8, 8, 8, 8) + "</Page></TextureAtlas>",
         {"a"},
         16},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("t@2x.xml"), c.xml);
        AssetManager fresh(display.renderer(), dir.str());
        fresh.chooseContentSet(2400, 1080, 1111, 500);
        EXPECT_TRUE(fresh.loadAtlas("plain.png", "t.xml")) << c.what;
        EXPECT_EQ(fresh.allTextureNames(), c.names) << c.what;
        EXPECT_EQ(fresh.getTexture("a")->region.width, c.aRegionWidth) << c.what;
        EXPECT_EQ(fresh.getTexture("a")->width, 8) << c.what;
    }
}

TEST_F(DenseAssets, DenseImageHasThePlainDesignSize) {
    std::rename(dir.file("plain.png").c_str(), dir.file("back.png").c_str());
    std::rename(dir.file("page0.png").c_str(), dir.file("back@2x.png").c_str());
    for (int scale : {1, 2}) {
        AssetManager fresh(display.renderer(), dir.str());
        fresh.chooseContentSet(760 * scale, 500 * scale, 760, 500);
        ASSERT_TRUE(fresh.loadImage("Back", "back.png")) << scale;
        TexturePtr t = fresh.getTexture("Back");
        EXPECT_EQ(t->width, 32) << scale;
        EXPECT_EQ(t->height, 32) << scale;
        EXPECT_EQ(t->source->width(), 32 * scale) << scale;
    }
}

// Pictures decoded ahead are those of the chosen set: an atlas's descriptor stands for its
// pages, a font's for its page, and every load takes its picture from them, each decoded once.
TEST_F(DenseAssets, PicturesDecodedAheadAreTheChosenSetsAndTakenByTheLoads) {
    std::rename(dir.file("plain.png").c_str(), dir.file("back.png").c_str());
    ASSERT_TRUE(writePng(dir.file("plain.png"), 32, 0xffff0000));
    ASSERT_TRUE(writePng(dir.file("back@2x.png"), 64, 0xff00ff00));
    writeFile(dir.file("f.fnt"), "info face=\"T\" size=16\ncommon lineHeight=20 base=16\n"
                                 "page id=0 file=\"plain.png\"\n"
                                 "char id=65 x=2 y=4 width=10 height=12 xadvance=11 page=0\n");
    writeFile(dir.file("f@2x.fnt"), "info face=\"T\" size=32\ncommon lineHeight=40 base=32\n"
                                    "page id=0 file=\"page1.png\"\n"
                                    "char id=65 x=4 y=8 width=20 height=24 xadvance=22 page=0\n");
    struct Case {
        int scale;
        std::vector<std::string> files;  // decoded, in order
    };
    const Case cases[] = {
        {1, {"plain.png", "back.png", "plain.png"}},
        {2, {"page0.png", "page1.png", "back@2x.png", "page1.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        AssetManager fresh(display.renderer(), dir.str());
        fresh.chooseContentSet(760 * c.scale, 500 * c.scale, 760, 500);
        fresh.prefetchPictures({"t.xml", "back.png", "f.fnt"});
        ASSERT_TRUE(fresh.loadAtlas("plain.png", "t.xml"));
        ASSERT_TRUE(fresh.loadImage("Back", "back.png"));
        ASSERT_TRUE(fresh.loadFont("F", "f.fnt"));
        fresh.endPrefetch();
        const AssetManager::DecodeCounts n = fresh.decodeCounts();
        std::vector<std::string> expected;
        for (const std::string& f : c.files) expected.push_back(dir.file(f));
        EXPECT_EQ(n.files, expected);
        EXPECT_EQ(n.takenAhead, int(expected.size()));
        EXPECT_EQ(n.droppedAhead, 0);
        EXPECT_EQ(fresh.getTexture("b")->source->width(), 32 * c.scale);
        EXPECT_EQ(fresh.getTexture("Back")->source->width(), 32 * c.scale);
    }
    BitmapFont::unregisterAll();
}

// A font drawn at twice the texels lays text out exactly as its plain twin: every metric halves,
// glyph regions stay on the page.
TEST_F(DenseAssets, DenseFontMeasuresInDesignPixels) {
    writeFile(
        dir.file("f.fnt"),
        "info face=\"T\" size=16\ncommon lineHeight=20 base=16\npage id=0 file=\"plain.png\"\n"
        "char id=65 x=2 y=4 width=10 height=12 xoffset=1 yoffset=3 xadvance=11 page=0\n"
        "kerning first=65 second=65 amount=-1\n");
    writeFile(
        dir.file("f@2x.fnt"),
        "info face=\"T\" size=32\ncommon lineHeight=40 base=32\npage id=0 file=\"page0.png\"\n"
        "char id=65 x=4 y=8 width=20 height=24 xoffset=2 yoffset=6 xadvance=22 page=0\n"
        "kerning first=65 second=65 amount=-2\n");
    for (int scale : {1, 2}) {
        AssetManager fresh(display.renderer(), dir.str());
        fresh.chooseContentSet(760 * scale, 500 * scale, 760, 500);
        const std::string name = scale == 1 ? "F1" : "F2";
        ASSERT_TRUE(fresh.loadFont(name, "f.fnt")) << scale;
        auto font = fresh.getFont(name);
        EXPECT_EQ(font->size, 16) << scale;
        EXPECT_EQ(font->lineHeight, 20) << scale;
        EXPECT_EQ(font->base, 16) << scale;
        EXPECT_EQ(font->kerning(U'A', U'A'), -1) << scale;
        const BitmapFont::Glyph* g = font->glyph(U'A');
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->xOffset, 1) << scale;
        EXPECT_EQ(g->yOffset, 3) << scale;
        EXPECT_EQ(g->xAdvance, 11) << scale;
        EXPECT_EQ(g->texture->width, 10) << scale;
        EXPECT_EQ(g->texture->height, 12) << scale;
        EXPECT_EQ(g->texture->region.x, 2 * scale) << scale;
        EXPECT_EQ(g->texture->region.width, 10 * scale) << scale;
    }
    BitmapFont::unregisterAll();
}

}  // namespace
