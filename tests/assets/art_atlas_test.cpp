// The atlases are well formed: every sub-texture lies inside its page, none overlap, names are
// unique, pages stay within what phones can load, and all assets fit the package budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "art_assets.h"

using namespace arttest;

namespace {

class ArtAtlas : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtAtlas, PageIsAtMost2048Square) {
    Surface page = loadRGBA(std::string("atlas/") + GetParam() + ".png");
    ASSERT_TRUE(page) << IMG_GetError();
    EXPECT_LE(page->w, 2048);
    EXPECT_LE(page->h, 2048);
}

TEST_P(ArtAtlas, XmlNamesItsImageAndHasUniqueNames) {
    Atlas a = loadAtlas(GetParam());
    EXPECT_EQ(a.imagePath, std::string(GetParam()) + ".png");
    ASSERT_FALSE(a.order.empty());
    std::set<std::string> seen;
    for (const auto& n : a.order) EXPECT_TRUE(seen.insert(n).second) << "twice: " << n;
}

TEST_P(ArtAtlas, SubTexturesLieInsideThePageWithPivotsInside) {
    Atlas a = loadAtlas(GetParam());
    Surface page = loadRGBA(std::string("atlas/") + GetParam() + ".png");
    ASSERT_TRUE(page);
    for (const auto& [name, t] : a.subs) {
        EXPECT_GT(t.w, 0) << name;
        EXPECT_GT(t.h, 0) << name;
        EXPECT_GE(t.x, 0) << name;
        EXPECT_GE(t.y, 0) << name;
        EXPECT_LE(t.x + t.w, page->w) << name;
        EXPECT_LE(t.y + t.h, page->h) << name;
        EXPECT_GE(t.pivotX, 0) << name;
        EXPECT_LE(t.pivotX, t.w) << name;
        EXPECT_GE(t.pivotY, 0) << name;
        EXPECT_LE(t.pivotY, t.h) << name;
    }
}

// Overlapping regions would bleed one picture into another; padding keeps filtering clean.
TEST_P(ArtAtlas, SubTexturesDoNotOverlap) {
    Atlas a = loadAtlas(GetParam());
    std::vector<std::pair<std::string, SubTex>> v(a.subs.begin(), a.subs.end());
    std::sort(v.begin(), v.end(), [](const auto& l, const auto& r) { return l.second.x < r.second.x; });
    for (size_t i = 0; i < v.size(); ++i) {
        const SubTex& p = v[i].second;
        for (size_t j = i + 1; j < v.size() && v[j].second.x < p.x + p.w; ++j) {
            const SubTex& q = v[j].second;
            bool apart = q.y >= p.y + p.h || p.y >= q.y + q.h;
            EXPECT_TRUE(apart) << v[i].first << " overlaps " << v[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ArtAtlas, ::testing::Values("art", "menu"));

TEST(ArtAssets, WholeAssetFolderFitsThePackageBudget) {
    namespace fs = std::filesystem;
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(assetPath("")))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LE(total, 12u * 1024 * 1024);
}

}  // namespace
