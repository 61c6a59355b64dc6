#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GV.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace eng {
class Runtime;
class Display;
class GameServicesClient;
class AnalyticsTracker;
}  // namespace eng

class Game;
class MyServices;
class MyAnalytics;

// The entry object: loads the progress, fits the design area to the screen, starts the display
// with Game as its root, loads the packed content, starts the online services and, once they
// have reported, starts the game exactly once.
class Main {
  public:
    // What the platform gives the game. The sound backend and the store folder are set on
    // MySound and MySaveGame before start().
    struct Platform {
        std::shared_ptr<eng::Runtime> runtime;
        std::shared_ptr<eng::Display> display;
        std::string assetsDir = "assets/";  // the packed content, with a trailing slash
        std::string levelsDir;              // empty: assetsDir + "levels"
        // The development build's loose level files; empty: "com/assets/Levels" beside the
        // executable.
        std::string looseLevelsDir;
        std::shared_ptr<eng::GameServicesClient> servicesClient;  // null: not supported
        std::shared_ptr<eng::AnalyticsTracker> analytics;         // null: not supported
        // The game starts without the services if they have not reported by then.
        int servicesTimeoutMs = 10000;
        // Draws and presents the start-up display at once, while the content loads (null: the
        // next frame shows it). The platform may skip a call that comes too soon after the last.
        std::function<void()> showFrame;
    };

    // The design area widened to a screen's aspect.
    using Widening = DesignArea;
    static Widening widen(int screenWidth, int screenHeight);
    // The screen whose density picks the picture set: on the desktop the drawable of the window
    // (its kept size, a resize, fullscreen), on a device (or an emulated one) the runtime's
    // screen, which the platform keeps up to date.
    void densityScreen(int* w, int* h) const;
    // The screen the design area is fitted to: the same, but a desktop window's shape is held
    // between 5:4 and 2.4:1 (beyond, the window shows that shape in bars).
    void fittedScreen(int* w, int* h) const;
    // The screen manager has laid the design area out anew (at a fade's black moment): the
    // start-up layer and its cover follow.
    void designApplied();

    explicit Main(Platform platform);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The entry object is on the stage: start-up up to the 50 ms timer.
    void start();

    std::shared_ptr<eng::DisplayObject> logo;
    std::shared_ptr<eng::DisplayObject> loading;
    int screenWidth = 760, screenHeight = 500;
    std::shared_ptr<eng::Quad> _blackScreen;
    std::shared_ptr<MyServices> _services;
    std::shared_ptr<MyAnalytics> _ga;
    bool _isGameInit = false;

    // The start-up chain: "init_services", "loded_services"; any other step does nothing.
    void initExtensions(const std::string& step);
    void initGame();

    // One logic step after the clock has moved on: timers, tweens, the display frame (the
    // battlefield), sound completions. Nothing runs while a device is in the background.
    void logicStep(double seconds);

    enum class Phase { Created, Started, DisplayUp, StartingServices, GameStarted };
    Phase phase() const { return phase_; }
    bool inBackground() const { return background_; }
    // The layer above the game that holds the logo, the loading clip and the black cover.
    eng::Sprite& startupDisplay() { return *startup_; }
    std::shared_ptr<Game> game() const { return game_; }
    eng::Runtime& runtime() { return *p_.runtime; }
    eng::Display& display() { return *p_.display; }

  private:
    void displayStart();
    void loadAssets();
    void onProgress(double ratio);
    void onDeactivate();
    void onActivate();
    // Between frames: a drawable that crossed the 2x rule loads the other picture set, and a
    // screen of another aspect asks the screen manager for a new design area.
    void watchScreen();
    void placeStartupLayer();
    int seenW_ = 0, seenH_ = 0;  // the fitted screen last seen
    std::int64_t nextSetFile_ = 0;  // when the next file of the other picture set is loaded
    Platform p_;
    Phase phase_ = Phase::Created;
    std::shared_ptr<eng::Sprite> startup_;
    std::shared_ptr<Game> game_;
    std::uint64_t startTimer_ = 0, servicesTimer_ = 0;
    std::uint64_t activateHandler_ = 0, deactivateHandler_ = 0;
    bool background_ = false;
};
