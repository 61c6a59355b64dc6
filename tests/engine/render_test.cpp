#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TempFolder.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TestAtlas.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSupport.h"

using namespace eng;

namespace {

constexpr std::uint32_t kRed = 0xffff0000u, kBlack = 0xff000000u;

int channel(std::uint32_t argb, int shift) {
    return int((argb >> shift) & 255);
}

// A headless display whose stage is the output (1 design px = 1 pixel) and the test atlas.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "one", TestAtlas::demoSprites()));
        ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "two", TestAtlas::otherSprites("b_")));
        assets = std::make_unique<AssetManager>(display.renderer(), dir.str());
        ASSERT_TRUE(assets->loadAtlas("", "one.xml"));
        ASSERT_TRUE(assets->loadAtlas("", "two.xml"));
    }
    void TearDown() override { Log::setQuiet(false); }

    // Starts a frame by hand: cleared to black, identity mapping.
    RenderSupport& begin() {
        SDL_SetRenderDrawColor(display.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(display.renderer());
        display.support()->resetStats();
        display.support()->begin(Matrix{});
        return *display.support();
    }

    TempFolder dir{"sc-render"};
    HeadlessDisplay display{100, 100, 100, 100};
    std::unique_ptr<AssetManager> assets;
};

TEST_F(RenderTest, SolidQuadFillsExactlyItsRectangle) {
    RenderSupport& s = begin();
    s.drawQuad(nullptr, 10, 20, 30, 40, 0xff0000, 1.0);
    s.flush();
    EXPECT_EQ(display.pixel(10, 20), kRed);
    EXPECT_EQ(display.pixel(39, 59), kRed);
    EXPECT_EQ(display.pixel(25, 40), kRed);
    EXPECT_EQ(display.pixel(9, 20), kBlack);
    EXPECT_EQ(display.pixel(40, 40), kBlack);
    EXPECT_EQ(display.pixel(25, 60), kBlack);
}

TEST_F(RenderTest, TintAndAlphaReachThePixels) {
    RenderSupport& s = begin();
    s.drawQuad(assets->getTexture("red").get(), 0, 0, 20, 20, 0xffffff, 1.0);
    s.drawQuad(assets->getTexture("white").get(), 30, 0, 16, 16, 0x00ff00, 1.0);
    s.drawQuad(nullptr, 60, 0, 20, 20, 0x0000ff, 0.5);
    s.flush();
    EXPECT_EQ(display.pixel(10, 10), kRed);
    EXPECT_EQ(display.pixel(38, 8), 0xff00ff00u);
    const std::uint32_t half = display.pixel(70, 10);
    EXPECT_NEAR(channel(half, 0), 128, 3);
    EXPECT_EQ(channel(half, 16), 0);
}

TEST_F(RenderTest, MatrixStackPlacesQuads) {
    struct Case {
        const char* what;
        Matrix m;
        int inX, inY, outX, outY;  // a pixel that must be red, one that must not
    };
    const double c = std::cos(M_PI / 2), s = std::sin(M_PI / 2);
    const Case cases[] = {
        {"translate", {1, 0, 0, 1, 50, 50}, 55, 55, 5, 5},
        {"scale 2", {2, 0, 0, 2, 0, 0}, 15, 15, 25, 25},
        {"mirror x about 50", {-1, 0, 0, 1, 50, 0}, 45, 5, 55, 5},
        {"turn 90 about 50,0", {c, s, -s, c, 50, 0}, 45, 5, 55, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RenderSupport& r = begin();
        r.pushMatrix(k.m);
        r.drawQuad(nullptr, 0, 0, 10, 10, 0xff0000, 1.0);
        r.popMatrix();
        r.drawQuad(nullptr, 90, 90, 5, 5, 0xff0000, 1.0);  // after the pop: untransformed
        r.flush();
        EXPECT_EQ(display.pixel(k.inX, k.inY), kRed);
        EXPECT_EQ(display.pixel(k.outX, k.outY), kBlack);
        EXPECT_EQ(display.pixel(92, 92), kRed);
    }
}

TEST_F(RenderTest, OneCallPerRunOfQuadsSharingATexture) {
    // 'a' and 'b' are different atlases, '-' a solid quad, '0' a quad with no alpha.
    struct Case {
        const char* sequence;
        int calls;
    };
    const Case cases[] = {
        {"aaaa", 1}, {"abab", 4}, {"aabb", 2}, {"----", 1},
        {"a--a", 3}, {"a0a", 1},  {"", 0},     {"b", 1},
    };
    const Texture* a = assets->getTexture("red").get();
    const Texture* a2 = assets->getTexture("arrow").get();
    const Texture* b = assets->getTexture("b_red").get();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sequence);
        RenderSupport& r = begin();
        int i = 0;
        for (const char* p = k.sequence; *p; ++p, ++i) {
            switch (*p) {
                case 'a':
                    r.drawQuad(i % 2 ? a : a2, i, 0, 4, 4, 0xffffff, 1);
                    break;
                case 'b':
                    r.drawQuad(b, i, 0, 4, 4, 0xffffff, 1);
                    break;
                case '-':
                    r.drawQuad(nullptr, i, 0, 4, 4, 0xffffff, 1);
                    break;
                case '0':
                    r.drawQuad(b, i, 0, 4, 4, 0xffffff, 0);
                    break;
            }
        }
        r.flush();
        EXPECT_EQ(r.drawCalls(), k.calls);
    }
}

TEST_F(RenderTest, ManyQuadsOfOneTextureStayOneCallUpToTheBatchLimit) {
    RenderSupport& r = begin();
    const Texture* t = assets->getTexture("red").get();
    for (int i = 0; i < 2000; ++i) r.drawQuad(t, i % 100, i / 100, 1, 1, 0xffffff, 1);
    r.flush();
    EXPECT_EQ(r.drawCalls(), 1);
    EXPECT_EQ(r.quads(), 2000);
}

TEST_F(RenderTest, DisplayListDrawsOneCallPerAtlasRun) {
    struct Case {
        const char* what;
        const char* names;  // one letter per child: r/a/d from atlas one, B from atlas two, q quad
        int calls;
    };
    const Case cases[] = {
        {"one atlas in a row", "rardardard", 1},
        {"two atlases in two runs", "rrrrBBBB", 2},
        {"two atlases interleaved", "rBrB", 4},
        {"a solid quad between", "rrqrr", 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HeadlessDisplay d(100, 100, 100, 100);
        AssetManager a(d.renderer(), dir.str());
        ASSERT_TRUE(a.loadAtlas("", "one.xml"));
        ASSERT_TRUE(a.loadAtlas("", "two.xml"));
        int i = 0;
        for (const char* p = k.names; *p; ++p, ++i) {
            DisplayObjectPtr child;
            switch (*p) {
                case 'r':
                    child = std::make_shared<Image>(a.getTexture("red"));
                    break;
                case 'a':
                    child = std::make_shared<Image>(a.getTexture("arrow"));
                    break;
                case 'd':
                    child = std::make_shared<Image>(a.getTexture("disc"));
                    break;
                case 'B':
                    child = std::make_shared<Image>(a.getTexture("b_blue"));
                    break;
                default:
                    child = std::make_shared<Quad>(5, 5, 0x00ff00);
                    break;
            }
            child->x = i * 8;
            child->rotation = i * 0.3;
            d.stage().addChild(child);
        }
        const RenderStats stats = d.render();
        EXPECT_EQ(stats.drawCalls, k.calls);
        EXPECT_EQ(stats.quads, i);
    }
}

TEST_F(RenderTest, ImageOnTheStageShowsAtItsPlace) {
    HeadlessDisplay d(200, 200, 100, 100);  // design px are 2x2 output px
    AssetManager a(d.renderer(), dir.str());
    ASSERT_TRUE(a.loadAtlas("", "one.xml"));
    auto img = std::make_shared<Image>(a.getTexture("red"));  // 32x32
    img->x = 50;
    img->y = 10;
    d.stage().addChild(img);
    d.render();
    EXPECT_EQ(d.pixel(101, 21), kRed);
    EXPECT_EQ(d.pixel(163, 83), kRed);
    EXPECT_EQ(d.pixel(98, 40), kBlack);
    EXPECT_EQ(d.pixel(166, 40), kBlack);
}

// Pictures laid edge to edge in design pixels (a tiled backdrop) meet without a gap at any scale:
// at 2.16 device pixels per design pixel (a 2400x1080 phone) the software renderer used to leave
// an unpainted column where the fractions of a tile's place and width added up.
TEST_F(RenderTest, TilesLaidEdgeToEdgeLeaveNoGapAtAnyScale) {
    struct Case {
        double scale, offset;
    };
    const Case cases[] = {{2.160216, 0}, {2.16, 0.3}, {1.08, 0}, {1.37, 0.49},
                          {1.5, 0.5},    {2.5, 0.1},  {0.77, 0}, {3.03, 0.7}};
    const double tile = 7;  // design px, so that many tiles cross the 100 px output
    for (const Case& k : cases) {
        SCOPED_TRACE("scale " + std::to_string(k.scale) + " offset " + std::to_string(k.offset));
        RenderSupport& r = begin();
        r.pushMatrix({k.scale, 0, 0, k.scale, k.offset, 0});
        const int n = int((100 - k.offset) / (tile * k.scale));
        for (int i = 0; i < n; ++i)
            r.drawQuad(assets->getTexture("red").get(), i * tile, 0, tile, tile, 0xffffff, 1.0);
        r.popMatrix();
        r.flush();
        const int last = int(std::floor(k.offset + n * tile * k.scale - 0.5));
        int gaps = 0;
        for (int x = int(std::ceil(k.offset + 0.5)); x < last; ++x)
            if (display.pixel(x, 2) != kRed) {
                ADD_FAILURE() << "column " << x << " is not painted";
                if (++gaps > 3) break;
            }
    }
}

TEST_F(RenderTest, StageIsScaledUniformlyWithBars) {
    // A 100x50 stage in a 200x200 output: scale 2, bars of 50 px above and below.
    HeadlessDisplay d(200, 200, 100, 50);
    d.stage().color = 0x0000ff;
    d.render();
    EXPECT_EQ(d.pixel(100, 25), kBlack);
    EXPECT_EQ(d.pixel(100, 60), 0xff0000ffu);
    EXPECT_EQ(d.pixel(100, 175), kBlack);
    const Point p = d.windowToStage(20, 70);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 10);
}

// A high-density screen: the drawable has twice the pixels of the window the pointer moves in.
struct HighDensityDisplay : HeadlessDisplay {
    using HeadlessDisplay::HeadlessDisplay;
    void windowSize(int* w, int* h) const override {
        outputSize(w, h);
        *w /= 2;
        *h /= 2;
    }
};

TEST_F(RenderTest, TheDrawableNotTheWindowSetsTheScale) {
    // A 100x50 stage, a 200x100 window, a 400x200 drawable: drawn at 4x, pointed at 2x.
    HighDensityDisplay d(400, 200, 100, 50);
    d.stage().color = 0x0000ff;
    auto q = std::make_shared<Quad>(10, 10, 0xff0000);
    q->x = 50;
    q->y = 20;
    d.stage().addChild(q);
    d.render();
    EXPECT_DOUBLE_EQ(d.stageToOutput().a, 4);
    EXPECT_EQ(d.pixel(201, 81), kRed);  // the quad's corner at 4 drawable pixels a design pixel
    EXPECT_EQ(d.pixel(238, 118), kRed);
    EXPECT_EQ(d.pixel(242, 81), 0xff0000ffu);
    const Point p = d.windowToStage(110, 50);  // the window's half-size pixels
    EXPECT_DOUBLE_EQ(p.x, 55);
    EXPECT_DOUBLE_EQ(p.y, 25);
    EXPECT_EQ(d.stage().hitTest(p), q.get());
}

TEST_F(RenderTest, CutFractionOfTheAspectIsStretchedNotBarred) {
    // 960x540 shows a design area of 888x500: a uniform fit would leave half-pixel bars.
    HeadlessDisplay d(960, 540, 888, 500);
    d.stage().color = 0xffffff;
    d.render();
    EXPECT_EQ(d.pixel(0, 270), 0xffffffffu);
    EXPECT_EQ(d.pixel(959, 270), 0xffffffffu);
    const Point p = d.windowToStage(960, 540);
    EXPECT_NEAR(p.x, 888, 1e-9);
    EXPECT_NEAR(p.y, 500, 1e-9);
}

// A phone drawn edge to edge: the cutout and any visible bar are insets the stage keeps clear
// of. The design area is widened to what they leave (as the start-up does with safeSize), the
// stage fills exactly that, the insets stay black, and a button at the design area's edge is
// drawn, and tapped, inside the safe area. At two screen widths, with the cutout on either side.
TEST_F(RenderTest, TheStageKeepsInsideTheSafeArea) {
    struct Case {
        int w, h;
        SafeArea insets;
        int designW;  // 760 widened to the safe area's aspect, the fraction cut (height 500)
    };
    const Case cases[] = {
        {2400, 1080, {120, 0, 0, 0}, 1055},   // cutout on the left: 2280 x 1080 left
        {2400, 1080, {0, 0, 120, 0}, 1055},   // turned over: the cutout on the right
        {1600, 720, {0, 30, 90, 40}, 1161},   // cutout right, status and navigation bars
        {1280, 800, {0, 0, 0, 0}, 800},       // no insets: the whole output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " left " +
                     std::to_string(c.insets.left) + " right " + std::to_string(c.insets.right));
        HeadlessDisplay d(c.w, c.h, 760, 500);
        d.setSafeArea(c.insets);
        int sw = 0, sh = 0;
        d.safeSize(&sw, &sh);
        EXPECT_EQ(sw, c.w - c.insets.left - c.insets.right);
        EXPECT_EQ(sh, c.h - c.insets.top - c.insets.bottom);
        const int designW = 760 + int(500.0 / sh * sw - 760);
        EXPECT_EQ(designW, c.designW);
        d.setStageSize(designW, 500);
        d.stage().color = 0x0000ff;
        // A button at the right edge of the design area, and one at the left.
        auto right = std::make_shared<Quad>(40, 40, 0xff0000);
        right->x = designW - 40;
        right->y = 460;
        auto left = std::make_shared<Quad>(40, 40, 0xff0000);
        left->y = 0;
        d.stage().addChild(right);
        d.stage().addChild(left);
        d.render();
        const int x0 = c.insets.left, x1 = c.w - c.insets.right - 1;
        const int y0 = c.insets.top, y1 = c.h - c.insets.bottom - 1;
        // The insets are black; the stage reaches each safe edge.
        if (c.insets.left) EXPECT_EQ(d.pixel(x0 - 1, c.h / 2), kBlack);
        if (c.insets.right) EXPECT_EQ(d.pixel(x1 + 1, c.h / 2), kBlack);
        if (c.insets.top) EXPECT_EQ(d.pixel(c.w / 2, y0 - 1), kBlack);
        if (c.insets.bottom) EXPECT_EQ(d.pixel(c.w / 2, y1 + 1), kBlack);
        EXPECT_EQ(d.pixel(x0, y0), kRed);          // the left button's corner
        EXPECT_EQ(d.pixel(x1, y1), kRed);          // the right button's corner
        EXPECT_EQ(d.pixel(x1, y0), 0xff0000ffu);   // the stage, no bar inside the safe area
        // Taps map back through the same placement.
        const Point corner = d.windowToStage(x0, y0);
        EXPECT_NEAR(corner.x, 0, 1e-9);
        EXPECT_NEAR(corner.y, 0, 1e-9);
        EXPECT_EQ(d.stage().hitTest(d.windowToStage(x1 - 2, y1 - 2)), right.get());
    }
}

// Insets that would leave no picture are cut to a third of their side, with a line in the log;
// negative ones are none.
TEST_F(RenderTest, ImpossibleSafeAreaInsetsAreCut) {
    LogCapture log;
    HeadlessDisplay d(900, 600, 760, 500);
    d.setSafeArea({-20, 0, 5000, 250});
    EXPECT_EQ(d.safeArea(), (SafeArea{0, 0, 300, 200}));
    int w = 0, h = 0;
    d.safeSize(&w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(RenderTest, NothingIsDrawnWhileRenderingIsOff) {
    HeadlessDisplay d(20, 20, 20, 20);
    d.stage().color = 0xff0000;
    d.rendering = false;
    d.render();
    EXPECT_NE(d.pixel(5, 5), kRed);
    d.rendering = true;
    d.render();
    EXPECT_EQ(d.pixel(5, 5), kRed);
}

TEST_F(RenderTest, ScreenshotIsAReadablePng) {
    RenderSupport& s = begin();
    s.drawQuad(nullptr, 0, 0, 50, 100, 0xff0000, 1.0);
    s.flush();
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(display.saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 100);
    const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
    EXPECT_EQ(px[10 * argb->pitch / 4 + 10], kRed);
    EXPECT_EQ(px[10 * argb->pitch / 4 + 60], kBlack);
    SDL_FreeSurface(argb);
    LogCapture log;
    EXPECT_FALSE(display.saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RenderLifetime, TexturesMayOutliveTheirDisplay) {
    TempFolder dir("sc-render");
    ASSERT_TRUE(TestAtlas::writeAtlas(dir.str(), "one", TestAtlas::demoSprites()));
    auto display = std::make_unique<HeadlessDisplay>(10, 10, 10, 10);
    auto assets = std::make_unique<AssetManager>(display->renderer(), dir.str());
    ASSERT_TRUE(assets->loadAtlas("", "one.xml"));
    TexturePtr t = assets->getTexture("red");
    display.reset();  // the renderer frees its textures; the sources must not free them again
    EXPECT_EQ(t->source->sdlTexture(), nullptr);
    assets.reset();
}

}  // namespace

namespace {

TEST(WindowDisplayTest, OpensOnTheDummyDriverAndReadsBackItsFrame) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // never a real window from the tests
    Log::setQuiet(true);
    {
        WindowDisplay d("test", 380, 250, 760, 500);
        ASSERT_TRUE(d.ok()) << SDL_GetError();
        int w = 0, h = 0;
        d.outputSize(&w, &h);
        EXPECT_EQ(w, 380);
        const Point p = d.windowToStage(190, 125);
        EXPECT_NEAR(p.x, 380, 1e-9);
        EXPECT_NEAR(p.y, 250, 1e-9);
        d.stage().color = 0xff0000;
        d.render();
        TempFolder dir("sc-window");
        ASSERT_TRUE(d.saveScreenshot(dir.file("w.png")));
        SDL_Surface* s = IMG_Load(dir.file("w.png").c_str());
        ASSERT_NE(s, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(argb, nullptr);
        EXPECT_EQ(static_cast<const std::uint32_t*>(argb->pixels)[argb->pitch / 4 * 100 + 100],
                  kRed);
        SDL_FreeSurface(argb);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Log::setQuiet(false);
}

}  // namespace
