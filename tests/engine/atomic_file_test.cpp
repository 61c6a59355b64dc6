#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/store/AtomicFile.h"

namespace fs = std::filesystem;

// The one writer of every file the game keeps (the save, the desktop settings, levels, the copy
// before a restore): what it does to the file system, checked on real files.
namespace {

bool isLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// The file is replaced by a rename, never written in place: a second name of the old file (a
// hard link, a reader that holds it open) still sees the old content whole.
TEST(AtomicFile, ReplacesTheFileByANewOneAndNeverWritesInPlace) {
    TempFolder dir{"sc-atomic"};
    const std::string file = dir.file("MySaveWEN03.json"), other = dir.file("old-name");
    writeFile(file, "old record");
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    std::ifstream held(file, std::ios::binary);

    std::string why;
    ASSERT_TRUE(eng::writeFileAtomically(file, "the new record", &why)) << why;
    EXPECT_EQ(readAll(file), "the new record");
    EXPECT_EQ(readAll(other), "old record") << "the old file was written over in place";
    const std::string seen((std::istreambuf_iterator<char>(held)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "old record");
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{});
}

// Where no temporary file can be made beside it, the write fails, says why, and the file keeps
// what it held. A name so long that its temporary name passes the system's limit is a real such
// place even for root, whom permissions do not stop.
TEST(AtomicFile, AWriteWhoseTemporaryFileCannotBeMadeFailsAndKeepsTheOldContent) {
    TempFolder dir{"sc-atomic"};
    const long nameMax = ::pathconf(dir.str().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 8);
    const std::size_t longest = static_cast<std::size_t>(std::clamp(nameMax, 8L, 4096L));
    const std::string file = dir.file(std::string(longest - 2, 'n'));
    writeFile(file, "kept");
    std::string why;
    EXPECT_FALSE(eng::writeFileAtomically(file, "lost", &why));
    EXPECT_NE(why.find("cannot create a temporary file"), std::string::npos) << why;
    EXPECT_NE(why.find("too long"), std::string::npos) << "the system's reason: " << why;
    EXPECT_EQ(readAll(file), "kept");
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{});

    // A folder that is a file: nothing to write into, nothing made anywhere.
    writeFile(dir.file("plain"), "x");
    EXPECT_FALSE(eng::writeFileAtomically(dir.file("plain") + "/a.json", "y", &why));
    EXPECT_EQ(readAll(dir.file("plain")), "x");
}

// A link planted at a name the writer might use (the old fixed name, or one of the new ones) is
// neither written through nor removed, and what it points to stays as it was.
TEST(AtomicFile, ALinkAtATemporaryNameIsLeftAloneWithItsTarget) {
    TempFolder dir{"sc-atomic"}, elsewhere{"sc-victim"};
    const std::string file = dir.file("desktop.json"), victim = elsewhere.file("precious");
    writeFile(victim, "not the game's");
    for (const std::string name : {"desktop.json.tmp", "desktop.json.tmp-AAAAAA"})
        fs::create_symlink(victim, dir.file(name));

    std::string content = "w";
    for (int i = 0; i < 20; ++i) {  // many unique names drawn: none goes through a link
        content += 'x';
        std::string why;
        ASSERT_TRUE(eng::writeFileAtomically(file, content, &why)) << why;
    }
    EXPECT_EQ(readAll(file), content);
    EXPECT_FALSE(isLink(file));
    EXPECT_EQ(readAll(victim), "not the game's");

    const auto removed = eng::removeStaleTemporaries(file);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(isLink(dir.file("desktop.json.tmp")));
    EXPECT_TRUE(isLink(dir.file("desktop.json.tmp-AAAAAA")));
    EXPECT_EQ(readAll(victim), "not the game's");
}

// A file kept through a link (a save linked into a synced folder) is written through the link:
// the link stays, its target gets the new content atomically in the target's own folder, and
// keeps its permissions.
TEST(AtomicFile, AFileThatIsALinkIsWrittenThroughToItsTarget) {
    TempFolder dir{"sc-atomic"}, synced{"sc-synced"};
    fs::create_directory(synced.file("deep"));
    const std::string target = synced.file("deep/MySaveWEN03.json");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);
    const std::string hardToOld = synced.file("old-copy");
    ASSERT_EQ(::link(target.c_str(), hardToOld.c_str()), 0);
    // A relative link to a relative link: each is read against its own folder.
    fs::create_symlink("deep/MySaveWEN03.json", synced.file("hop"));
    const std::string save = dir.file("MySaveWEN03.json");
    fs::create_symlink(fs::relative(synced.file("hop"), dir.str()), save);

    std::string why;
    ASSERT_TRUE(eng::writeFileAtomically(save, "new", &why)) << why;
    EXPECT_TRUE(isLink(save));
    EXPECT_TRUE(isLink(synced.file("hop")));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(readAll(hardToOld), "old") << "the target is replaced, not written in place";
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{});
    EXPECT_EQ(synced.temporaries("deep"), std::vector<std::string>{});

    // A link to nothing yet: the file is made where it points.
    const std::string dangling = dir.file("desktop.json");
    fs::create_symlink(synced.file("deep/desktop.json"), dangling);
    ASSERT_TRUE(eng::writeFileAtomically(dangling, "{}", &why)) << why;
    EXPECT_TRUE(isLink(dangling));
    EXPECT_EQ(readAll(synced.file("deep/desktop.json")), "{}");

    // A loop of links is refused, and nothing is made.
    fs::create_symlink(dir.file("b"), dir.file("a"));
    fs::create_symlink(dir.file("a"), dir.file("b"));
    EXPECT_FALSE(eng::writeFileAtomically(dir.file("a"), "x", &why));
    EXPECT_NE(why.find("loop"), std::string::npos) << why;
    EXPECT_TRUE(isLink(dir.file("a")));
}

// At a start only what the writer itself leaves is removed: regular files at its temporary
// names for that file, in its folder and in its target's.
TEST(AtomicFile, AStartRemovesOnlyTheWritersOwnStaleFiles) {
    TempFolder dir{"sc-atomic"}, synced{"sc-synced"};
    const std::string file = dir.file("MySaveWEN03.json");
    writeFile(file, "record");
    struct Entry {
        const char* name;
        bool removed;
    } entries[] = {
        {"MySaveWEN03.json.tmp-a1B2c3", true},
        {"MySaveWEN03.json.tmp", true},  // left by earlier versions of the game
        {"MySaveWEN03.json.tmp-a1B2c", false},    // not six
        {"MySaveWEN03.json.tmp-a1B2c3d", false},  // not six
        {"MySaveWEN03.json.tmp-a1B.c3", false},   // not letters and digits
        {"MySaveWEN03.json.tmpXa1B2c3", false},
        {"Other.json.tmp-a1B2c3", false},  // another file's
        {"notes.txt", false},
    };
    for (const auto& e : entries) writeFile(dir.file(e.name), "x");
    fs::create_directory(dir.file("MySaveWEN03.json.tmp-folder"));

    const auto removed = eng::removeStaleTemporaries(file);
    EXPECT_EQ(removed.size(), 2u);
    for (const auto& e : entries) EXPECT_EQ(fs::exists(dir.file(e.name)), !e.removed) << e.name;
    EXPECT_TRUE(fs::is_directory(dir.file("MySaveWEN03.json.tmp-folder")));
    EXPECT_EQ(readAll(file), "record");

    // Through a link: the target's folder is cleared of the target's temporaries too.
    const std::string target = synced.file("progress.json");
    writeFile(target, "record");
    writeFile(synced.file("progress.json.tmp-zzzzzz"), "cut off");
    fs::create_symlink(target, dir.file("linked.json"));
    EXPECT_EQ(eng::removeStaleTemporaries(dir.file("linked.json")),
              std::vector<std::string>{synced.file("progress.json.tmp-zzzzzz")});
    EXPECT_EQ(readAll(target), "record");
}

}  // namespace
