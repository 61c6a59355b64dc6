#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/render/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServicesClient.h"

class Game;
class Main;

// Boots the whole game headless: the headless display, the recording audio, the step clock,
// a fresh temporary save folder and the not-supported services. Destroying it tears the game
// down and resets GV, so every test starts clean.
class Harness {
public:
    struct Options {
        int screenW = 760, screenH = 500;  // the emulated device screen
        bool desktop = true;               // false: device path for scaling and lifecycle
        std::uint64_t seed = 1;
        std::string storeDir;              // empty: a new temporary folder
        bool boot = true;                  // run start-up until the game has started
        std::string assetsDir;             // empty: the repository's assets/
        std::string levelsDir;             // empty: assetsDir + "levels"
        std::string looseLevelsDir;        // empty: com/assets/Levels beside the test program
        // empty: the not-supported client, which reports at once
        std::shared_ptr<eng::GameServicesClient> services;
        std::shared_ptr<eng::AnalyticsTracker> analytics;  // empty: not supported
        // The decoded atlas pages are kept for the next boot (the shipped game keeps none).
        bool keepDecodedPictures = true;
        // Given to the game as its platform's way to show a frame while the content loads.
        std::function<void()> showFrame;
        // A resizable window of screenW x screenH on SDL's dummy video driver, drawn by SDL's
        // software renderer (the desktop's own display), instead of the fixed headless surface.
        bool window = false;
        // Such a window of w x h.
        static Options windowOf(int w, int h) {
            Options o;
            o.window = true;
            o.screenW = w;
            o.screenH = h;
            return o;
        }
    };
    Harness();
    explicit Harness(Options o);
    ~Harness();

    // One logic frame of 1000/60 ms: clock, timers, tweens, enter-frame, audio completions.
    void step(int frames = 1);
    void stepSeconds(double seconds);  // as many frames as make the seconds (rounded up)
    // Starts mission n as the map would (mission, episode) but without the fade: the screen
    // manager's new_screen("Game") runs at once.
    void startMission(int n);
    // A tap in design pixels, and a button by name: a top-bar one ("unit0".."unit6",
    // "support0".."support2", "pause") or one of the screen or overlay shown
    // ("Title.play", "Map.mission3"). press() taps the button's centre; false if there is no
    // such button or it is not shown.
    void tap(double x, double y);
    bool press(const std::string& button);
    std::vector<std::string> pressableNames() const;
    // Addresses the game asked the runtime to open.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    bool screenshot(const std::string& path);
    // The headless display (not with Options::window).
    eng::HeadlessDisplay& display();
    // The window (with Options::window), resized as a player drags it; the game sees the new
    // drawable from its next step.
    eng::WindowDisplay& window();
    void resizeWindow(int w, int h);
    eng::Display& anyDisplay();
    eng::RecordingAudio& audio();
    eng::Runtime& runtime();
    Game& game();
    Main& main();
    const std::string& storeDir() const { return storeDir_; }
    std::int64_t frame() const { return frame_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string storeDir_;
    std::vector<std::string> openedUrls_;
    std::int64_t frame_ = 0;
};
