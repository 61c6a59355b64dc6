#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/DesktopSettings.cpp"
#include "engine/core/Log.h"
#include "tests/engine/TempFolder.h"

namespace {
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

TEST(DesktopSettings, RoundTripAndQuietDefaultsWithoutAFile) {
    TempFolder dir;
    eng::LogCapture log;
    const DesktopSettings fresh = DesktopSettings::load(dir.file("desktop.json"));
    EXPECT_EQ(fresh, DesktopSettings{});
    EXPECT_TRUE(log.lines().empty());

    DesktopSettings s;
    s.x = -40;  // a window partly left of the first monitor is a real place
    s.y = 30;
    s.w = 1280;
    s.h = 842;
    s.fullscreen = true;
    ASSERT_TRUE(s.save(dir.file("desktop.json")));
    EXPECT_EQ(DesktopSettings::load(dir.file("desktop.json")), s);
    EXPECT_TRUE(dir.temporaries().empty()) << "no temporary file is left";
}

TEST(DesktopSettings, AFileThatDoesNotDecodeGivesTheDefaultsWithOneLine) {
    const char* cases[] = {
        "{",
        "[1,2,3]",
        R"({"x":1,"y":2,"w":800,"h":600})",                                 // no fullscreen
        R"({"x":1,"y":2,"w":800,"h":600,"fullscreen":"yes"})",              // wrong type
        R"({"x":1.5,"y":2,"w":800,"h":600,"fullscreen":false})",            // not whole
        R"({"x":1,"y":2,"w":-800,"h":600,"fullscreen":false})",             // negative size
        R"({"x":1,"y":2,"w":800,"h":18446744073709551615,"fullscreen":false})",  // huge
        R"({"x":9999999999,"y":2,"w":800,"h":600,"fullscreen":false})",
    };
    TempFolder dir;
    const std::string path = dir.file("desktop.json");
    for (const char* text : cases) {
        write(path, text);
        eng::LogCapture log;
        EXPECT_EQ(DesktopSettings::load(path), DesktopSettings{}) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("does not decode"), std::string::npos) << text;
    }
}

TEST(DesktopSettings, ASaveThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    TempFolder dir;
    write(dir.file("plain"), "x");
    eng::LogCapture log;
    DesktopSettings s;
    EXPECT_FALSE(s.save(dir.file("plain") + "/desktop.json"));  // under a file: never writable
    EXPECT_TRUE(log.contains("Desktop settings: cannot create a temporary file"));
}

// The settings go through the game's one atomic writer: a link planted at the old fixed
// temporary name is never written through, the file itself stays a regular file, and a start
// clears what a cut-off write left.
TEST(DesktopSettings, AWriteNeverFollowsALinkAtATemporaryName) {
    TempFolder dir, elsewhere;
    const std::string path = dir.file("desktop.json"), victim = elsewhere.file("victim");
    write(victim, "someone else's");
    std::filesystem::create_symlink(victim, dir.file("desktop.json.tmp"));
    DesktopSettings s;
    s.w = 1000;
    s.h = 700;
    ASSERT_TRUE(s.save(path));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(DesktopSettings::load(path), s);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("desktop.json.tmp")));

    write(dir.file("desktop.json.tmp-Q1w2E3"), "{\"x\":");
    EXPECT_EQ(DesktopSettings::load(path), s);
    EXPECT_FALSE(std::filesystem::exists(dir.file("desktop.json.tmp-Q1w2E3")));
}
