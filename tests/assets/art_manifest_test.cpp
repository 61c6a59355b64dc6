// Every picture the game looks up is packed, every animation has its frames, and the manifest
// that level designers read agrees with the atlases.
#include <gtest/gtest.h>

#include <set>

#include "art_assets.h"

using namespace arttest;

namespace {

// Every case runs for both picture sets, sizes in design pixels: the game looks up the same names
// with the same sizes whichever set the screen gets.
class ArtManifest : public ::testing::TestWithParam<int> {
protected:
    // Runs once before the first test of the suite, since decoding both picture sets for each test
    // would repeat the same work. The sizes and pivots are asked for in design pixels, so a 940
    // texel wide picture of the 2x set is stored as 470 and can be held to the same numbers as the
    // 1x set.
    static void SetUpTestSuite() {
        manifest_ = new nlohmann::json(loadManifest());
        subs_ = new std::map<int, std::map<std::string, SubTex>>();
        for (int scale : kScales) (*subs_)[scale] = allSubTextures(scale, true);
    }
    // Runs after the last test of the suite. The references handed out by manifest() and subs()
    // point into these two objects, so nothing may keep them beyond a test.
    static void TearDownTestSuite() {
        delete manifest_;
        delete subs_;
    }
    static const nlohmann::json& manifest() { return *manifest_; }
    // The test parameter is the scale, which is also the outer key of the map. at() throws for a
    // scale that is not in kScales, where operator[] would quietly add an empty set.
    const std::map<std::string, SubTex>& subs() const { return subs_->at(GetParam()); }
    // Probes prefix0000, prefix0001 and so on, and returns the number of the first missing frame.
    // With 0000, 0001 and 0003 packed it returns 2, and with no 0000 it returns 0. Names are
    // looked up whole, so "M_pic" does not count the frames of "M_pics".
    int frameCount(const std::string& prefix) const {
        int n = 0;
        char buf[16];
        for (;; ++n) {
            std::snprintf(buf, sizeof buf, "%04d", n);
            if (!subs().count(prefix + buf)) return n;
        }
    }

private:
    static inline nlohmann::json* manifest_ = nullptr;
    // Scale first, then sub-texture name.
    static inline std::map<int, std::map<std::string, SubTex>>* subs_ = nullptr;
};

TEST(ArtManifestFile, ParsesWithAllSections) {
    const nlohmann::json manifest = loadManifest();
    // loadManifest() parses without exceptions, so an absent or malformed file arrives here as a
    // discarded value that is not an object. Stopping here keeps the section lookups below off
    // such a value.
    ASSERT_TRUE(manifest.is_object());
    for (const char* k : {"textures", "animations", "scenery", "tiles"})
        EXPECT_TRUE(manifest.contains(k) && manifest[k].is_array()) << k;
}

// A clip never jitters: all frames of one prefix share size and pivot; the manifest's frame
// count is exactly what is packed (no gap, nothing after the last frame).
TEST_P(ArtManifest, ManifestAnimationsMatchPackedFrames) {
    for (const auto& a : manifest()["animations"]) {
        std::string prefix = a["prefix"];
        int frames = a["frames"];
        EXPECT_EQ(frameCount(prefix), frames) << prefix;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d", 0);
        auto first = subs().find(prefix + buf);
        // Without frame 0 there is no reference to compare the others with. The count above is
        // then 0, so the entry has already failed unless it declares 0 frames.
        if (first == subs().end()) continue;
        for (int f = 1; f < frames; ++f) {
            std::snprintf(buf, sizeof buf, "%04d", f);
            auto it = subs().find(prefix + buf);
            // The iterator is dereferenced next, so a missing frame has to end the test here
            // rather than just be recorded.
            ASSERT_NE(it, subs().end()) << prefix << buf;
            EXPECT_EQ(it->second.w, first->second.w) << prefix << buf;
            EXPECT_EQ(it->second.h, first->second.h) << prefix << buf;
            EXPECT_EQ(it->second.pivotX, first->second.pivotX) << prefix << buf;
            EXPECT_EQ(it->second.pivotY, first->second.pivotY) << prefix << buf;
        }
    }
}

TEST_P(ArtManifest, EveryManifestTextureIsPackedWithItsSize) {
    std::set<std::string> files;
    for (const auto& t : manifest()["textures"]) {
        std::string name = t["name"], atlas = t["atlas"];
        // An entry whose atlas is "file" is an image of its own, not a sub-texture. Its file is
        // collected for the check at the end, and the set opens a file shared by several entries
        // only once.
        if (atlas == "file") {
            files.insert(t["file"].get<std::string>());
            continue;
        }
        auto it = subs().find(name);
        ASSERT_NE(it, subs().end()) << name;
        // allSubTextures() reads "art" before "menu" and keeps the first entry of a name, so a
        // name packed in both atlases counts as belonging to "art".
        EXPECT_EQ(it->second.atlas, atlas) << name;
        EXPECT_EQ(it->second.w, t["w"].get<int>()) << name;
        EXPECT_EQ(it->second.h, t["h"].get<int>()) << name;
    }
    EXPECT_TRUE(files.count("back/back1.png"));
    EXPECT_TRUE(files.count("back/back2.png"));
    for (const std::string& f : files) {
        Surface s = loadRGBA(setFile(f, GetParam()));
        EXPECT_TRUE(s) << setFile(f, GetParam()) << " is not there";
    }
}

// Names looked up by the battlefield, the HUD and the screens, one frame each at least.
TEST_P(ArtManifest, EveryPictureTheGameLooksUpIsPacked) {
    // These are full names with the four-digit frame number, so "dz10000" is frame 0 of "dz1". The
    // name with hex escapes is split into two literals because a hex escape takes in every hex
    // digit after it, and would swallow the zeros.
    const char* names[] = {
        "Ground0000", "Ground0001", "triangle0000", "btn_pause0000", "h5weel0000", "e4weel0000",
        "her_5_body0000", "her_6_body0000", "dz10000", "dz30000", "hm10000", "hm20000",
        "en_4_body0000", "en_5_body0000", "en_9_body0000", "en_12_body0000", "en_13_body0000",
        "en_14_body0000", "en_16_body0000", "e12gun0000", "e13gun0000", "en_4_body_d0000",
        "en_5_body_d0000", "en_9_body_d0000", "en_12_body_d0000", "en_13_body_d0000",
        "en_14_body_d0000", "en_16_body_d0000", "dz1_d0000", "dz3_d0000", "hm1_d0000",
        "hm2_d0000", "dz1_p0000", "part_1_10000", "part_1_20000", "part_2_10000",
        "part_2_20000", "part_4_10000", "part_4_20000", "part_5_10000", "part_6_10000",
        "part_7_10000", "en_1_10000", "en_1_20000", "en_2_10000", "en_8_10000", "en_8_20000",
        "en_11_10000", "en_11_20000", "h4bullet0000", "h6bullet0000", "h7bullet0000",
        "e13bullet0000", "e16bullet0000", "grenade0000", "e_mina0000", "TexturGreen0000",
        "TexturGrey0000", "T_title0000", "Tit_btn_play0000", "Tit_btn_rate0000",
        "Tit_btn_more0000", "Tit_btn_restore0000", "btn_set0000", "btn_back0000",
        "btn_ach0000", "btn_leader0000", "btn_inf0000", "btn_redactorOff0000",
        "btn_redactorOn0000", "EpisodeLock0000", "COM_back0000", "COM_star0000",
        "FAIL_scull0000", "COM_line0000", "E_title0000", "btn_quit0000", "btn_continue0000",
        "Btn_English0000", "Btn_Russian0000", ("btn_her_\xD0\xBE\xD0\xBA" "0000"), "Sn_line0000",
        "Sn_level0000", "Sn_fill0000", "Btn_langSel0000", "btn_mission_next0000", "Sn_pic0000", "Sn_pic0001", "Btn_min0000", "Btn_max0000",
        "btn_close0000", "Game10000", "Game20000", "btn_restore_prog0000", "connect0000",
        "H_line0000", "Hand0000", "select0000", "btn_green0000", "btn_grey0000",
        "btn_save0000", "btnRight0000", "J_tiles0000"};
    for (const char* n : names) EXPECT_TRUE(subs().count(n)) << n << " is not packed";
}

TEST_P(ArtManifest, AnimationsHaveEnoughConsecutiveFrames) {
    struct A {
        const char* prefix;
        int minFrames, maxFrames;
    };
    // Both bounds are inclusive, and equal bounds demand an exact count.
    const A anims[] = {
        {"her_1_legs", 6, 8}, {"her_2_legs", 6, 8}, {"en_1_legs", 6, 8}, {"her_1_body", 3, 6},
        {"her_2_body", 3, 6}, {"her_3_body", 3, 6}, {"her_4_body", 1, 1}, {"en_1_body", 3, 6},
        {"en_8_body", 3, 6}, {"en_11_body", 1, 6}, {"en_2_body", 1, 6}, {"h5gun", 2, 4},
        {"e5gun", 2, 4}, {"h7gun", 3, 5}, {"her_7_body", 2, 4}, {"h6vint", 3, 4},
        {"e9vint", 3, 4}, {"h6rul", 2, 3}, {"e9rul", 2, 3}, {"h6gun", 2, 2}, {"dz_eff", 2, 3},
        {"g_mina", 2, 4}, {"Expl_1_", 12, 16}, {"Expl_2_", 10, 12}, {"Expl_3_", 14, 18},
        {"Fire", 4, 6}, {"R_Fire", 4, 6}, {"Fog", 6, 9}, {"M_pic", 3, 3}, {"M_pics", 2, 2},
        {"Map", 3, 3}, {"H_pic", 10, 10}, {"In_frame", 6, 6}, {"In_man", 2, 2},
        {"SupportPic", 3, 3}, {"btn_mission", 3, 3}, {"I_emptyItems", 8, 8},
        {"Ground", 2, 2}, {"R_en", 17, 17}};
    for (const auto& a : anims) {
        // A gap shows up as too few frames: if "her_1_legs" lacks 0003, the count is 3, below its
        // minimum of 6.
        int n = frameCount(a.prefix);
        EXPECT_GE(n, a.minFrames) << a.prefix;
        EXPECT_LE(n, a.maxFrames) << a.prefix;
    }
}

TEST_P(ArtManifest, FixedSizes) {
    struct S {
        const char* prefix;
        int w, h;
    };
    const S sizes[] = {{"Map", 470, 260},        {"Ground", 120, 180},
                       {"J_tiles", 35, 35},      {"TexturGreen", 189, 189},
                       {"TexturGrey", 189, 189}, {"select", 36, 36},
                       {"R_en", 36, 36},         {"Ob_btn", 36, 36}};
    for (const auto& s : sizes) {
        // At least one round is made, so a prefix with no frames fails on its missing 0000 instead
        // of passing with nothing checked.
        int n = std::max(1, frameCount(s.prefix));
        char buf[16];
        for (int f = 0; f < n; ++f) {
            std::snprintf(buf, sizeof buf, "%04d", f);
            auto it = subs().find(std::string(s.prefix) + buf);
            ASSERT_NE(it, subs().end()) << s.prefix << buf;
            EXPECT_EQ(it->second.w, s.w) << s.prefix << buf;
            EXPECT_EQ(it->second.h, s.h) << s.prefix << buf;
        }
    }
}

// Placed in row 8 - rows an object stands on the ground line, sunk 5 px into the strip.
TEST_P(ArtManifest, SceneryObjectsStandOnWholeRows) {
    std::map<int, int> perEpisode;
    std::set<int> codes;
    for (const auto& s : manifest()["scenery"]) {
        int code = s["code"], rows = s["rows"];
        std::string name = s["name"];
        char expect[16];
        // Code 7 must be named "ob_07_0000".
        std::snprintf(expect, sizeof expect, "ob_%02d_0000", code);
        EXPECT_EQ(name, expect);
        EXPECT_GE(rows, 1) << name;
        EXPECT_LE(rows, 6) << name;
        auto it = subs().find(name);
        ASSERT_NE(it, subs().end()) << name;
        // An object of 3 rows is 3 * 35 + 5 = 110 design pixels high.
        EXPECT_EQ(it->second.h, 35 * rows + 5) << name;
        EXPECT_EQ(it->second.pivotX, 0) << name;
        EXPECT_EQ(it->second.pivotY, 0) << name;
        codes.insert(code);
        perEpisode[s["episode"].get<int>()]++;
    }
    // operator[] yields 0 for an episode without scenery, so that case fails as a plain count.
    EXPECT_GE(perEpisode[1], 12);
    EXPECT_GE(perEpisode[2], 12);
    // Codes run from 1 without gaps, and the editor has one palette button per code plus 0.
    ASSERT_FALSE(codes.empty());
    // The set is sorted and free of duplicates, so a smallest code of 1 and a largest equal to the
    // size rule out gaps. Codes 1, 2, 4 would give 4 against 3.
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), int(codes.size()));
    EXPECT_EQ(frameCount("Ob_btn"), int(codes.size()) + 1);
}

TEST_P(ArtManifest, TilesCoverBothEpisodes) {
    std::map<int, std::set<int>> byEpisode;
    for (const auto& t : manifest()["tiles"]) {
        int code = t["code"];
        EXPECT_FALSE(t["kind"].get<std::string>().empty());
        byEpisode[t["episode"].get<int>()].insert(code);
    }
    std::set<int> jungle, city;
    for (int c = 1; c <= 16; ++c) jungle.insert(c);
    // Comparing whole sets rejects an extra code as well as a missing one.
    EXPECT_EQ(byEpisode[1], jungle);
    ASSERT_GE(byEpisode[2].size(), 16u);
    EXPECT_EQ(*byEpisode[2].begin(), 17);
    // The editor offers 17 up to the last frame of the sequence, so no gaps.
    EXPECT_EQ(*byEpisode[2].rbegin(), 16 + int(byEpisode[2].size()));
    // The 17 stands for frame 0 and the 16 codes of episode 1. With 16 codes in episode 2, the
    // frames run from 0000 to 0032, which is 33.
    EXPECT_EQ(frameCount("J_tiles"), 17 + int(byEpisode[2].size()));
}

// The generator names the runs "1x" and "2x", so a failure tells which picture set it came from.
INSTANTIATE_TEST_SUITE_P(Sets, ArtManifest, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
