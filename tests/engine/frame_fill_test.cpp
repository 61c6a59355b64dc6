// What a frame writes: the pixels each quad fills, and the clear and stage fill left out where
// opaque art covers the stage, with the picture unchanged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/render/Display.h"

using namespace eng;

namespace {

// A texture of one colour, opaque or not as declared.
TexturePtr solid(SDL_Renderer* r, int w, int h, std::uint32_t argb, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface is ARGB8888, so the colour can be written as it is, without mapping it to the
    // pixel format.
    SDL_FillRect(s, nullptr, argb);
    auto t = std::make_shared<Texture>();
    t->source = std::make_shared<TextureSource>(r, s);
    t->region = {0, 0, double(w), double(h)};
    t->width = w;
    t->height = h;
    // Opacity is what the caller declares, not something read from the pixels, so a case can call
    // a solid colour transparent.
    t->opaque = opaque;
    return t;
}

// One drawn rectangle in design pixels, with the rotation in radians. The cases fill it by
// position, so the order of the fields matters. Inside this namespace the name hides eng::Quad.
struct Quad {
    double x, y, w, h;
    double alpha = 1;
    double rotation = 0;
    bool opaque = true;
    bool partRegion = false;  // a part of the texture's region only
};

struct CoverCase {
    const char* what;
    double scale;  // design -> output
    std::vector<Quad> quads;
    bool covers;
};

class Cover : public ::testing::TestWithParam<CoverCase> {};

// The stage is 100 by 50 design pixels drawn at `scale`.
TEST_P(Cover, OfTheStage) {
    const CoverCase& c = GetParam();
    // This display only lends its renderer for making textures. The quads go to a RenderSupport
    // without a renderer, which still keeps track of coverage.
    HeadlessDisplay d(8, 8, 8, 8);
    RenderSupport r(nullptr);
    // The clip is the stage in output pixels: at a scale of 1.5 it is 150 by 75.
    const int w = int(100 * c.scale), h = int(50 * c.scale);
    r.setClip(0, 0, w, h);
    r.begin(Matrix{c.scale, 0, 0, c.scale, 0, 0});
    for (const Quad& q : c.quads) {
        const TexturePtr t = solid(d.renderer(), 4, 4, 0xff808080u, q.opaque);
        // A turn about the quad's top left corner, followed by the move to (x, y).
        Matrix m{std::cos(q.rotation), std::sin(q.rotation), -std::sin(q.rotation),
                 std::cos(q.rotation), q.x, q.y};
        r.pushMatrix(m);
        // Draws the left half of the 4 by 4 texture. Such a quad isn't counted as covering, even
        // where it fills the stage.
        if (q.partRegion)
            r.drawQuadRegion(t.get(), {0, 0, 2, 4}, 0, 0, q.w, q.h, 0xffffff, q.alpha);
        else
            r.drawQuad(t.get(), 0, 0, q.w, q.h, 0xffffff, q.alpha);
        r.popMatrix();
    }
    EXPECT_EQ(r.opaqueCoversClip(), c.covers);
}

// The tiles at 1.5 show why overlap matters: the lower row starts at 25 * 1.5 = 37.5, in the
// middle of a pixel, and the upper row reaches 26 * 1.5 = 39, so no pixel row is left partly
// covered. Among the refused cases, an alpha of 0.99 or a turn of 0.001 is already enough.
INSTANTIATE_TEST_SUITE_P(
    Frames, Cover,
    ::testing::Values(
        CoverCase{"one picture", 1, {{0, 0, 100, 50}}, true},
        CoverCase{"larger than the stage", 1, {{-20, -10, 140, 70}}, true},
        CoverCase{"two meeting on a pixel edge", 1, {{0, 0, 50, 50}, {50, 0, 50, 50}}, true},
        CoverCase{"four overlapping tiles at 1.5", 1.5,
                  {{0, 0, 51, 26}, {50, 0, 50, 26}, {0, 25, 51, 25}, {50, 25, 50, 25}}, true},
        CoverCase{"a gap of one pixel", 1, {{0, 0, 50, 50}, {51, 0, 49, 50}}, false},
        CoverCase{"one row short", 1, {{0, 0, 100, 49}}, false},
        CoverCase{"translucent", 1, {{0, 0, 100, 50, 0.99}}, false},
        CoverCase{"turned", 1, {{0, 0, 120, 60, 1, 0.001}}, false},
        CoverCase{"a picture with transparent pixels", 1, {{0, 0, 100, 50, 1, 0, false}}, false},
        CoverCase{"part of a picture's region", 1, {{0, 0, 100, 50, 1, 0, true, true}}, false},
        CoverCase{"nothing", 1, {}, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "one row short" becomes
        // "one_row_short". Two cases must not end up with the same name.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(FrameFill, QuadsCountTheirPixelsInsideTheOutput) {
    RenderSupport r(nullptr);
    r.setClip(0, 0, 100, 50);
    r.begin(Matrix{2, 0, 0, 2, 0, 0});
    r.drawQuad(nullptr, 0, 0, 10, 10, 0xffffff, 1);   // 20 x 20 output pixels
    // It spans 90 to 110 across, and the output ends at 100, so 10 by 20 pixels count: 200.
    r.drawQuad(nullptr, 45, 10, 10, 10, 0xffffff, 1);  // half of it beyond the right edge
    r.drawQuad(nullptr, 0, 0, 10, 10, 0xffffff, 0);   // invisible: nothing
    EXPECT_DOUBLE_EQ(r.filledPixels(), 400 + 200);
    r.resetStats();
    EXPECT_EQ(r.filledPixels(), 0);
}

// A frame drawn over whatever the output held before (a flipped back buffer holds anything).
class FrameClear : public ::testing::Test {
  protected:
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    RenderStats frame(HeadlessDisplay& d) {
        // Fills the output with a colour no test draws, so a pixel the frame failed to write would
        // show up in the checks.
        SDL_FillRect(d.surface(), nullptr, 0xff13f713u);
        return d.render();
    }
};

TEST_F(FrameClear, ArtThatCoversTheStageSkipsTheClearAndDrawsTheSame) {
    HeadlessDisplay d(100, 50, 100, 50);
    d.stage().color = 0xff0000;
    auto left = std::make_shared<Image>(solid(d.renderer(), 50, 50, 0xff2040c0u, true));
    auto right = std::make_shared<Image>(solid(d.renderer(), 50, 50, 0xff40c020u, true));
    right->x = 50;
    d.stage().addChild(left);
    d.stage().addChild(right);
    const RenderStats s = frame(d);
    EXPECT_TRUE(s.clearSkipped);
    // Two images of 50 by 50 make 5000, the size of the output: each pixel is written once, with
    // no clear and no stage fill beneath.
    EXPECT_DOUBLE_EQ(s.filledPixels, 5000);
    EXPECT_EQ(s.outputPixels, 5000);
    // The outer columns of each image are probed, since a rounding error at the seam or the border
    // would show there first.
    for (int x : {0, 49}) EXPECT_EQ(d.pixel(x, 25), 0xff2040c0u) << x;
    for (int x : {50, 99}) EXPECT_EQ(d.pixel(x, 25), 0xff40c020u) << x;

    right->x = 51;  // a column of the stage shows
    const RenderStats gap = frame(d);
    EXPECT_FALSE(gap.clearSkipped);
    // Now everything is paid for: 5000 for the clear, 5000 for the stage colour, 2500 for the left
    // image and 49 columns of 50 for the right one, whose last column falls outside.
    EXPECT_DOUBLE_EQ(gap.filledPixels, 5000 + 5000 + 2500 + 49 * 50);
    // The bare column shows the stage's red, with full alpha added, and not the colour left from
    // before.
    EXPECT_EQ(d.pixel(50, 25), 0xffff0000u);
}

// With bars beside the stage, only the bars are cleared.
TEST_F(FrameClear, BarsAreClearedUnderCoveringArt) {
    // The stage fits at a scale of 1, which leaves a bar of 10 pixels on each side.
    HeadlessDisplay d(120, 50, 100, 50);
    d.stage().addChild(std::make_shared<Image>(solid(d.renderer(), 100, 50, 0xff2040c0u, true)));
    const RenderStats s = frame(d);
    EXPECT_TRUE(s.clearSkipped);
    // The bars take 2 * 10 * 50 = 1000 and the image 5000. A full clear would have counted the
    // image's area twice.
    EXPECT_DOUBLE_EQ(s.filledPixels, 120 * 50);
    EXPECT_EQ(d.pixel(5, 25), 0xff000000u);
    EXPECT_EQ(d.pixel(60, 25), 0xff2040c0u);
    EXPECT_EQ(d.pixel(115, 25), 0xff000000u);
}

}  // namespace
