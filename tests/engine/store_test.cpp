/*
 * Checks that a key-value store kept in one file survives restarts, interrupted writes and damaged
 * files without losing what was there. Values are set in memory and reach the disk with a flush;
 * opening a store again on the same folder and name plays the next start of the game. A file that
 * cannot be decoded is renamed and kept, after which the store starts empty, while a folder or
 * path that cannot hold a store makes both open and flush fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {


class StoreTest : public ::testing::Test {
  protected:
    // Keeps the expected complaints out of the test output. LogCapture still receives the lines,
    // which the tests below count on.
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    // A store as the game opens it on each start.
    KeyValueStore reopen() {
        // Each call builds a new store, so its values come from the file and not from the memory
        // of an earlier one.
        KeyValueStore s(dir.file("saves"), "MySaveWEN03");
        EXPECT_TRUE(s.open());
        return s;
    }
    TempFolder dir{"sc-store"};
};

TEST_F(StoreTest, ValuesSurviveARestart) {
    KeyValueStore s = reopen();  // the folder is created
    EXPECT_EQ(s.storedSize(), 0u);
    EXPECT_EQ(s.get("myJson"), std::nullopt);
    // Quotes, backslashes and Cyrillic letters inside the value check that it is escaped on
    // writing and restored exactly on reading.
    const std::string record = R"({"settings":[8,6,1,0,0,0,0],"name":"Ёжик \"x\""})";
    s.set("myJson", record);
    s.set("gone", "1");
    // Removed before the flush, so the key must not reach the file at all.
    s.remove("gone");
    ASSERT_TRUE(s.flush());
    EXPECT_GT(s.storedSize(), 0u);

    KeyValueStore again = reopen();
    EXPECT_EQ(again.get("myJson"), record);
    EXPECT_EQ(again.get("gone"), std::nullopt);
    EXPECT_FALSE(again.movedAside());
}

TEST_F(StoreTest, InterruptedWriteLeavesThePreviousRecord) {
    KeyValueStore s = reopen();
    s.set("myJson", "first");
    ASSERT_TRUE(s.flush());
    // A crash while writing the next record: only part of the temporary file got written.
    writeFile(s.filePath() + ".tmp", R"({"myJson":"sec)");

    // The leftover temporary file is neither read in place of the record nor counted as damage:
    // the main file still holds "first" in full.
    KeyValueStore after = reopen();
    EXPECT_EQ(after.get("myJson"), "first");
    EXPECT_FALSE(after.movedAside());
    after.set("myJson", "second");
    ASSERT_TRUE(after.flush());
    EXPECT_TRUE(dir.temporaries("saves").empty()) << "no temporary file is left";
    EXPECT_EQ(reopen().get("myJson"), "second");
}

TEST_F(StoreTest, UndecodableFileIsMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The deep nestings would exhaust the stack of a parser that recurses without a limit. The 80
    // levels inside an otherwise proper object show that the limit is also kept further down, not
    // only at the start.
    const Case cases[] = {
        {"cut short", R"({"myJson":"abc)"},
        {"not an object", R"(["myJson"])"},
        {"empty", ""},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"an object nested too deep", R"({"myJson":)" + std::string(80, '[') + std::string(80, ']') + "}"},
    };
    KeyValueStore first = reopen();
    const std::string path = first.filePath();
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ++n;
        // Overwrites the "fresh" record the previous round flushed, so every round begins with a
        // damaged file at the same path.
        writeFile(path, k.content);
        LogCapture log;
        KeyValueStore s = reopen();
        EXPECT_EQ(s.get("myJson"), std::nullopt);
        ASSERT_TRUE(s.movedAside());
        // The copies are numbered from 1 and each round adds one, so the fifth case ends up in
        // ".bad-5".
        EXPECT_EQ(*s.movedAside(), path + ".bad-" + std::to_string(n));
        EXPECT_EQ(readAll(*s.movedAside()), k.content);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(s.storedSize(), 0u);  // reads as a first run
        // After the move the store must be usable at once, and its flush writes to the original
        // path, not to the copy.
        s.set("myJson", "fresh");
        EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(readAll(path + ".bad-1"), cases[0].content) << "earlier copies are kept";
}

TEST_F(StoreTest, UnusableFolderRefusesToOpenAndToWrite) {
    writeFile(dir.file("plain-file"), "x");
    struct Case {
        const char* what;
        std::string folder, name;
    };
    const Case cases[] = {
        {"folder is a file", dir.file("plain-file"), "MySaveWEN03"},
        {"folder under a file", dir.file("plain-file/sub"), "MySaveWEN03"},
        {"no folder", "", "MySaveWEN03"},
        {"name with a slash", dir.str(), "../x"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        KeyValueStore s(k.folder, k.name);
        LogCapture log;
        EXPECT_FALSE(s.open());
        EXPECT_FALSE(s.isOpen());
        // Setting a value is accepted even though the store is not open; it is the flush that
        // reports that nothing was written.
        s.set("myJson", "x");
        EXPECT_FALSE(s.flush());
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST_F(StoreTest, OtherStoresInTheFolderAreSeparate) {
    KeyValueStore a(dir.str(), "A"), b(dir.str(), "B");
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    a.set("k", "from a");
    ASSERT_TRUE(a.flush());
    // Opened a second time to read the folder as it is after a's flush; the first opening came too
    // early to notice a key leaking over.
    ASSERT_TRUE(b.open());
    EXPECT_EQ(b.get("k"), std::nullopt);
}

TEST_F(StoreTest, AKeptCopyIsNeverWrittenOver) {
    KeyValueStore first = reopen();
    const std::string path = first.filePath();
    // Every name up to .bad-999 is taken: the next copy goes past them.
    for (int n = 1; n <= 999; ++n) writeFile(path + ".bad-" + std::to_string(n), "kept " + std::to_string(n));
    // Damages the record only after all 999 names are taken, so the move has to look for a free
    // one: 1000, without a fixed limit of three digits.
    writeFile(path, "{broken");
    KeyValueStore s = reopen();
    ASSERT_TRUE(s.movedAside());
    EXPECT_EQ(*s.movedAside(), path + ".bad-1000");
    EXPECT_EQ(readAll(path + ".bad-999"), "kept 999");
    EXPECT_EQ(readAll(path + ".bad-1000"), "{broken");
}

TEST_F(StoreTest, SomethingThatIsNotAFileIsRefusedWithoutHanging) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    // Reading a pipe that has no writer would block, and the device delivers bytes without end, so
    // the kind of thing at the path has to be found out before reading it.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p); }, "is a folder"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, because the object made at the store's path stays there.
        TempFolder d{"sc-store"};
        // Not opened: it only tells which path the store will use, so that the obstacle can be put
        // there first.
        KeyValueStore probe(d.str(), "MySaveWEN03");
        c.make(probe.filePath());
        LogCapture log;
        KeyValueStore s(d.str(), "MySaveWEN03");
        EXPECT_FALSE(s.open());
        EXPECT_TRUE(log.contains(c.said));
        EXPECT_TRUE(log.contains(s.filePath()));
        EXPECT_FALSE(s.flush()) << "nothing written in its place";
    }
}

}  // namespace
