// Every picture the game looks up is packed, every animation has its frames, and the manifest
// that level designers read agrees with the atlases.
#include <gtest/gtest.h>

#include <set>

#include "art_assets.h"

using namespace arttest;

namespace {

class ArtManifest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manifest_ = new nlohmann::json(loadManifest());
        subs_ = new std::map<std::string, SubTex>(allSubTextures());
    }
    static void TearDownTestSuite() {
        delete manifest_;
        delete subs_;
    }
    static const nlohmann::json& manifest() { return *manifest_; }
    static const std::map<std::string, SubTex>& subs() { return *subs_; }
    static int frameCount(const std::string& prefix) {
        int n = 0;
        char buf[16];
        for (;; ++n) {
            std::snprintf(buf, sizeof buf, "%04d", n);
            if (!subs().count(prefix + buf)) return n;
        }
    }

private:
    static inline nlohmann::json* manifest_ = nullptr;
    static inline std::map<std::string, SubTex>* subs_ = nullptr;
};

TEST_F(ArtManifest, ManifestParsesWithAllSections) {
    ASSERT_TRUE(manifest().is_object());
    for (const char* k : {"textures", "animations", "scenery", "tiles"})
        EXPECT_TRUE(manifest().contains(k) && manifest()[k].is_array()) << k;
}

// A clip never jitters: all frames of one prefix share size and pivot; the manifest's frame
// count is exactly what is packed (no gap, nothing after the last frame).
TEST_F(ArtManifest, ManifestAnimationsMatchPackedFrames) {
    for (const auto& a : manifest()["animations"]) {
        std::string prefix = a["prefix"];
        int frames = a["frames"];
        EXPECT_EQ(frameCount(prefix), frames) << prefix;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d", 0);
        auto first = subs().find(prefix + buf);
        if (first == subs().end()) continue;
        for (int f = 1; f < frames; ++f) {
            std::snprintf(buf, sizeof buf, "%04d", f);
            auto it = subs().find(prefix + buf);
            ASSERT_NE(it, subs().end()) << prefix << buf;
            EXPECT_EQ(it->second.w, first->second.w) << prefix << buf;
            EXPECT_EQ(it->second.h, first->second.h) << prefix << buf;
            EXPECT_EQ(it->second.pivotX, first->second.pivotX) << prefix << buf;
            EXPECT_EQ(it->second.pivotY, first->second.pivotY) << prefix << buf;
        }
    }
}

TEST_F(ArtManifest, EveryManifestTextureIsPackedWithItsSize) {
    std::set<std::string> files;
    for (const auto& t : manifest()["textures"]) {
        std::string name = t["name"], atlas = t["atlas"];
        if (atlas == "file") {
            files.insert(t["file"].get<std::string>());
            continue;
        }
        auto it = subs().find(name);
        ASSERT_NE(it, subs().end()) << name;
        EXPECT_EQ(it->second.atlas, atlas) << name;
        EXPECT_EQ(it->second.w, t["w"].get<int>()) << name;
        EXPECT_EQ(it->second.h, t["h"].get<int>()) << name;
    }
    EXPECT_TRUE(files.count("back/back1.png"));
    EXPECT_TRUE(files.count("back/back2.png"));
}

// Placed in row 8 - rows an object stands on the ground line, sunk 5 px into the strip.
TEST_F(ArtManifest, SceneryObjectsStandOnWholeRows) {
    std::map<int, int> perEpisode;
    std::set<int> codes;
    for (const auto& s : manifest()["scenery"]) {
        int code = s["code"], rows = s["rows"];
        std::string name = s["name"];
        char expect[16];
        std::snprintf(expect, sizeof expect, "ob_%02d_0000", code);
        EXPECT_EQ(name, expect);
        EXPECT_GE(rows, 1) << name;
        EXPECT_LE(rows, 6) << name;
        auto it = subs().find(name);
        ASSERT_NE(it, subs().end()) << name;
        EXPECT_EQ(it->second.h, 35 * rows + 5) << name;
        EXPECT_EQ(it->second.pivotX, 0) << name;
        EXPECT_EQ(it->second.pivotY, 0) << name;
        codes.insert(code);
        perEpisode[s["episode"].get<int>()]++;
    }
    EXPECT_GE(perEpisode[1], 12);
    EXPECT_GE(perEpisode[2], 12);
    // Codes run from 1 without gaps, and the editor has one palette button per code plus 0.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), int(codes.size()));
}

TEST_F(ArtManifest, TilesCoverBothEpisodes) {
    std::map<int, std::set<int>> byEpisode;
    for (const auto& t : manifest()["tiles"]) {
        int code = t["code"];
        EXPECT_FALSE(t["kind"].get<std::string>().empty());
        byEpisode[t["episode"].get<int>()].insert(code);
    }
    std::set<int> jungle, city;
    for (int c = 1; c <= 16; ++c) jungle.insert(c);
    EXPECT_EQ(byEpisode[1], jungle);
    ASSERT_GE(byEpisode[2].size(), 16u);
    EXPECT_EQ(*byEpisode[2].begin(), 17);
    // The editor offers 17 up to the last frame of the sequence, so no gaps.
    EXPECT_EQ(*byEpisode[2].rbegin(), 16 + int(byEpisode[2].size()));
    EXPECT_EQ(frameCount("J_tiles"), 17 + int(byEpisode[2].size()));
}

}  // namespace
