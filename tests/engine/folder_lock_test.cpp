/*
 * Takes named lock files in a temporary folder and checks the three outcomes: Held with a lock
 * object, Busy when another holder has it, and Failed when the folder or name can't be used. The
 * lock lasts as long as the returned object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/store/FolderLock.h"

namespace {
using Outcome = eng::FolderLock::Outcome;

// flock() locks belong to each opening of the file, so two takes in one program meet as two
// programs would.
TEST(FolderLock, HeldUntilReleasedThenFreeAgain) {
    TempFolder t("sc-lock");
    // Both start with a value other than the one expected first, so a take that doesn't write its
    // outcome is noticed.
    Outcome first = Outcome::Failed, second = Outcome::Held;
    std::string why;
    auto a = eng::FolderLock::take(t.str(), "game.lock", &first, &why);
    ASSERT_TRUE(a) << why;
    EXPECT_EQ(first, Outcome::Held);
    EXPECT_EQ(a->path(), t.file("game.lock"));
    // The trailing slash names the same folder, so this must meet the same lock.
    EXPECT_FALSE(eng::FolderLock::take(t.str() + "/", "game.lock", &second, &why));
    EXPECT_EQ(second, Outcome::Busy);
    EXPECT_NE(why.find("held by another program"), std::string::npos) << why;
    // Another lock file in the same folder is another lock.
    Outcome other = Outcome::Failed;
    EXPECT_TRUE(eng::FolderLock::take(t.str(), "other.lock", &other));
    a.reset();
    // The result is a temporary, so this lock is released again at the end of the statement.
    EXPECT_TRUE(eng::FolderLock::take(t.str(), "game.lock", &second));
    EXPECT_EQ(second, Outcome::Held);
}

TEST(FolderLock, AFolderThatCannotBeUsedFailsWithItsReason) {
    TempFolder t("sc-lock");
    std::ofstream(t.file("plain-file")) << "x";
    struct Case {
        const char* what;
        std::string folder, name;
    };
    const Case cases[] = {
        {"the folder is a file", t.file("plain-file"), "game.lock"},
        {"no folder", "", "game.lock"},
        {"a name with a slash", t.str(), "../game.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as Held, so Failed must have been written by take().
        Outcome o = Outcome::Held;
        std::string why;
        EXPECT_FALSE(eng::FolderLock::take(c.folder, c.name, &o, &why));
        EXPECT_EQ(o, Outcome::Failed);
        EXPECT_FALSE(why.empty());
    }
}
}  // namespace
