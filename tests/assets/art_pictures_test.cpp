// What the pictures must look like where code relies on it: backgrounds and ground pieces
// repeat without a seam, tiles join their neighbours, and units stand where the unit code
// expects their feet, tracks and muzzles.
#include <gtest/gtest.h>

#include "art_assets.h"

using namespace arttest;

namespace {

// Every case runs for both picture sets; measurements come back in design pixels, so the same
// numbers hold for the 1x and the 2x pictures.
class ArtPictures : public ::testing::TestWithParam<int> {
protected:
    struct Set {
        Atlas atlas;
        std::vector<Surface> pages;
    };
    static void SetUpTestSuite() {
        sets_ = new std::map<int, Set>();
        for (int scale : kScales) {
            Set& set = (*sets_)[scale];
            set.atlas = loadAtlas("art", scale);
            for (const auto& p : set.atlas.pages) set.pages.push_back(loadRGBA(p));
        }
    }
    static void TearDownTestSuite() {
        delete sets_;
        sets_ = nullptr;
    }
    int scale() const { return GetParam(); }
    const Set& set() const { return sets_->at(scale()); }
    // In texels of its page.
    const SubTex& sub(const std::string& n) const { return set().atlas.subs.at(n); }
    const SDL_Surface* page(const std::string& n) const {
        return set().pages.at(sub(n).page).get();
    }
    bool packed(const std::string& n) const { return set().atlas.subs.count(n) > 0; }
    double pivotX(const std::string& n) const { return sub(n).pivotX / scale(); }
    double pivotY(const std::string& n) const { return sub(n).pivotY / scale(); }
    int height(const std::string& n) const { return sub(n).h / scale(); }
    // Lowest design row of the picture holding a clearly opaque pixel.
    int lowestOpaqueRow(const std::string& n) const {
        const SubTex& t = sub(n);
        for (int y = t.h - 1; y >= 0; --y)
            for (int x = 0; x < t.w; ++x)
                if (alphaAt(page(n), t.x + x, t.y + y) > 128) return y / scale();
        return -1;
    }
    // Rightmost design column holding a clearly opaque pixel in design row `row`.
    int rightmostOpaqueInRow(const std::string& n, int row) const {
        const SubTex& t = sub(n);
        const int y = row * scale() + scale() / 2;
        for (int x = t.w - 1; x >= 0; --x)
            if (alphaAt(page(n), t.x + x, t.y + y) > 128) return x / scale();
        return -1;
    }
    static inline std::map<int, Set>* sets_ = nullptr;
};

double columnDifference(const SDL_Surface* s, int x0, int y0, int xa, int xb, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        uint32_t a = pixel(s, x0 + xa, y0 + y), b = pixel(s, x0 + xb, y0 + y);
        for (int k = 0; k < 32; k += 8) sum += std::abs(int((a >> k) & 255) - int((b >> k) & 255));
    }
    return sum / (h * 4.0);
}

// Two copies of a background overlap by 2 design px, so its last two columns must repeat its
// first two: columns 898/899 at 1x, 1796 to 1799 at 2x.
TEST(ArtBackgrounds, SizeAndSeamlessRepeatInBothSets) {
    for (int scale : kScales) {
        for (const char* plain : {"back/back1.png", "back/back2.png"}) {
            const std::string f = setFile(plain, scale);
            Surface s = loadRGBA(f);
            ASSERT_TRUE(s) << f;
            EXPECT_EQ(s->w, 900 * scale) << f;
            EXPECT_GE(s->h, 420 * scale) << f;
            const int overlap = 2 * scale;
            for (int c = 0; c < overlap; ++c)
                EXPECT_LT(columnDifference(s.get(), 0, 0, c, s->w - overlap + c, s->h), 3.0)
                    << f << " column " << c;
            // No transparent holes: the sky is painted everywhere.
            for (int y = 0; y < s->h; y += 7)
                for (int x = 0; x < s->w; x += 7) ASSERT_EQ(alphaAt(s.get(), x, y), 255) << f;
        }
    }
}

// Ground pieces stand 119 px apart, so column 119 lies on column 0 of the next piece.
TEST_P(ArtPictures, GroundPiecesRepeatEvery119Pixels) {
    for (const char* n : {"Ground0000", "Ground0001"}) {
        const SubTex& t = sub(n);
        EXPECT_LT(columnDifference(page(n), t.x, t.y, 0, 119 * scale(), t.h), 3.0) << n;
        // Under the top edge the strip is opaque: it hides everything below the ground line.
        for (int y = 2 * scale(); y < t.h; y += 5)
            EXPECT_EQ(alphaAt(page(n), t.x + 60 * scale(), t.y + y), 255) << n;
    }
}

// Middles tile in both directions; tops join left and right.
TEST_P(ArtPictures, TilesJoinTheirNeighbours) {
    struct J {
        const char* name;
        bool horizontal, vertical;
    };
    const J tiles[] = {{"J_tiles0001", true, false}, {"J_tiles0004", true, true},
                       {"J_tiles0013", true, false}, {"J_tiles0017", true, false},
                       {"J_tiles0020", true, true},  {"J_tiles0021", true, true}};
    for (const auto& j : tiles) {
        const SubTex& t = sub(j.name);
        const SDL_Surface* p = page(j.name);
        const int last = t.w - 1;  // the tile's last texel column (and row: tiles are square)
        if (j.horizontal) {
            // The right column continues into the left column of a copy placed beside it.
            double d = columnDifference(p, t.x, t.y, 0, last, t.h);
            EXPECT_LT(d, 40.0) << j.name;
            for (int y = 12 * scale(); y < t.h; ++y) {
                EXPECT_EQ(alphaAt(p, t.x, t.y + y), 255) << j.name << " row " << y;
                EXPECT_EQ(alphaAt(p, t.x + last, t.y + y), 255) << j.name << " row " << y;
            }
        }
        if (j.vertical)
            for (int x = 0; x < t.w; ++x) {
                EXPECT_EQ(alphaAt(p, t.x + x, t.y), 255) << j.name;
                EXPECT_EQ(alphaAt(p, t.x + x, t.y + last), 255) << j.name;
            }
    }
}

// Foot soldiers enter at grY - 23: their feet reach 23 px below the waist pivot.
TEST_P(ArtPictures, SoldiersFeetAre23PixelsBelowTheWaist) {
    for (const char* n : {"her_1_legs0000", "her_2_legs0000", "en_1_legs0000", "her_1_legs0003",
                          "en_1_legs0005"}) {
        double feet = lowestOpaqueRow(n) - pivotY(n);
        EXPECT_NEAR(feet, 23, 1.5) << n;
    }
    EXPECT_NEAR(lowestOpaqueRow("en_2_body0000") - pivotY("en_2_body0000"), 23, 1.5);
}

TEST_P(ArtPictures, HeroVehiclesSitOnTheGround) {
    // Tank tracks end 41 px below the hull pivot; the car's hull 30 px below, its wheels
    // (centred 29 px below) reach 40.
    EXPECT_NEAR(lowestOpaqueRow("her_7_body0000") - pivotY("her_7_body0000"), 41, 1.5);
    EXPECT_NEAR(lowestOpaqueRow("her_5_body0000") - pivotY("her_5_body0000"), 30, 1.5);
    EXPECT_NEAR(lowestOpaqueRow("h5weel0000") - pivotY("h5weel0000") + 29, 40, 1.5);
    // The tank's shell leaves from texture pixel (80, 20) of its gun.
    EXPECT_EQ(pivotX("h7gun0000"), 10);
    EXPECT_EQ(pivotY("h7gun0000"), 20);
    EXPECT_NEAR(rightmostOpaqueInRow("h7gun0000", 20), 80, 2.5);
}

// Enemy vehicles and buildings are placed by their centre at grY - half height + 2 or 3, so
// whatever touches the ground must reach the picture's bottom edge.
TEST_P(ArtPictures, EnemyGroundUnitsReachTheirBottomEdge) {
    for (const char* n : {"en_4_body0000", "en_5_body0000", "en_13_body0000", "en_14_body0000",
                          "en_16_body0000", "hm10000", "hm20000", "dz10000", "dz30000"}) {
        const SubTex& t = sub(n);
        EXPECT_GE(lowestOpaqueRow(n), height(n) - 3) << n;
        EXPECT_EQ(t.pivotX, t.w / 2.0) << n;
        EXPECT_EQ(t.pivotY, t.h / 2.0) << n;
    }
}

TEST_P(ArtPictures, SceneryStandsOnItsBottomEdge) {
    for (int code = 1;; ++code) {
        char n[32];
        std::snprintf(n, sizeof n, "ob_%02d_0000", code % 100);
        if (!packed(n)) break;
        EXPECT_GE(lowestOpaqueRow(n), height(n) - 6) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ArtPictures, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
