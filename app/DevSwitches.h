#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop build's development switches. The shipped game has no command line.
struct DevSwitches {
    struct Input {
        std::int64_t frame = 0;
        bool isTap = true;
        double x = 0, y = 0;  // design pixels (tap)
        // press: a top-bar button ("unit0".."unit6", "support0".."support2", "pause") or any
        // button on the screen or overlay shown, as "<Screen>.<button>" ("Title.play")
        std::string button;
    };

    int screenW = 0, screenH = 0;  // 0: the desktop screen (760 by 500)
    // The emulated screen's edges kept by a cutout or bars (left, top, right, bottom pixels).
    std::array<int, 4> safeArea{0, 0, 0, 0};
    std::optional<int> mission;
    std::optional<int> editor;  // open the level editor on this mission
    std::string saveTo;         // answers the save dialog with this path
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string inputFile;
    std::vector<Input> inputs;  // from inputFile, by frame
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string report;
    std::string levelDir;
    std::string deploySettings;  // a settings file read over the built-in deployment settings
    std::string openScreen;    // a full screen to fade to once the game has started
    std::string openOverlay;   // an overlay to open once that screen (or the mission) is shown
    std::optional<int> language;  // the language slot for this run (1 English, 2 Russian)
    bool listScreens = false;  // print the registered screens and exit
    // Online services: "local" (a cloud folder beside the save) or "none".
    std::string services = "local";
    std::string cloudDir;      // empty: "cloud" in the save folder
    std::string saveDir;       // empty: the user's data folder
    std::optional<int> servicesDelayMs;
    bool analyticsLog = false;  // the tracker writes each hit to the log
    bool demoScene = false;
    bool help = false;
    bool version = false;  // print the game's version and exit

    bool emulatesDevice() const { return screenW > 0; }

    // Reads the switches (argv[0] is the program). False with a message naming the fault.
    static bool parse(int argc, char** argv, DevSwitches& out, std::string& error);
    // A JSON array of {"frame":N,"tap":[x,y]} or {"frame":N,"press":"name"}.
    static bool parseInputs(const std::string& text, std::vector<Input>& out, std::string& error);
    static const char* usage();
    // Before the run: the assets folder and --level-dir exist, and the files the run writes at
    // its end (--report, --screenshot) can be written. False with a message naming the fault.
    bool checkPaths(const std::string& assetsDir, std::string& error) const;
    static constexpr std::uint64_t kMaxInputBytes = 16ull << 20;
};
