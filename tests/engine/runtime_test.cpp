#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime rt{clock};
};

TEST_F(RuntimeTest, TimersFireInDueOrderWhenDue) {
    std::vector<std::string> fired;
    auto note = [&](std::string s) { return [&fired, s] { fired.push_back(s); }; };
    rt.setTimeout(50, note("50a"));
    rt.setTimeout(10, note("10"));
    rt.setTimeout(50, note("50b"));  // same time: in the order they were set
    rt.setTimeout(-5, note("now"));  // a negative delay is no delay
    const TimerId cleared = rt.setTimeout(20, note("cleared"));
    rt.setTimeout(100, note("100"));
    rt.clearTimeout(cleared);

    rt.runTimers();
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
    clock->set(49);
    rt.runTimers();
    EXPECT_EQ(fired, (std::vector<std::string>{"now", "10"}));
    clock->set(500);  // a late call fires everything due, earliest first
    rt.runTimers();
    EXPECT_EQ(fired, (std::vector<std::string>{"now", "10", "50a", "50b", "100"}));
    EXPECT_EQ(rt.pendingTimers(), 0u);
}

TEST_F(RuntimeTest, TimersChangedWhileFiring) {
    std::vector<std::string> fired;
    TimerId second = 0;
    rt.setTimeout(10, [&] {
        fired.push_back("first");
        rt.clearTimeout(second);  // due in the same call, but cleared before it runs
        rt.setTimeout(0, [&] { fired.push_back("added"); });
    });
    second = rt.setTimeout(10, [&] { fired.push_back("second"); });
    clock->set(10);
    rt.runTimers();
    EXPECT_EQ(fired, std::vector<std::string>{"first"}) << "a new timer waits for the next call";
    rt.runTimers();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
}

TEST_F(RuntimeTest, EachLifecycleChangeReachesTheHandlersOnce) {
    std::vector<std::string> seen;
    std::uint64_t selfRemoving = 0;
    rt.onDeactivate([&] { seen.push_back("off"); });
    rt.onActivate([&] { seen.push_back("on"); });
    selfRemoving = rt.onActivate([&] {
        seen.push_back("on once");
        rt.removeLifecycleHandler(selfRemoving);
    });
    rt.notifyActivate();  // already active
    rt.notifyDeactivate();
    rt.notifyDeactivate();
    EXPECT_FALSE(rt.active());
    rt.notifyActivate();
    rt.notifyDeactivate();
    rt.notifyActivate();
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "on once", "off", "on"}));
}

TEST_F(RuntimeTest, KeepAwakeIsRemembered) {
    rt.setKeepAwake(true);
    EXPECT_TRUE(rt.keepAwake());
    rt.setKeepAwake(false);
    EXPECT_FALSE(rt.keepAwake());
}

TEST_F(RuntimeTest, LooseTextFiles) {
    TempFolder dir("sc-rt");
    std::ofstream(dir.file("level_3.json")) << "{\"a\":1}";
    EXPECT_EQ(rt.readTextFile(dir.file("level_3.json")), "{\"a\":1}");
    LogCapture log;
    EXPECT_EQ(rt.readTextFile("com/assets/Levels/no_such_level.json"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Runtime::basePath().back(), '/');
}

// Points HOME at a temporary folder and hides any display, so no dialog program is used.
class SaveDialogTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        for (const char* v : {"HOME", "DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* old = std::getenv(v);
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("HOME", home.str().c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        for (const auto& [k, v] : saved) {
            if (v) {
                setenv(k.c_str(), v->c_str(), 1);
            } else {
                unsetenv(k.c_str());
            }
        }
        RuntimeTest::TearDown();
    }
    static std::string readAll(const std::string& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    TempFolder home{"sc-home"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(SaveDialogTest, WritesIntoDocumentsWithoutOverwriting) {
    std::filesystem::create_directory(home.file("Documents"));
    LogCapture log;
    const auto first = rt.saveFileDialog("level_3.json", "one");
    const auto second = rt.saveFileDialog("level_3.json", "two");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, home.file("Documents/level_3.json"));
    EXPECT_EQ(*second, home.file("Documents/level_3 (2).json"));
    EXPECT_EQ(readAll(*first), "one");
    EXPECT_EQ(readAll(*second), "two");
    EXPECT_TRUE(log.contains(*second)) << "the player is told where it went";
}

TEST_F(SaveDialogTest, FallsBackToHomeAndKeepsNamesInsideIt) {
    const auto p = rt.saveFileDialog("../../escape.json", "x");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, home.file("escape.json"));
    const auto hidden = rt.saveFileDialog(".profile", "x");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(*hidden, home.file("_.profile"));
}

}  // namespace

namespace {

// The loose levels of the development build: without a dialog program the file replaces the one
// of the same name in the given folder, whole.
TEST_F(SaveDialogTest, ReplacesInTheGivenFolderWhenAsked) {
    TempFolder levels{"sc-levels"};
    const std::string file = levels.file("level_4.json");
    { std::ofstream(file) << "old"; }
    eng::SaveOptions where;
    where.folder = levels.str();
    where.replace = true;
    const auto p = rt.saveFileDialog("level_4.json", "new", where);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, file);
    EXPECT_EQ(readAll(file), "new");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    where.replace = false;
    const auto beside = rt.saveFileDialog("level_4.json", "other", where);
    ASSERT_TRUE(beside);
    EXPECT_EQ(*beside, levels.file("level_4 (2).json"));
    EXPECT_EQ(readAll(file), "new");
}

// An answered dialog writes exactly there; a path that cannot be written leaves the old file
// and no temporary one, and says why.
TEST_F(SaveDialogTest, AnAnsweredDialogWritesThereOrSaysWhyNot) {
    const std::string there = home.file("answer.json");
    { std::ofstream(there) << "before"; }
    rt.saveAnswer = there;
    EXPECT_EQ(rt.saveFileDialog("level_1.json", "after"), there);
    EXPECT_EQ(readAll(there), "after");

    rt.saveAnswer = home.file("answer.json/level_1.json");  // under a regular file
    LogCapture log;
    EXPECT_FALSE(rt.saveFileDialog("level_1.json", "lost"));
    EXPECT_TRUE(log.contains("cannot save " + rt.saveAnswer));
    EXPECT_TRUE(log.contains("Not a directory"));
    EXPECT_EQ(readAll(there), "after");
}

}  // namespace
