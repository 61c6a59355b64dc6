/*
 * Checks how the desktop app reads its command line, with the parser's source compiled straight
 * into this test. Whole command lines go through the parse() helper, timed inputs mostly go
 * straight to parseInputs(), and checkPaths() is given a struct filled in by hand. A refusal must
 * return false and leave a message, which in most cases is searched for the words that point at
 * the fault. Tests that need files make them in the system's temporary folder and remove them at
 * the end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

// The switches are part of the desktop app, not of the game library.
#include "app/DevSwitches.cpp"

namespace {
// Builds an argv as main() would get it, with a program name in front. The name goes in before the
// pointers are taken, because an insert can move the strings and leave earlier pointers dangling.
// There is no closing null pointer, so the parser has to stop at argc.
bool parse(std::vector<std::string> args, DevSwitches& out, std::string& error) {
    args.insert(args.begin(), "strikecolumn");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return DevSwitches::parse(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(DevSwitches, ReadsEverySwitch) {
    DevSwitches s;
    std::string error;
    ASSERT_TRUE(parse({"--screen", "1280x720", "--mission", "12", "--headless", "--frames", "600",
                       "--seed", "99", "--screenshot", "a.png", "--screenshot-every", "30", "shots",
                       "--report", "r.json", "--level-dir", "lv"},
                      s, error))
        << error;
    EXPECT_EQ(s.screenW, 1280);
    EXPECT_EQ(s.screenH, 720);
    EXPECT_TRUE(s.emulatesDevice());
    EXPECT_EQ(*s.mission, 12);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(*s.frames, 600);
    EXPECT_EQ(*s.seed, 99u);
    EXPECT_EQ(s.screenshot, "a.png");
    EXPECT_EQ(s.screenshotEvery, 30);
    EXPECT_EQ(s.screenshotDir, "shots");
    EXPECT_EQ(s.report, "r.json");
    EXPECT_EQ(s.levelDir, "lv");
    // A safe area needs a screen size beside it; the refused cases below show it given alone. The
    // four numbers are kept in the order written.
    ASSERT_TRUE(parse({"--screen", "2400x1080", "--safe-area", "120,0,40,8"}, s, error)) << error;
    EXPECT_EQ(s.safeArea, (std::array<int, 4>{120, 0, 40, 8}));
}

TEST(DevSwitches, ChoosesTheOnlineServices) {
    DevSwitches s;
    std::string error;
    // Looked at before anything is parsed, so these are the values the struct itself starts with.
    EXPECT_EQ(s.services, "local");  // the desktop default
    EXPECT_FALSE(s.analyticsLog);
    ASSERT_TRUE(parse({"--services", "none", "--cloud-dir", "c", "--save-dir", "p",
                       "--services-delay", "0", "--analytics-log", "--open-overlay", "Restore"},
                      s, error))
        << error;
    EXPECT_EQ(s.services, "none");
    EXPECT_EQ(s.cloudDir, "c");
    EXPECT_EQ(s.saveDir, "p");
    // 0 is a delay the user asked for, and it must stay distinct from no delay given.
    EXPECT_EQ(*s.servicesDelayMs, 0);
    EXPECT_TRUE(s.analyticsLog);
    EXPECT_EQ(s.openOverlay, "Restore");
}

// The message is searched for a part of its text, so its wording may change around that part. The
// part is not always the switch that was typed: --safe-area alone must mention the missing
// --screen, and --headless alone the missing --frames.
TEST(DevSwitches, RefusesBadSwitchesWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several cases sit just past a limit: mission 20, a delay of 60001, a screenshot interval of
    // 0. The safe area of 900 is over a third of either side of a 2400x1080 screen (800 and 360).
    // It is written before --screen and still fails for its size, so that check has to wait until
    // all switches are read. In the case with --report after the number, a following switch must
    // not be taken for the folder name.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--screen", "1280"}, "--screen"},
        {{"--screen", "2400x1080", "--safe-area", "120,0,0"}, "--safe-area"},
        {{"--screen", "2400x1080", "--safe-area", "120,0,0,0,0"}, "--safe-area"},
        {{"--screen", "2400x1080", "--safe-area", "-1,0,0,0"}, "--safe-area"},
        {{"--screen", "2400x1080", "--safe-area", "a,0,0,0"}, "--safe-area"},
        {{"--safe-area", "120,0,0,0"}, "--screen"},
        {{"--safe-area", "900,0,0,0", "--screen", "2400x1080"}, "a third"},
        {{"--screen", "0x720"}, "--screen"},
        {{"--screen", "axb"}, "--screen"},
        {{"--mission", "20"}, "--mission"},
        {{"--mission", "-1"}, "--mission"},
        {{"--mission"}, "--mission"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "10x"}, "--frames"},
        {{"--seed", "-3"}, "--seed"},
        {{"--screenshot-every", "0", "dir"}, "--screenshot-every"},
        {{"--screenshot-every", "5"}, "--screenshot-every"},
        {{"--headless"}, "--frames"},
        {{"--input", "/no/such/file.json"}, "/no/such/file.json"},
        {{"--services", "cloud"}, "--services"},
        {{"--services"}, "--services"},
        {{"--services-delay", "-5"}, "--services-delay"},
        {{"--services-delay", "60001"}, "--services-delay"},
        {{"--cloud-dir"}, "--cloud-dir"},
        {{"--save-dir"}, "--save-dir"},
        {{"--open-overlay"}, "--open-overlay"},
        {{"--editor", "20"}, "--editor"},
        {{"--editor"}, "--editor"},
        {{"--mission", "1", "--editor", "2"}, "--editor"},
        {{"--save-to"}, "--save-to"},
        {{"--save-to", ""}, "--save-to"},
        {{"--input", "/dev/zero"}, "is a device"},
        {{"--input", "/"}, "is a folder"},
        {{"--screenshot-every", "5", "--report", "r.json"}, "folder after the number"},
        {{"--screenshot-every", "5", "--headless"}, "--screenshot-every"},
    };
    for (const auto& c : cases) {
        // A new struct for each case, so that nothing set by one command line can decide the next.
        DevSwitches s;
        std::string error;
        EXPECT_FALSE(parse(c.args, s, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(DevSwitches, ReadsTheEditorSwitches) {
    DevSwitches s;
    std::string error;
    ASSERT_TRUE(parse({"--editor", "13", "--save-to", "out/level_13.json"}, s, error)) << error;
    EXPECT_EQ(*s.editor, 13);
    // The editor and a mission exclude each other, so opening level 13 in the editor must leave
    // the mission unset.
    EXPECT_FALSE(s.mission);
    EXPECT_EQ(s.saveTo, "out/level_13.json");
}

TEST(DevSwitches, ReadsTimedInputsInFrameOrder) {
    std::vector<DevSwitches::Input> in;
    std::string error;
    ASSERT_TRUE(DevSwitches::parseInputs(
        R"([{"frame":31,"press":"unit0"},{"frame":30,"tap":[100.5,200]},{"frame":31,"press":"pause"}])",
        in, error))
        << error;
    // The tap at frame 30 was written second and comes out first. The two presses at frame 31 keep
    // their written order, unit0 before pause, so inputs of the same frame play as the author
    // listed them.
    ASSERT_EQ(in.size(), 3u);
    EXPECT_TRUE(in[0].isTap);
    EXPECT_EQ(in[0].frame, 30);
    EXPECT_DOUBLE_EQ(in[0].x, 100.5);
    EXPECT_EQ(in[1].button, "unit0");
    EXPECT_EQ(in[2].button, "pause");
    ASSERT_TRUE(DevSwitches::parseInputs(R"([{"frame":2,"press":"Redactor.lay3"}])", in, error))
        << "a screen's named button";
    EXPECT_EQ(in[0].button, "Redactor.lay3");
}

TEST(DevSwitches, APressNamesAScreensButtonOrATopBarOne) {
    std::vector<DevSwitches::Input> in;
    std::string error;
    // The three raw strings are joined by the compiler into one JSON array of five presses. They
    // cover both kinds of name: a screen and its button with a dot between, and a bare name such
    // as pause.
    ASSERT_TRUE(DevSwitches::parseInputs(
        R"([{"frame":1,"press":"Title.play"},{"frame":2,"press":"Map.mission3"},)"
        R"({"frame":3,"press":"Settings.language2"},{"frame":4,"press":"pause"},)"
        R"({"frame":5,"press":"card.ok"}])",
        in, error))
        << error;
    ASSERT_EQ(in.size(), 5u);
    EXPECT_EQ(in[4].button, "card.ok");  // the unit card's OK, wherever it shows
    EXPECT_EQ(in[0].button, "Title.play");
    EXPECT_EQ(in[1].button, "Map.mission3");
    EXPECT_EQ(in[2].button, "Settings.language2");
    EXPECT_FALSE(in[3].isTap);
}

TEST(DevSwitches, DeploymentSettingsComeFromAReadableFile) {
    const auto path = std::filesystem::temp_directory_path() / "sc-deploy.json";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the parser opens it.
    std::ofstream(path) << R"({"rateUrl":"https://example.org/page"})";
    DevSwitches s;
    std::string error;
    ASSERT_TRUE(parse({"--deploy-settings", path.string()}, s, error)) << error;
    EXPECT_EQ(s.deploySettings, path.string());
    std::filesystem::remove(path);
    // The same arguments again, now that the file is gone: a path that cannot be read is an error,
    // not a reason to go on with defaults.
    DevSwitches t;
    EXPECT_FALSE(parse({"--deploy-settings", path.string()}, t, error));
    EXPECT_NE(error.find("--deploy-settings"), std::string::npos);
}

TEST(DevSwitches, RefusesMalformedInputs) {
    // Most of these are one step away from a valid list: an object instead of an array, no frame,
    // a negative frame, a tap with one coordinate, or a tap and a press in the same entry. The
    // names are near misses too. Case counts, so title.play and card.OK fail where Title.play and
    // card.ok pass, and a dotted name needs text on both sides of a single dot, without spaces.
    const char* bad[] = {
        "not json",
        R"({"frame":1,"tap":[1,2]})",
        R"([{"tap":[1,2]}])",
        R"([{"frame":-1,"tap":[1,2]}])",
        R"([{"frame":1}])",
        R"([{"frame":1,"tap":[1,2],"press":"unit0"}])",
        R"([{"frame":1,"tap":[1]}])",
        R"([{"frame":1,"press":"unit7"}])",
        R"([{"frame":1,"press":3}])",
        R"([{"frame":1,"press":"title.play"}])",
        R"([{"frame":1,"press":"Title."}])",
        R"([{"frame":1,"press":".play"}])",
        R"([{"frame":1,"press":"card.OK"}])",
        R"([{"frame":1,"press":"Title.pl ay"}])",
        R"([{"frame":1,"press":"Title.play.again"}])",
        R"([{"frame":1,"press":".save"}])",
        R"([{"frame":1,"press":"Redactor."}])",
    };
    for (const char* text : bad) {
        std::vector<DevSwitches::Input> in;
        std::string error;
        EXPECT_FALSE(DevSwitches::parseInputs(text, in, error)) << text;
        // Any message will do here; the wording is not fixed by this test.
        EXPECT_FALSE(error.empty());
    }
}

TEST(DevSwitches, AnInputFileIsReadWhenTheSwitchesAre) {
    const auto path = std::filesystem::temp_directory_path() / "sc-inputs.json";
    std::ofstream(path) << R"([{"frame":5,"press":"support1"}])";
    DevSwitches s;
    std::string error;
    ASSERT_TRUE(parse({"--input", path.string()}, s, error)) << error;
    ASSERT_EQ(s.inputs.size(), 1u);
    EXPECT_EQ(s.inputs[0].button, "support1");
    // Opening the file again empties it first, so the parser sees this text alone.
    std::ofstream(path) << "[{]";
    DevSwitches t;
    EXPECT_FALSE(parse({"--input", path.string()}, t, error));
    EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
    // 100000 open brackets must be refused for their depth. A reader that calls itself once per
    // bracket could run out of stack before it found the missing ends.
    std::ofstream(path) << std::string(100000, '[');
    DevSwitches u;
    EXPECT_FALSE(parse({"--input", path.string()}, u, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    std::filesystem::remove(path);
}

// A pipe given for a switch's file is refused at once: the switches are read before anything
// else, and a wait there would hang the start for ever. (Should it ever wait, the test opens the
// pipe's other end, so that the read returns and the test fails instead of hanging.)
TEST(DevSwitches, APipeForASwitchsFileIsRefusedWithoutWaiting) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder; mkfifo() fails if the name is already taken.
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("sc-fifo-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/settings.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string sw : {"--deploy-settings", "--input"}) {
        SCOPED_TRACE(sw);
        // The parse runs on a thread of its own so that this one can time it. Failing after the
        // timeout would not be enough: a future from std::async waits for its thread when it is
        // destroyed, so a stuck read has to be released as well.
        auto run = std::async(std::launch::async, [&] {
            DevSwitches s;
            std::string error;
            const bool ok = parse({sw, fifo}, s, error);
            return std::make_pair(ok, error);
        });
        if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << sw << " waited on the pipe";
            // Without O_NONBLOCK this open could itself wait for a reader; with it, the call fails
            // at once if there is none. Closing the descriptor straight away gives a waiting
            // reader the end of the file.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        const auto [ok, error] = run.get();
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(sw + ": cannot read " + fifo + ": it is a pipe"), std::string::npos)
            << error;
    }
    std::filesystem::remove_all(dir);
}

// What the run needs and writes is checked before it starts (exit 2 with the message).
TEST(DevSwitches, PathsAreCheckedBeforeTheRun) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("sc-paths-" + std::to_string(::getpid()));
    fs::create_directories(tmp / "assets");
    fs::create_directories(tmp / "levels");
    fs::create_directories(tmp / "shots");
    std::ofstream(tmp / "a-file") << "x";
    const std::string t = tmp.string() + "/";
    struct Case {
        const char* what;
        // Writes the fields directly, so the path checks are tried apart from the parsing. The
        // lambdas that build paths hold t by reference and must run while it is in scope.
        std::function<void(DevSwitches&)> set;
        std::string assets;
        const char* said;  // "" when it is accepted
    };
    // Each refused case changes one thing from the good one. The good case also shows a difference
    // between outputs: the screenshot folder "new" does not exist yet and is accepted, while a
    // report or a single screenshot needs its folder to be there already.
    const Case cases[] = {
        {"all good", [&](DevSwitches& s) { s.levelDir = t + "levels"; s.report = t + "r.json";
                                           s.screenshot = t + "s.png"; s.screenshotDir = t + "new"; },
         t + "assets", ""},
        {"no assets folder", [](DevSwitches&) {}, t + "no-assets", "assets are missing"},
        {"no level folder", [&](DevSwitches& s) { s.levelDir = t + "nowhere"; }, t + "assets",
         "--level-dir"},
        {"a file as the level folder", [&](DevSwitches& s) { s.levelDir = t + "a-file"; },
         t + "assets", "--level-dir"},
        {"report in a missing folder", [&](DevSwitches& s) { s.report = t + "none/r.json"; },
         t + "assets", "--report"},
        {"report onto a folder", [&](DevSwitches& s) { s.report = t + "shots"; }, t + "assets",
         "--report"},
        {"screenshot in a missing folder", [&](DevSwitches& s) { s.screenshot = t + "none/s.png"; },
         t + "assets", "--screenshot"},
        {"screenshot folder is a file", [&](DevSwitches& s) { s.screenshotDir = t + "a-file"; },
         t + "assets", "--screenshot-every"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DevSwitches s;
        c.set(s);
        std::string error;
        // An empty said has the closing zero as its first character, so the right side is true
        // just for the case that must be accepted.
        EXPECT_EQ(s.checkPaths(c.assets, error), *c.said == 0) << error;
        if (*c.said) EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    fs::remove_all(tmp);
}
}  // namespace

namespace {
TEST(DevSwitches, ScreenSwitchesOpenAScreenAnOverlayInALanguageOrListThem) {
    DevSwitches s;
    std::string error;
    ASSERT_TRUE(parse({"--open-screen", "Info", "--open-overlay", "Settings", "--language", "2"}, s,
                      error))
        << error;
    EXPECT_EQ(s.openScreen, "Info");
    EXPECT_EQ(s.openOverlay, "Settings");
    EXPECT_EQ(*s.language, 2);

    // Listing has to set headless and the frame count by itself, since --headless without --frames
    // is refused when a user types it.
    DevSwitches list;
    ASSERT_TRUE(parse({"--list-screens"}, list, error)) << error;
    EXPECT_TRUE(list.listScreens);
    EXPECT_TRUE(list.headless);  // needs no window, and stops by itself
    EXPECT_TRUE(list.frames.has_value());

    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Language 2 is accepted above, and 0 and 3 fall outside the range. An empty overlay name
    // counts as a missing one. In the last case the fault is the pairing: a run opens either a
    // screen or a mission.
    const Case bad[] = {
        {{"--language", "0"}, "--language"},
        {{"--language", "3"}, "--language"},
        {{"--language", "en"}, "--language"},
        {{"--open-screen"}, "--open-screen"},
        {{"--open-overlay", ""}, "--open-overlay"},
        {{"--open-screen", "Info", "--mission", "3"}, "--mission"},
    };
    for (const auto& c : bad) {
        DevSwitches b;
        EXPECT_FALSE(parse(c.args, b, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
}  // namespace
