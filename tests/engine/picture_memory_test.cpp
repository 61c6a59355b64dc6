// Each picture is held once: the texture alone, rebuilt from its file after a device reset;
// pictures decoded ahead on workers load exactly as pictures decoded on the spot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TestAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/text/BitmapFont.h"

using namespace eng;

namespace {

// A one-colour picture file of w by h.
void writePicture(const std::string& path, int w, int h, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The colour a texture draws at the middle of a 16 by 16 output.
std::uint32_t drawn(HeadlessDisplay& d, const TexturePtr& t) {
    SDL_SetRenderDrawColor(d.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(d.renderer());
    RenderSupport& r = *d.support();
    r.begin(Matrix{});
    r.drawQuad(t.get(), 0, 0, 16, 16, 0xffffff, 1);
    r.flush();
    return d.pixel(8, 8);
}

class PictureMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetOnce();
        ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "one", TestAtlas::demoSprites()));
        writePicture(dir.file("back.png"), 24, 12, 0xff2040c0u);
    }
    void TearDown() override { Log::setQuiet(false); }
    TempFolder dir{"sc-pictures"};
    HeadlessDisplay display{16, 16, 16, 16};
};

TEST_F(PictureMemory, LoadedPicturesKeepNoSurface) {
    AssetManager assets(display.renderer(), dir.str());
    ASSERT_TRUE(assets.loadAtlas("", "one.xml"));
    ASSERT_TRUE(assets.loadImage("back", "back.png"));
    for (const char* name : {"red", "back"}) {
        const TexturePtr t = assets.getTexture(name);
        EXPECT_NE(t->source->sdlTexture(), nullptr) << name;
        EXPECT_EQ(t->source->surface(), nullptr) << name << ": the pixels are held twice";
    }
    EXPECT_EQ(assets.placeholder()->source->surface(), nullptr);
}

// After a device reset the texture is made from the file as it is now: a changed colour shows,
// a changed size or a lost file leaves it undrawn (and says so) rather than misplacing regions.
TEST_F(PictureMemory, DeviceResetDecodesTheFileAgain) {
    struct Case {
        const char* what;
        int w, h;  // 0: the file is removed
        bool rebuilt;
    };
    for (const Case& c : {Case{"same size, new colour", 24, 12, true},
                          Case{"another size", 30, 12, false}, Case{"file gone", 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        writePicture(dir.file("back.png"), 24, 12, 0xff2040c0u);
        AssetManager assets(display.renderer(), dir.str());
        ASSERT_TRUE(assets.loadImage("back", "back.png"));
        const TexturePtr back = assets.getTexture("back");
        EXPECT_EQ(drawn(display, back), 0xff2040c0u);

        if (c.w)
            writePicture(dir.file("back.png"), c.w, c.h, 0xffc04020u);
        else
            std::filesystem::remove(dir.file("back.png"));
        LogCapture log;
        assets.recreateTextures(display.renderer());
        EXPECT_EQ(back->source->sdlTexture() != nullptr, c.rebuilt);
        if (c.rebuilt)
            EXPECT_EQ(drawn(display, back), 0xffc04020u);
        else
            EXPECT_TRUE(log.contains("could not be recreated"));
    }
}

TEST_F(PictureMemory, PlaceholderComesBackAfterADeviceReset) {
    AssetManager assets(display.renderer(), dir.str());
    const TexturePtr p = assets.getTexture("nothing");
    assets.recreateTextures(display.renderer());
    ASSERT_NE(p->source->sdlTexture(), nullptr);
    EXPECT_EQ(drawn(display, p), 0xffff00ffu);
}

// The same names, sizes and pixels whether the pictures were decoded ahead or not; a picture
// decoded ahead for an atlas that then fails is dropped (the sanitised run checks for leaks), and
// a missing file fails and is logged as without decoding ahead.
TEST_F(PictureMemory, PicturesDecodedAheadLoadAsBefore) {
    std::filesystem::copy_file(dir.file("one.png"), dir.file("spare.png"));
    std::ofstream(dir.file("broken.xml")) << "<TextureAtlas><SubTexture";
    AssetManager plain(display.renderer(), dir.str());
    ASSERT_TRUE(plain.loadAtlas("", "one.xml"));
    ASSERT_TRUE(plain.loadImage("back", "back.png"));

    AssetManager ahead(display.renderer(), dir.str());
    ahead.prefetchPictures({"spare.png", "one.png", "back.png", "missing.png", "spare.png"});
    LogCapture log;
    // The first picture's atlas fails before taking it: the loads after it must not wait for ever.
    EXPECT_FALSE(ahead.loadAtlas("spare.png", "broken.xml"));
    EXPECT_TRUE(ahead.loadAtlas("one.png", "one.xml"));
    EXPECT_TRUE(ahead.loadImage("back", "back.png"));
    EXPECT_FALSE(ahead.loadImage("gone", "missing.png"));
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_FALSE(ahead.loadAtlas("spare.png", "broken.xml"));
    ahead.endPrefetch();

    EXPECT_EQ(ahead.allTextureNames(), plain.allTextureNames());
    for (const std::string& n : plain.allTextureNames()) {
        const TexturePtr a = ahead.getTexture(n), b = plain.getTexture(n);
        EXPECT_EQ(a->width, b->width) << n;
        EXPECT_EQ(a->height, b->height) << n;
        EXPECT_EQ(a->opaque, b->opaque) << n;
        EXPECT_EQ(drawn(display, a), drawn(display, b)) << n;
    }
    // A second load of a file decoded ahead decodes it again.
    EXPECT_TRUE(ahead.loadImage("back2", "back.png"));
    EXPECT_EQ(drawn(display, ahead.getTexture("back2")), 0xff2040c0u);
}

// Pictures asked for ahead after the worker has run out of work start a worker again.
TEST_F(PictureMemory, ALaterBatchDecodedAheadIsTakenToo) {
    AssetManager assets(display.renderer(), dir.str());
    assets.prefetchPictures({"back.png"});
    ASSERT_TRUE(assets.loadImage("back", "back.png"));
    SDL_Delay(50);  // the worker finds nothing more to do and ends
    assets.prefetchPictures({"one.png"});
    ASSERT_TRUE(assets.loadAtlas("one.png", "one.xml"));
    assets.endPrefetch();
    EXPECT_EQ(assets.decodeCounts().takenAhead, 2);
    EXPECT_EQ(assets.decodeCounts().droppedAhead, 0);
}

// Only pictures whose every pixel is opaque may hide what lies under them.
TEST_F(PictureMemory, OpacityOfEachRegion) {
    AssetManager assets(display.renderer(), dir.str());
    ASSERT_TRUE(assets.loadAtlas("", "one.xml"));
    ASSERT_TRUE(assets.loadImage("back", "back.png"));
    writePicture(dir.file("glass.png"), 8, 8, 0x80ffffffu);
    ASSERT_TRUE(assets.loadImage("glass", "glass.png"));
    const struct {
        const char* name;
        bool opaque;
    } cases[] = {{"red", true}, {"walk0003", true}, {"disc", false},
                 {"arrow", false}, {"back", true},   {"glass", false}};
    for (const auto& c : cases) EXPECT_EQ(assets.getTexture(c.name)->opaque, c.opaque) << c.name;
    EXPECT_FALSE(assets.placeholder()->opaque);
}

// An effect's frames are looked up once, and looked up again when more pictures arrive.
TEST_F(PictureMemory, FrameSequencesAreKeptUntilMorePicturesLoad) {
    AssetManager assets(display.renderer(), dir.str());
    ASSERT_TRUE(assets.loadAtlas("", "one.xml"));
    const auto walk = assets.frameSequence("walk");
    ASSERT_EQ(walk.size(), 12u);
    EXPECT_EQ(walk, assets.getTextures("walk"));
    EXPECT_EQ(assets.frameSequence("walk"), walk);
    // Every clip of the effect shares the one kept sequence instead of a copy of its own.
    const auto shared = assets.sharedFrames("walk");
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared, walk);
    EXPECT_EQ(assets.sharedFrames("walk").get(), shared.get());

    LogCapture log;
    const auto none = assets.frameSequence("b_walk");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none.front()->placeholder);
    ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "two", TestAtlas::otherSprites("b_")));
    ASSERT_TRUE(assets.loadAtlas("", "two.xml"));
    EXPECT_EQ(assets.frameSequence("b_walk").size(), 12u);
    ASSERT_TRUE(assets.loadImage("walk0012", "back.png"));
    EXPECT_EQ(assets.frameSequence("walk").size(), 13u);
    // The new sequence is a new object: clips made before keep the frames they were made of.
    EXPECT_NE(assets.sharedFrames("walk").get(), shared.get());
    EXPECT_EQ(assets.sharedFrames("walk")->size(), 13u);
    EXPECT_EQ(*shared, walk);
    // A missing one is not kept: each ask gets its own placeholder sequence.
    EXPECT_NE(assets.sharedFrames("c_walk").get(), assets.sharedFrames("c_walk").get());
    EXPECT_TRUE(assets.sharedFrames("c_walk")->front()->placeholder);
}

// Headless runs decode a picture when it is first drawn: until then only its size is read (from
// its header), and what is read from its pixels (the opacity of each region) is known before the
// draw that needs it. Names, sizes, opacity and pixels are those of pictures decoded at once.
class DecodedOnFirstDraw : public PictureMemory {
  protected:
    void SetUp() override {
        PictureMemory::SetUp();
        writePicture(dir.file("glass.png"), 8, 8, 0x80ffffffu);
        std::ofstream(dir.file("f.fnt"))
            << "info face=\"T\" size=16\ncommon lineHeight=20 base=16\npage id=0 file=\"back.png\"\n"
               "char id=65 x=2 y=4 width=10 height=6 xadvance=11 page=0\n";
    }
    void TearDown() override {
        AssetManager::decodeOnFirstDraw(false);
        PictureMemory::TearDown();
    }
    static void load(AssetManager& a) {
        ASSERT_TRUE(a.loadAtlas("", "one.xml"));
        ASSERT_TRUE(a.loadImage("back", "back.png"));
        ASSERT_TRUE(a.loadImage("glass", "glass.png"));
        ASSERT_TRUE(a.loadFont("F", "f.fnt"));
    }
};

TEST_F(DecodedOnFirstDraw, LoadsWithoutDecodingAndDrawsAsPicturesDecodedAtOnce) {
    AssetManager now(display.renderer(), dir.str());
    load(now);
    AssetManager::decodeOnFirstDraw(true);
    AssetManager later(display.renderer(), dir.str());
    later.prefetchPictures({"one.xml", "back.png"});  // nothing is decoded ahead either
    load(later);
    later.endPrefetch();
    EXPECT_TRUE(later.decodeCounts().files.empty());
    EXPECT_EQ(later.allTextureNames(), now.allTextureNames());
    for (const std::string& n : now.allTextureNames()) {
        const TexturePtr a = later.getTexture(n), b = now.getTexture(n);
        EXPECT_TRUE(a->source->pending()) << n;
        EXPECT_EQ(a->width, b->width) << n;
        EXPECT_EQ(a->height, b->height) << n;
        EXPECT_EQ(a->source->width(), b->source->width()) << n;
        EXPECT_EQ(a->region.height, b->region.height) << n;
    }
    // One draw of an atlas region decodes its page: the opacity of every region on it is known.
    EXPECT_EQ(drawn(display, later.getTexture("disc")), drawn(display, now.getTexture("disc")));
    EXPECT_FALSE(later.getTexture("red")->source->pending());
    for (const std::string& n : now.allTextureNames()) {
        const TexturePtr a = later.getTexture(n), b = now.getTexture(n);
        EXPECT_EQ(drawn(display, a), drawn(display, b)) << n;
        EXPECT_EQ(a->opaque, b->opaque) << n;
        EXPECT_EQ(a->source->surface(), nullptr) << n << ": the pixels are held twice";
    }
    EXPECT_TRUE(later.getTexture("back")->opaque);
    EXPECT_FALSE(later.getTexture("glass")->opaque);
    EXPECT_EQ(later.getFont("F")->lineHeight, now.getFont("F")->lineHeight);
}

// A picture is decoded at its first draw only when its header reads: a file that is missing
// still fails its load, and one that is not a PNG is decoded at once. A picture whose pixels turn
// out broken or of another size than its header said is drawn as an empty area, said once.
TEST_F(DecodedOnFirstDraw, BrokenPicturesFailOrDrawEmpty) {
    AssetManager::decodeOnFirstDraw(true);
    AssetManager assets(display.renderer(), dir.str());
    EXPECT_FALSE(assets.loadImage("gone", "missing.png"));
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff00ff00u);
        SDL_SaveBMP(s, dir.file("plain.bmp").c_str());
        SDL_FreeSurface(s);
    }
    ASSERT_TRUE(assets.loadImage("bmp", "plain.bmp"));
    EXPECT_FALSE(assets.getTexture("bmp")->source->pending());
    EXPECT_EQ(drawn(display, assets.getTexture("bmp")), 0xff00ff00u);

    // The header of a 24 x 12 picture, then nothing: the size reads, the pixels do not.
    std::string head;
    {
        std::ifstream in(dir.file("back.png"), std::ios::binary);
        head.assign(24, '\0');
        in.read(head.data(), 24);
    }
    std::ofstream(dir.file("cut.png"), std::ios::binary) << head;
    ASSERT_TRUE(assets.loadImage("cut", "cut.png"));
    writePicture(dir.file("grown.png"), 8, 8, 0xffffffffu);
    ASSERT_TRUE(assets.loadImage("grown", "grown.png"));
    writePicture(dir.file("grown.png"), 9, 8, 0xffffffffu);  // changed before its first draw
    for (const char* name : {"cut", "grown"}) {
        SCOPED_TRACE(name);
        const TexturePtr t = assets.getTexture(name);
        EXPECT_GT(t->width, 0);
        LogCapture log;
        EXPECT_EQ(t->source->sdlTexture(), nullptr);
        EXPECT_FALSE(log.lines().empty());
        log.clear();
        EXPECT_EQ(t->source->sdlTexture(), nullptr);
        EXPECT_TRUE(log.lines().empty()) << "decoded again at every draw";
        EXPECT_FALSE(t->opaque);
    }
}

// A device reset before the first draw: the picture is made for the new renderer when drawn.
TEST_F(DecodedOnFirstDraw, ADeviceResetBeforeTheFirstDrawKeepsItForLater) {
    AssetManager::decodeOnFirstDraw(true);
    AssetManager assets(display.renderer(), dir.str());
    ASSERT_TRUE(assets.loadImage("back", "back.png"));
    LogCapture log;
    assets.recreateTextures(display.renderer());
    EXPECT_FALSE(log.contains("could not be recreated"));
    const TexturePtr back = assets.getTexture("back");
    EXPECT_TRUE(back->source->pending());
    EXPECT_EQ(drawn(display, back), 0xff2040c0u);
}

}  // namespace
