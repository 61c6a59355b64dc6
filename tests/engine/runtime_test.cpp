/*
 * Exercises the engine's runtime services without a real clock, browser or save dialog: timers,
 * activation handlers, opening addresses, reading text files and saving through a dialog. Timers
 * run on a clock that the tests set by hand, so nothing happens until a test moves the time and
 * calls runTimers. The fixtures build on one another: the base one quiets the log, the next
 * redirects the home folder and hides the display, and the last puts a fake dialog program on the
 * PATH. The environment is shared by the whole process, so each fixture sets it up after its base
 * and restores it before its base.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"

using namespace eng;

namespace {

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    // Must stay above rt: members are initialised in the order they are declared, and rt is built
    // from this clock. The test keeps its own pointer so that it can move the time rt sees.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime rt{clock};
};

TEST_F(RuntimeTest, TimersFireInDueOrderWhenDue) {
    std::vector<std::string> fired;
    // The returned callback holds its own copy of the text, because the parameter s is gone by the
    // time the timer fires; fired is held by reference and outlives the calls to runTimers.
    auto note = [&](std::string s) { return [&fired, s] { fired.push_back(s); }; };
    rt.setTimeout(50, note("50a"));
    rt.setTimeout(10, note("10"));
    rt.setTimeout(50, note("50b"));  // same time: in the order they were set
    rt.setTimeout(-5, note("now"));  // a negative delay is no delay
    // Due at 20, so unless cleared it would show up in the run at 49, next to "10".
    const TimerId cleared = rt.setTimeout(20, note("cleared"));
    rt.setTimeout(100, note("100"));
    rt.clearTimeout(cleared);

    rt.runTimers();
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
    // One short of 50: the timer for 10 is due and both timers for 50 must still wait.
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
    // Declared before the first callback, which captures it by reference: the id is assigned
    // further down and read only when that callback runs.
    TimerId second = 0;
    rt.setTimeout(10, [&] {
        fired.push_back("first");
        rt.clearTimeout(second);  // due in the same call, but cleared before it runs
        // With no delay it is already due while this call is still firing. If it ran in the same
        // call, a callback that keeps setting such a timer would never let runTimers return.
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
    // Captured by reference because the id is known only once onActivate has returned, well before
    // the handler first runs.
    std::uint64_t selfRemoving = 0;
    rt.onDeactivate([&] { seen.push_back("off"); });
    rt.onActivate([&] { seen.push_back("on"); });
    selfRemoving = rt.onActivate([&] {
        seen.push_back("on once");
        // Removes a handler from within its own call, while the activation is still being handed
        // out.
        rt.removeLifecycleHandler(selfRemoving);
    });
    rt.notifyActivate();  // already active
    rt.notifyDeactivate();
    rt.notifyDeactivate();
    EXPECT_FALSE(rt.active());
    rt.notifyActivate();
    rt.notifyDeactivate();
    rt.notifyActivate();
    // The first and the repeated notifications add nothing. The first real pair gives "off", "on"
    // and "on once"; the second gives just "off" and "on", the third handler having removed
    // itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "on once", "off", "on"}));
}

// Only a web address reaches the system's opener (the browser): a file or a program's path, a
// script address or an option-like text is refused with a line naming it.
TEST_F(RuntimeTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // Takes the place of the system's opener, so a case that passes is recorded here and starts no
    // browser.
    rt.urlOpener = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    struct Case {
        // A std::string with a given length, since one case holds a NUL that would end a plain
        // literal. Its 22 characters are 8 for the scheme, 12 for the host, the slash and the NUL
        // itself, so the x after it is left out.
        std::string url;
        const char* refusal;  // "" when it is opened
    } cases[] = {
        {"https://play.example.test/store/apps/details?id=x", ""},
        {"http://example.test", ""},
        {"HTTPS://Example.Test:443/", ""},
        {"https://user@example.test/", ""},
        {"https://192.0.2.7/a", ""},
        {"https://[2001:db8::1]:8080/a", ""},
        {"file:///etc/passwd", "is not an http:// or https:// address"},
        {"javascript:alert(1)", "is not an http:// or https:// address"},
        {"/etc/passwd", "is not an http:// or https:// address"},
        {"--version", "is not an http:// or https:// address"},
        {"-https://example.test", "is not an http:// or https:// address"},
        {"httpsx://example.test", "is not an http:// or https:// address"},
        {"https:example.test", "is not an http:// or https:// address"},
        {"https://", "has no host"},
        {"https:///etc/passwd", "has no host"},
        {"https://:80/", "has no host"},
        {"https://[]/", "has no host"},
        {"https://-x.example.test/", "has a host that is not a name or a number"},
        {"https://exa mple.test/", "holds a space"},
        {"https://example.test/\x01", "holds a control character"},
        {std::string("https://example.test/\0x", 22), "holds a control character"},
        {"https://example.test/\x7f", "holds a control character"},
        {"https://ex$ample.test/", "has a host that is not a name or a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The opener appends to the same list in each round, so what an earlier case opened has to
        // go first.
        opened.clear();
        LogCapture log;
        const bool ok = rt.openURL(c.url);
        EXPECT_EQ(addressRefusal(c.url), c.refusal);
        if (*c.refusal) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(log.contains(std::string("refused to open")));
            EXPECT_TRUE(log.contains(c.refusal));
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        }
    }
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
    // A missing file is reported to the caller as nullopt and to the log by exactly one line.
    EXPECT_EQ(log.lines().size(), 1u);
    // The trailing slash lets a relative name be appended as it is.
    EXPECT_EQ(Runtime::basePath().back(), '/');
}

// Points HOME at a temporary folder and hides any display, so no dialog program is used.
class SaveDialogTest : public RuntimeTest {
  protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the log is quiet while the environment
        // is changed and put back.
        RuntimeTest::SetUp();
        for (const char* v : {"HOME", "DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* old = std::getenv(v);
            // Copies the text before the variable is changed, as getenv's pointer may not survive
            // that. An unset variable is kept as nullopt, so that TearDown unsets it again and
            // does not leave it empty.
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
    // Reads byte for byte, white space included. A file that cannot be opened gives an empty
    // string, not an error.
    static std::string readAll(const std::string& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    TempFolder home{"sc-home"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(SaveDialogTest, WritesIntoDocumentsWithoutOverwriting) {
    // Without this folder the save goes straight into the home folder, as the next test shows.
    std::filesystem::create_directory(home.file("Documents"));
    LogCapture log;
    const auto first = rt.saveFileDialog("level_3.json", "one");
    const auto second = rt.saveFileDialog("level_3.json", "two");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, home.file("Documents/level_3.json"));
    // The number goes before the extension, and counting starts at 2 because the first file has
    // the plain name.
    EXPECT_EQ(*second, home.file("Documents/level_3 (2).json"));
    EXPECT_EQ(readAll(*first), "one");
    EXPECT_EQ(readAll(*second), "two");
    EXPECT_TRUE(log.contains(*second)) << "the player is told where it went";
}

TEST_F(SaveDialogTest, FallsBackToHomeAndKeepsNamesInsideIt) {
    // Just the last part of the name is kept, so the steps upwards cannot lead out of the home
    // folder.
    const auto p = rt.saveFileDialog("../../escape.json", "x");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, home.file("escape.json"));
    const auto hidden = rt.saveFileDialog(".profile", "x");
    ASSERT_TRUE(hidden);
    // The underscore keeps a suggested name from creating a dot file.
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
    EXPECT_TRUE(levels.temporaries().empty()) << "no temporary file is left";
    where.replace = false;
    // Same folder and name, but without replace: the numbering applies here as it does in
    // Documents.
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
    // The answer wins over the suggested level_1.json, and the existing file is overwritten
    // without a numbered copy.
    EXPECT_EQ(rt.saveFileDialog("level_1.json", "after"), there);
    EXPECT_EQ(readAll(there), "after");

    rt.saveAnswer = home.file("answer.json/level_1.json");  // under a regular file
    LogCapture log;
    EXPECT_FALSE(rt.saveFileDialog("level_1.json", "lost"));
    EXPECT_TRUE(log.contains("cannot save " + rt.saveAnswer));
    // The system's own text for a path that runs through something other than a folder.
    EXPECT_TRUE(log.contains("Not a directory"));
    EXPECT_EQ(readAll(there), "after");
}

}  // namespace

namespace {

// The save dialog through zenity. A stand-in program of that name, first on the PATH, records
// its arguments and answers as zenity does: the chosen path on its output and status 0, status
// 1 when the player cancels, and status 1 with GTK's complaint when there is no display.
class ZenityDialogTest : public SaveDialogTest {
  protected:
    void SetUp() override {
        SaveDialogTest::SetUp();
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        {
            // The inner block closes the stream, so the script is completely written before
            // anything runs it. Arguments are recorded one to a line, which is what the searches
            // for them rely on; an unlisted action such as "fail" ends with status 5.
            std::ofstream s(bin.file("zenity"));
            s << "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$SC_ZENITY_ARGS\"\n"
                 "case \"$SC_ZENITY_DO\" in\n"
                 "  answer) printf '%s\\n' \"$SC_ZENITY_ANSWER\"; exit 0 ;;\n"
                 "  cancel) exit 1 ;;\n"
                 "  nodisplay) echo '(zenity:7): Gtk-WARNING **: cannot open display: :9' >&2;"
                 " exit 1 ;;\n"
                 "esac\n"
                 "exit 5\n";
        }
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started.
        std::filesystem::permissions(bin.file("zenity"), std::filesystem::perms::owner_all);
        setenv("PATH", (bin.str() + ":/usr/bin:/bin").c_str(), 1);
        // Has to follow the base SetUp, which unsets DISPLAY after saving the old value; the base
        // TearDown restores it, so it is not saved again here.
        setenv("DISPLAY", ":9", 1);
        setenv("SC_ZENITY_ARGS", bin.file("args").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        for (const char* v : {"SC_ZENITY_ARGS", "SC_ZENITY_DO", "SC_ZENITY_ANSWER"}) unsetenv(v);
        SaveDialogTest::TearDown();
    }
    TempFolder bin{"sc-bin"};
    std::string oldPath;
};

TEST_F(ZenityDialogTest, TheDialogOpensOnTheLevelAndReplacesItOnlyWhenTold) {
    struct Case {
        const char* name;
        const char* does;
        // Empty when no file is picked; a save that still happens must then land on level_4.json
        // itself.
        const char* answer;  // the file the player picks, in the levels folder
        bool saved;
        const char* levelAfter;  // level_4.json afterwards
        const char* logSays;
    };
    const Case cases[] = {
        // zenity's own question came first; the player chose to replace the level.
        {"replace", "answer", "level_4.json", true, "new", "saved"},
        {"another name", "answer", "level_4 copy.json", true, "old", "saved"},
        {"cancel", "cancel", "", false, "old", "saving level_4.json cancelled"},
        // No dialog ever showed: the level goes to the folder as without zenity.
        {"no display", "nodisplay", "", true, "new", "did not open (no display)"},
        {"dialog fails", "fail", "", true, "new", "goes to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder levels{"sc-levels"};
        const std::string level = levels.file("level_4.json");
        { std::ofstream(level) << "old"; }
        setenv("SC_ZENITY_DO", c.does, 1);
        setenv("SC_ZENITY_ANSWER", levels.file(c.answer).c_str(), 1);
        SaveOptions where;
        where.folder = levels.str();
        where.replace = true;
        LogCapture log;
        TempFolder tmp{"sc-tmp"};
        const char* oldTmp = std::getenv("TMPDIR");
        // A copy, because the setenv below may invalidate the pointer. After that oldTmp is used
        // just to tell whether the variable was set.
        const std::string keepTmp = oldTmp ? oldTmp : "";
        setenv("TMPDIR", tmp.str().c_str(), 1);
        const auto p = rt.saveFileDialog("level_4.json", "new", where);
        if (oldTmp)
            setenv("TMPDIR", keepTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        EXPECT_TRUE(std::filesystem::is_empty(tmp.str())) << "the dialog's error file is removed";

        // The script rewrites this file on each run, so it holds the arguments of this case alone.
        const std::string args = readAll(bin.file("args"));
        EXPECT_NE(args.find("--file-selection\n--save\n--confirm-overwrite\n"), std::string::npos)
            << "zenity is asked to question a replacement: " << args;
        EXPECT_NE(args.find("--filename=" + level + "\n"), std::string::npos)
            << "it opens on the suggested name in the folder: " << args;
        EXPECT_EQ(p.has_value(), c.saved);
        if (p && c.answer[0]) EXPECT_EQ(*p, levels.file(c.answer));
        if (p && !c.answer[0]) EXPECT_EQ(*p, level);
        if (p) EXPECT_EQ(readAll(*p), "new");
        // Under "another name" the new text goes into the copy and the level keeps "old"; a
        // cancelled dialog leaves it at "old" too.
        EXPECT_EQ(readAll(level), c.levelAfter);
        EXPECT_TRUE(log.contains(c.logSays));
        EXPECT_TRUE(levels.temporaries().empty()) << "no temporary file is left";
    }
}

}  // namespace
