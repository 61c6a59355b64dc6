// The atlases are well formed: every sub-texture lies inside its page, none overlap, names are
// unique, pages stay within what phones can load, and all assets fit the package budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "art_assets.h"

using namespace arttest;

namespace {

struct AtlasCase {
    const char* name;
    int scale;
};
void PrintTo(const AtlasCase& c, std::ostream* os) { *os << c.name << "@" << c.scale << "x"; }

class ArtAtlas : public ::testing::TestWithParam<AtlasCase> {
protected:
    void SetUp() override {
        atlas_ = loadAtlas(GetParam().name, GetParam().scale);
        for (const auto& p : atlas_.pages) {
            pages_.push_back(loadRGBA(p));
            ASSERT_TRUE(pages_.back()) << p << ": " << IMG_GetError();
        }
    }
    Atlas atlas_;
    std::vector<Surface> pages_;
};

TEST_P(ArtAtlas, PagesAreAtMost2048Square) {
    ASSERT_FALSE(pages_.empty());
    for (size_t i = 0; i < pages_.size(); ++i) {
        EXPECT_LE(pages_[i]->w, 2048) << atlas_.pages[i];
        EXPECT_LE(pages_[i]->h, 2048) << atlas_.pages[i];
    }
}

// The 1x atlas is one page name.png; a denser set's pages are name@2x_0.png, name@2x_1.png, ...
TEST_P(ArtAtlas, XmlNamesItsPagesAndHasUniqueNames) {
    const std::string name = GetParam().name;
    if (GetParam().scale == 1) {
        ASSERT_EQ(atlas_.pages.size(), 1u);
        EXPECT_EQ(atlas_.pages[0], "atlas/" + name + ".png");
    } else {
        ASSERT_GE(atlas_.pages.size(), 2u) << "twice the texels cannot fit on one page";
        for (size_t i = 0; i < atlas_.pages.size(); ++i)
            EXPECT_EQ(atlas_.pages[i], "atlas/" + name + "@" + std::to_string(GetParam().scale) +
                                           "x_" + std::to_string(i) + ".png");
    }
    ASSERT_FALSE(atlas_.order.empty());
    std::set<std::string> seen;
    for (const auto& n : atlas_.order) EXPECT_TRUE(seen.insert(n).second) << "twice: " << n;
}

TEST_P(ArtAtlas, SubTexturesLieInsideTheirPageWithPivotsInside) {
    for (const auto& [name, t] : atlas_.subs) {
        const SDL_Surface* page = pages_[t.page].get();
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
    std::vector<std::pair<std::string, SubTex>> v(atlas_.subs.begin(), atlas_.subs.end());
    std::sort(v.begin(), v.end(), [](const auto& l, const auto& r) {
        return std::tie(l.second.page, l.second.x) < std::tie(r.second.page, r.second.x);
    });
    for (size_t i = 0; i < v.size(); ++i) {
        const SubTex& p = v[i].second;
        for (size_t j = i + 1;
             j < v.size() && v[j].second.page == p.page && v[j].second.x < p.x + p.w; ++j) {
            const SubTex& q = v[j].second;
            bool apart = q.y >= p.y + p.h || p.y >= q.y + q.h;
            EXPECT_TRUE(apart) << v[i].first << " overlaps " << v[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ArtAtlas,
                         ::testing::Values(AtlasCase{"art", 1}, AtlasCase{"menu", 1},
                                           AtlasCase{"art", 2}, AtlasCase{"menu", 2}));

// The dense set holds exactly the same pictures at exactly twice the texels, the pivot on the
// same design point, so nothing moves or changes size when the game picks the other set.
TEST(ArtAtlasSets, DenseSetMatchesThePlainOnePictureForPicture) {
    for (const char* name : {"art", "menu"}) {
        const Atlas plain = loadAtlas(name, 1), dense = loadAtlas(name, 2);
        ASSERT_FALSE(plain.subs.empty()) << name;
        ASSERT_EQ(dense.subs.size(), plain.subs.size()) << name;
        for (const auto& [sub, p] : plain.subs) {
            auto it = dense.subs.find(sub);
            ASSERT_NE(it, dense.subs.end()) << sub << " is missing from the dense set";
            EXPECT_EQ(it->second.w, p.w * 2) << sub;
            EXPECT_EQ(it->second.h, p.h * 2) << sub;
            EXPECT_DOUBLE_EQ(it->second.pivotX, p.pivotX * 2) << sub;
            EXPECT_DOUBLE_EQ(it->second.pivotY, p.pivotY * 2) << sub;
        }
    }
}

TEST(ArtAssets, WholeAssetFolderFitsThePackageBudget) {
    namespace fs = std::filesystem;
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(assetPath("")))
        if (e.is_regular_file()) total += e.file_size();
    // Both picture sets, the font's pages, sounds, music and levels together.
    EXPECT_LE(total, 20u * 1024 * 1024);
}

}  // namespace
