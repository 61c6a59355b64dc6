/*
 * Checks AssetManager on real files: the fixture writes a demo atlas into a temporary folder, the
 * tests add small XML, JSON and font files beside it, load them through the manager and look the
 * results up by name. Failure is judged in three ways: the load's return value, the number and
 * text of the log lines caught by a LogCapture, and what the later look-up gives. A headless
 * display supplies the renderer the textures need and lets two tests read drawn pixels back. The
 * log's once-only state is reset before each test, because several of them count lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TestAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/text/BitmapFont.h"

using namespace eng;

namespace {

// Same parameters as the global writeFile of TempFolder.h. Calls inside this namespace find this
// one first, so there is no ambiguity. The unnamed stream is closed at the end of the statement,
// so the bytes are in the file before the next line loads it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The default rectangle lies inside one.png. Values go into the XML as given, so -1 makes an entry
// left of the image; the name is not escaped and must hold no XML special characters.
std::string subTexture(const std::string& name, int x = 0, int y = 0, int w = 4, int h = 4) {
    return "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"/>";
}

// An image passed to loadAtlas wins over this imagePath: loading "none.png" with such an XML must
// fail although one.png exists.
std::string atlasXml(const std::string& body, const std::string& image = "one.png") {
    return "<TextureAtlas imagePath=\"" + image + "\">" + body + "</TextureAtlas>";
}

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetOnce();
        // one.png is 256 px wide; its picture content does not matter for these checks.
        ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "one", TestAtlas::demoSprites()));
    }
    void TearDown() override { Log::setQuiet(false); }

    // Loads an atlas whose XML is `xml` over one.png.
    bool loadXml(const std::string& xml) {
        writeFile(dir.file("t.xml"), xml);
        return assets.loadAtlas("one.png", "t.xml");
    }

    // The order matters: assets is built from the display's renderer and the folder's path, and is
    // destroyed before both. The manager exists before SetUp writes the atlas, so files are found
    // at load time.
    TempFolder dir{"sc-assets"};
    HeadlessDisplay display{16, 16, 16, 16};
    AssetManager assets{display.renderer(), dir.str()};
};

TEST_F(AssetsTest, AtlasGivesRegionsAndPivotsByName) {
    ASSERT_TRUE(assets.loadAtlas("", "one.xml"));  // the image named by imagePath
    ASSERT_TRUE(assets.hasTexture("arrow"));
    TexturePtr arrow = assets.getTexture("arrow");
    EXPECT_FALSE(arrow->placeholder);
    EXPECT_EQ(arrow->width, 64);
    EXPECT_EQ(arrow->height, 32);
    // Pivots are in pixels: the middle of the 64 by 32 arrow is (32, 16).
    EXPECT_EQ(arrow->pivotX, 32);
    EXPECT_EQ(arrow->pivotY, 16);
    EXPECT_EQ(assets.getTexture("red")->pivotX, 0);
    EXPECT_EQ(arrow->source, assets.getTexture("red")->source);  // one page
    ASSERT_NE(arrow->source->sdlTexture(), nullptr);
    EXPECT_EQ(assets.allTextureNames().size(), TestAtlas::demoSprites().size());
}

TEST_F(AssetsTest, FrameAttributesAreIgnored) {
    ASSERT_TRUE(loadXml(
        atlasXml("<SubTexture name=\"a\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" frameX=\"-5\" "
                 "frameY=\"-6\" frameWidth=\"20\" frameHeight=\"20\"/>")));
    const TexturePtr a = assets.getTexture("a");
    EXPECT_EQ(a->region.x, 1);
    EXPECT_EQ(a->region.y, 2);
    // The size stays that of the region, 3 by 4, not the frame's 20 by 20, and the region is not
    // shifted by frameX or frameY.
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 4);
}

TEST_F(AssetsTest, BrokenAtlasesAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        std::string xml;
        // The expected result of loadAtlas. It is true even when every entry was dropped: only an
        // unusable document fails as a whole, a bad entry is skipped alone.
        bool loads;
        std::vector<std::string> present;
        std::string logged;
    };
    // one.png is 256 wide, so "out" ends at 250 + 10 = 260 and is dropped, as is "neg", which
    // starts at -1, while "in" beside them stays. "4px" does not count as 4: the whole value must
    // be a number.
    const Case cases[] = {
        {"not XML", "<TextureAtlas><SubTexture name=", false, {}, "not valid XML"},
        {"wrong root", "<Atlas/>", false, {}, "no TextureAtlas"},
        {"outside its image",
         atlasXml(subTexture("in") + subTexture("out", 250, 0, 10, 4) + subTexture("neg", -1)),
         true,
         {"in"},
         "outside"},
        {"taller than its image",
         atlasXml(subTexture("tall", 0, 0, 4, 100000)),
         true,
         {},
         "outside"},
        {"no size",
         atlasXml("<SubTexture name=\"x\" x=\"0\" y=\"0\"/>" + subTexture("ok")),
         true,
         {"ok"},
         "lacks"},
        {"size not a number",
         atlasXml("<SubTexture name=\"x\" x=\"0\" y=\"0\" width=\"4px\" height=\"4\"/>"),
         true,
         {},
         "lacks"},
        {"duplicate name",
         atlasXml(subTexture("d", 0, 0) + subTexture("d", 8, 0)),
         true,
         {"d"},
         "already loaded"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new manager for each case, otherwise names from the case before would show up in
        // allTextureNames.
        AssetManager fresh(display.renderer(), dir.str());
        writeFile(dir.file("t.xml"), k.xml);
        LogCapture log;
        EXPECT_EQ(fresh.loadAtlas("one.png", "t.xml"), k.loads);
        // The message reads the first log line only if there is one, so a silent failure does not
        // index an empty vector.
        EXPECT_TRUE(log.contains(k.logged)) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_EQ(fresh.allTextureNames(), k.present);
    }
    EXPECT_EQ(assets.getTexture("d")->region.x, 0) << "nothing leaked into other managers";
}

TEST_F(AssetsTest, MissingOrUndecodableFilesAreLoggedOnce) {
    writeFile(dir.file("garbage.png"), "this is not a picture");
    // This atlas is good, so the two cases that use it with a missing or broken picture fail by
    // the picture alone.
    writeFile(dir.file("t.xml"), atlasXml(subTexture("a")));
    struct Case {
        const char* what;
        std::function<bool()> load;
    };
    // The cases share the fixture's manager, so a failed load must leave nothing behind that
    // changes the next one.
    const Case cases[] = {
        {"no xml", [&] { return assets.loadAtlas("one.png", "none.xml"); }},
        {"no png", [&] { return assets.loadAtlas("none.png", "t.xml"); }},
        {"bad png", [&] { return assets.loadAtlas("garbage.png", "t.xml"); }},
        {"no image", [&] { return assets.loadImage("pic", "none.png"); }},
        {"bad image", [&] { return assets.loadImage("pic", "garbage.png"); }},
        {"no font", [&] { return assets.loadFont("F", "none.fnt"); }},
        {"no json", [&] { return assets.loadJson("j", "none.json"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LogCapture log;
        EXPECT_FALSE(k.load());
        // Exactly one: a failure is neither silent nor reported again by an outer layer.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A good XML registers no names when its picture fails.
    EXPECT_FALSE(assets.hasTexture("a"));
    EXPECT_FALSE(assets.hasTexture("pic"));
}

TEST_F(AssetsTest, StandaloneImageCoversTheWholePicture) {
    // The third letter of this name is a Cyrillic one. Names are matched exactly, so retyping it
    // in Latin here would break the last check.
    ASSERT_TRUE(assets.loadImage("Baсk1", "one.png"));
    const TexturePtr t = assets.getTexture("Baсk1");
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->width, 256);
    EXPECT_EQ(t->region.width, 256);
    EXPECT_FALSE(assets.hasTexture("Back1")) << "a Latin c is another name";
}

TEST_F(AssetsTest, MissingTextureIsAPlaceholderLoggedOnce) {
    LogCapture log;
    const TexturePtr a = assets.getTexture("nope");
    const TexturePtr b = assets.getTexture("nope");
    assets.getTexture("other");
    ASSERT_TRUE(a->placeholder);
    // The placeholder is kept per name, so both look-ups give the same object.
    EXPECT_EQ(a, b);
    // Three look-ups but two names: one line for "nope", one for "other".
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("nope"));

    // It is visible: magenta and black checks.
    HeadlessDisplay d(64, 64, 64, 64);
    // The display above needs its own manager, since an SDL texture belongs to the renderer that
    // made it.
    AssetManager own(d.renderer(), dir.str());
    RenderSupport& r = *d.support();
    r.begin(Matrix{});
    r.drawQuad(own.getTexture("nope").get(), 0, 0, 32, 32, 0xffffff, 1);
    r.flush();
    // Pixels read as alpha, red, green, blue: opaque magenta at x = 2, opaque black at x = 10, so
    // the colour changes between them.
    EXPECT_EQ(d.pixel(2, 2), 0xffff00ffu);
    EXPECT_EQ(d.pixel(10, 2), 0xff000000u);
}

TEST_F(AssetsTest, FramesArePrefixAndFourDigitsInNumberOrder) {
    std::string body;
    int x = 0;
    // Four of these are frames of "M_pic", given out of order. The rest miss the rule by one thing
    // each: a letter after the prefix, five digits, three digits, text before the prefix or after
    // the digits.
    for (const char* n : {"M_pic0010", "M_pic0002", "M_pics0000", "M_pic0009", "M_pic12345",
                          "M_pic000", "M_picA000", "M_pic0000", "xM_pic0001", "M_pic0001b"}) {
        body += subTexture(n, x, 0, 2, 2);
        // Sprites 2 wide at steps of 3 do not overlap, and the tenth ends at 27 + 2 = 29, well
        // inside the image.
        x += 3;
    }
    ASSERT_TRUE(loadXml(atlasXml(body)));
    const std::vector<std::string> expected = {"M_pic0000", "M_pic0002", "M_pic0009", "M_pic0010"};
    EXPECT_EQ(assets.getTextureNames("M_pic"), expected);
    const auto frames = assets.getTextures("M_pic");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3]->name, "M_pic0010");
    EXPECT_EQ(assets.getTextureNames("M_pics"), std::vector<std::string>{"M_pics0000"});

    LogCapture log;
    const auto none = assets.getTextures("ghost");
    // An unknown prefix gives one placeholder rather than an empty list, so a caller can still
    // take the first frame.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0]->placeholder);
    assets.getTextures("ghost");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AssetsTest, JsonByNameAndBrokenJsonSkipped) {
    writeFile(dir.file("level.json"), R"({"a": [1, 2, 3]})");
    writeFile(dir.file("broken.json"), R"({"a": [1, 2, )");
    EXPECT_TRUE(assets.loadJson("level_0", "level.json"));
    ASSERT_NE(assets.getObject("level_0"), nullptr);
    EXPECT_EQ((*assets.getObject("level_0"))["a"][2], 3);

    LogCapture log;
    EXPECT_FALSE(assets.loadJson("level_1", "broken.json"));
    // addJson parses at once and returns the outcome, unlike addJsonText, which puts parsing off
    // to the first look-up.
    EXPECT_FALSE(assets.addJson("level_2", "nope"));
    EXPECT_FALSE(assets.addJson("level_3", ""));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(assets.getObject("level_1"), nullptr);
    EXPECT_EQ(assets.getObject("level_2"), nullptr);
    // An empty array is a valid document, distinct from a missing one, which is null.
    EXPECT_TRUE(assets.addJson("level_4", "[]"));
    EXPECT_NE(assets.getObject("level_4"), nullptr);
}

// Documents kept as text are parsed when first asked for, once: a broken one says so then,
// once, and stays missing; a good one is the same document at every look-up.
TEST_F(AssetsTest, JsonKeptAsTextIsParsedWhenFirstAskedFor) {
    LogCapture log;
    assets.addJsonText("good", R"({"a": [1, 2, 3]})", "level good.json");
    assets.addJsonText("bad", "{\n \"a\": [1,\n x]}", "level bad.json");
    EXPECT_TRUE(log.lines().empty());  // nothing parsed yet
    const nlohmann::json* g = assets.getObject("good");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ((*g)["a"][2], 3);
    // The same address shows that the text was not parsed again.
    EXPECT_EQ(assets.getObject("good"), g);
    EXPECT_EQ(assets.jsonError("good"), "");
    EXPECT_EQ(assets.getObject("bad"), nullptr);
    EXPECT_EQ(assets.getObject("bad"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("level bad.json does not decode as JSON"));
    EXPECT_NE(assets.jsonError("bad").find("line 3"), std::string::npos) << assets.jsonError("bad");
    // Replaced by a parsed document, or by new text: the newest wins.
    assets.addParsedJson("bad", nlohmann::json::array());
    ASSERT_NE(assets.getObject("bad"), nullptr);
    // Replacing a document also clears the error kept from its old text.
    EXPECT_EQ(assets.jsonError("bad"), "");
    // This name was already parsed, so the new text must displace the parsed document too, not
    // just the old text.
    assets.addJsonText("good", "[7]", "level good.json");
    ASSERT_NE(assets.getObject("good"), nullptr);
    EXPECT_EQ((*assets.getObject("good"))[0], 7);
}

TEST_F(AssetsTest, FontPagesAreReadFromTheDescriptorsFolder) {
    std::filesystem::create_directories(dir.file("font"));
    ASSERT_TRUE(TestAtlas::writeFont(dir.file("font"), "boxes"));
    // The descriptor is named with its folder, and its page picture lies beside it in font/, not
    // in the manager's own folder.
    ASSERT_TRUE(assets.loadFont("FONT", "font/boxes.fnt"));
    const auto font = assets.getFont("FONT");
    ASSERT_NE(font, nullptr);
    // Loading also registers the font in BitmapFont's shared registry, which outlives this
    // manager; hence the unregisterAll at the end.
    EXPECT_EQ(BitmapFont::getFont("FONT"), font);
    ASSERT_NE(font->glyph(U'Ж'), nullptr);
    EXPECT_EQ(font->glyph(U'A')->texture->width, 10);
    BitmapFont::unregisterAll();
}

TEST_F(AssetsTest, BrokenFontsAreSkipped) {
    std::filesystem::create_directories(dir.file("font"));
    ASSERT_TRUE(TestAtlas::writeFont(dir.file("font"), "boxes"));
    std::ifstream in(dir.file("font/boxes.fnt"));
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string otherPage = good;
    // 11 is the length of "boxes_0.png". The real page stays in the folder, so only the name in
    // the descriptor is wrong. Were the name not found, replace would throw.
    otherPage.replace(otherPage.find("boxes_0.png"), 11, "absent.png");
    writeFile(dir.file("font/nopage.fnt"), otherPage);
    writeFile(dir.file("font/junk.fnt"), "\x01\x02 not a font at all");

    LogCapture log;
    EXPECT_FALSE(assets.loadFont("A", "font/nopage.fnt"));
    EXPECT_TRUE(log.contains("absent.png"));
    // Cleared so that the check after the second load cannot pass on the first font's lines.
    log.clear();
    EXPECT_FALSE(assets.loadFont("B", "font/junk.fnt"));
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(assets.getFont("A"), nullptr);
    EXPECT_EQ(assets.getFont("B"), nullptr);
}

TEST_F(AssetsTest, TexturesComeBackAfterADeviceReset) {
    ASSERT_TRUE(assets.loadAtlas("", "one.xml"));
    // Held across the reset: code that keeps a TexturePtr must find a working texture behind it
    // without a new look-up.
    const TexturePtr red = assets.getTexture("red");
    SDL_Texture* before = red->source->sdlTexture();
    ASSERT_NE(before, nullptr);
    assets.recreateTextures(display.renderer());
    // A new SDL texture may get the old one's address, so the handles are not compared; the pixel
    // drawn below shows that the picture came back.
    ASSERT_NE(red->source->sdlTexture(), nullptr);

    RenderSupport& r = *display.support();
    r.begin(Matrix{});
    r.drawQuad(red.get(), 0, 0, 16, 16, 0xffffff, 1);
    r.flush();
    // The quad fills the 16 by 16 display, so its middle must be opaque red.
    EXPECT_EQ(display.pixel(8, 8), 0xffff0000u);
}

}  // namespace
