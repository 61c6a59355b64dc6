// The game boots with the picture set its screen needs: the 2x set once a design pixel covers
// 1.5 device pixels, with every name, size and pivot the same as in the 1x set.
#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "engine/text/BitmapFont.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"
#include "support/Harness.h"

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

// The repository's assets without the 2x files, linked into a temporary folder: the game falls
// back to the 1x set on any screen.
struct PlainAssets {
    PlainAssets() {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(SC_SOURCE_DIR) / "assets";
        // One folder per process: ctest runs the cases of this file side by side.
        dir = fs::temp_directory_path() / ("sc-plain-" + std::to_string(::getpid()));
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = dir / fs::relative(e.path(), from);
            if (e.is_directory())
                fs::create_directories(to);
            else if (e.path().filename().string().find("@2x") == std::string::npos)
                fs::create_symlink(e.path(), to);
        }
    }
    ~PlainAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

struct Shot {
    int set = 0, w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

Shot battleShot(int w, int h, const std::string& assetsDir) {
    Harness::Options o;
    o.desktop = false;
    o.screenW = w;
    o.screenH = h;
    o.assetsDir = assetsDir;
    Harness hs(o);
    hs.startMission(12);
    hs.step(300);
    hs.display().render();
    // The texels behind a design pixel, whichever files were found.
    const eng::TexturePtr t = GV::assets->getTexture("her_1_body0000");
    Shot s{int(t->region.width / t->width), w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.px.push_back(hs.display().pixel(x, y));
    return s;
}

// Mean difference of the colour channels over blocks of 8x8 device pixels (where sharpness no
// longer counts), the second picture moved right by dx pixels.
double meanDifference(const Shot& a, const Shot& b, int dx) {
    constexpr int kBlock = 8;
    auto blockMean = [](const Shot& s, int bx, int by, int shift, int k) {
        double sum = 0;
        for (int y = by; y < by + kBlock; ++y)
            for (int x = bx; x < bx + kBlock; ++x) sum += (s.px[y * s.w + x - shift] >> k) & 255;
        return sum / (kBlock * kBlock);
    };
    double sum = 0;
    long n = 0;
    for (int by = 0; by + kBlock <= a.h; by += kBlock)
        for (int bx = kBlock; bx + kBlock <= a.w; bx += kBlock)
            for (int k = 0; k < 24; k += 8) {
                sum += std::abs(blockMean(a, bx, by, 0, k) - blockMean(b, bx, by, dx, k));
                ++n;
            }
    return sum / n;
}

// The same battle drawn with either set lands on the same pixels: only the sharpness of the
// outlines differs (a set drawn at the wrong size, or off by a few pixels, does not pass; exact
// sizes and pivots are held by the test above). Two screen sizes, as the fit differs with the
// aspect.
TEST(DenseScreen, BothSetsDrawTheSameBattleOnTheSamePixels) {
    PlainAssets plain;
    for (auto [w, h] : {std::pair{1520, 1000}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Shot dense = battleShot(w, h, std::string(SC_SOURCE_DIR) + "/assets/");
        const Shot flat = battleShot(w, h, plain.dir.string() + "/");
        ASSERT_EQ(dense.set, 2);
        ASSERT_EQ(flat.set, 1);
        const double aligned = meanDifference(dense, flat, 0);
        const double shifted = meanDifference(dense, flat, 8);
        // A picture one block (about 4 design px) off would differ more than twice as much.
        EXPECT_LT(aligned, 4.0);
        EXPECT_GT(shifted, 2 * aligned);
    }
}

// The title's camouflage is tiled over a dark backdrop; no device pixel of the dark colour may
// show between the tiles, whatever the scale: at 2400x1080 (2.16 device pixels per design
// pixel) a one-pixel column once opened at 756 design px, with either set.
TEST(DenseScreen, TheTitlesTiledBackdropShowsNoSeam) {
    PlainAssets plain;
    struct Case {
        int w, h;
        bool plainSet;
    };
    const Case cases[] = {{2400, 1080, false}, {2400, 1080, true}, {960, 540, true},
                          {1520, 1000, false}, {1083, 500, true},  {1200, 500, true},
                          {2520, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.plainSet ? " 1x" : ""));
        Harness::Options o;
        o.desktop = false;
        o.screenW = c.w;
        o.screenH = c.h;
        o.assetsDir = c.plainSet ? plain.dir.string() + "/" : std::string(SC_SOURCE_DIR) + "/assets/";
        Harness hs(o);
        hs.step(120);
        ASSERT_TRUE(GV::SM->screen && GV::SM->screen->screenName() == "Title");
        hs.display().render();
        int seams = 0;
        for (int x = 0; x < c.w && seams < 3; ++x) {
            int dark = 0;
            for (int y = 0; y < c.h; y += 5) dark += hs.display().pixel(x, y) == 0xff151812u;
            if (dark > 0) {
                ADD_FAILURE() << "column " << x << ": " << dark << " rows of the bare backdrop";
                ++seams;
            }
        }
    }
}

}  // namespace
