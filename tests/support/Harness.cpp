/*
 * Wires a complete game to a stepped clock, a recording audio device and an off-screen or
 * dummy-window display, then drives it frame by frame on demand. The game keeps its state in the
 * GV globals, so the constructor and the destructor both reset them, and only one Harness can be
 * alive at a time. The constructor configures sound and saves before it creates Main. After that,
 * time moves only through step(), which the boot loop, stepSeconds() and startMission() also use.
 * Input goes either to the display's stage or to the screen manager.
 */
#include "support/Harness.h"

#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "audio/MySound.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/services/GameServicesClient.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"

#ifndef SC_SOURCE_DIR
#define SC_SOURCE_DIR "."
#endif

// One of display and window is created and the other stays null; any points to whichever exists,
// so shared code goes through it.
struct Harness::Impl {
    std::shared_ptr<eng::StepClock> clock;
    std::shared_ptr<eng::Runtime> runtime;
    std::shared_ptr<eng::HeadlessDisplay> display;
    std::shared_ptr<eng::WindowDisplay> window;
    std::shared_ptr<eng::Display> any;
    std::shared_ptr<eng::RecordingAudio> audio;
    std::unique_ptr<Main> main;
    bool ownsStore = false;
};

namespace {
// Bounds both the boot loop and the wait for a fade: at 60 steps a second, 1200 frames are 20
// seconds of game time.
constexpr int kMaxSettleFrames = 1200;

void clearGame() {
    if (GV::SM) {
        GV::SM->free_screen();
        if (GV::SM->screen) {
            // The local copy keeps the screen alive while the manager's pointer is emptied, so
            // whatever free() triggers finds no current screen.
            auto s = GV::SM->screen;
            GV::SM->screen.reset();
            s->free();
        }
    }
    if (GV::game) GV::game->free_level();
    if (GV::tweens) GV::tweens->purge();
    if (GV::animationClock) GV::animationClock->purge();
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) : impl_(std::make_unique<Impl>()) {
    // Tests boot the game hundreds of times: the atlas pages are decoded once per process.
    eng::AssetManager::keepDecodedPictures(o.keepDecodedPictures);
    // Globals left from earlier use must go before anything new is built, since the new game
    // registers itself in the same places.
    GV::teardown();
    GV::resetState();
    eng::Log::resetOnce();
    storeDir_ = o.storeDir;
    if (storeDir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sc-store-XXXXXX").string();
        // mkdtemp writes the real folder name over the X's in tmpl. If it fails, storeDir_ stays
        // empty and ownsStore false, so the destructor deletes nothing.
        if (mkdtemp(tmpl.data())) {
            storeDir_ = tmpl;
            impl_->ownsStore = true;
        }
    }
    std::string assets =
        o.assetsDir.empty() ? std::string(SC_SOURCE_DIR) + "/assets/" : o.assetsDir;
    if (assets.back() != '/') assets += '/';
    Amath::seed(o.seed);

    auto& I = *impl_;
    I.clock = std::make_shared<eng::StepClock>();
    I.runtime = std::make_shared<eng::Runtime>(I.clock);
    I.runtime->isDesktop = o.desktop;
    I.runtime->screenWidth = o.screenW;
    I.runtime->screenHeight = o.screenH;
    // No browser in tests: opened addresses are kept for the test to read.
    I.runtime->urlOpener = [this](const std::string& url) {
        openedUrls_.push_back(url);
        return true;
    };
    // The headless surface has the design size on the desktop path and the device size otherwise:
    // a 780x360 phone gets a 780x360 surface, still laid out for a height of 500.
    const int outW = o.desktop ? 760 : o.screenW, outH = o.desktop ? 500 : o.screenH;
    if (o.window) {
        I.window = std::make_shared<eng::WindowDisplay>("test", o.screenW, o.screenH, 760, 500);
        I.any = I.window;
    } else {
        I.display = std::make_shared<eng::HeadlessDisplay>(outW, outH, 760, 500);
        I.any = I.display;
    }
    I.audio = std::make_shared<eng::RecordingAudio>();
    MySound::configure(I.audio, assets + "sound");
    MySaveGame::configure(storeDir_);

    Main::Platform p;
    p.runtime = I.runtime;
    p.display = I.any;
    p.assetsDir = assets;
    p.levelsDir = o.levelsDir;
    p.looseLevelsDir = o.looseLevelsDir;
    p.servicesClient = o.services ? o.services : std::make_shared<eng::NotSupportedServices>();
    p.analytics = o.analytics ? o.analytics : std::make_shared<eng::NotSupportedAnalytics>();
    p.showFrame = o.showFrame;
    I.main = std::make_unique<Main>(p);
    I.main->start();
    if (o.boot) {
        // Up to the title screen, with its fade finished.
        for (int i = 0; i < kMaxSettleFrames; ++i) {
            // Both conditions matter: the game can be initialised while the title's fade is still
            // running.
            if (I.main->_isGameInit && GV::SM && !GV::SM->transitionRunning()) break;
            step();
        }
        if (!I.main->_isGameInit) eng::Log::write("Harness: the game did not start");
    }
}

// The order matters: screens and levels are freed while Main and the globals still exist, then
// Main, the stage's children and the globals go. The save folder is removed last, and only if this
// object made it; the error_code form keeps a failed removal from throwing out of the destructor.
Harness::~Harness() {
    clearGame();
    impl_->main.reset();
    if (impl_->any) impl_->any->stage().removeChildren(true);
    GV::teardown();
    GV::resetState();
    MySound::configure(nullptr, "assets/sound");
    MySaveGame::configure("");
    eng::Log::resetOnce();
    if (impl_->ownsStore) {
        std::error_code ec;
        std::filesystem::remove_all(storeDir_, ec);
    }
}

void Harness::step(int frames) {
    auto& I = *impl_;
    for (int i = 0; i < frames; ++i) {
        const auto before = I.clock->now();
        I.clock->step();
        // The audio moves by the time the clock really advanced, so the two cannot drift apart.
        I.audio->advance(I.clock->now() - before);
        I.main->logicStep(1.0 / eng::StepClock::kStepsPerSecond);
        ++frame_;
    }
}

void Harness::stepSeconds(double seconds) {
    // Rounds up, so 0.51 s (30.6 frames) runs 31; the tiny subtraction stops a floating-point
    // excess over a whole number from adding a frame.
    step(static_cast<int>(std::ceil(seconds * eng::StepClock::kStepsPerSecond - 1e-9)));
}

void Harness::startMission(int n) {
    for (int i = 0; i < kMaxSettleFrames && GV::SM && GV::SM->transitionRunning(); ++i) step();
    GV::mission = n;
    // Integer division gives the episode: mission 23 is in episode 2, mission 7 in episode 0. Both
    // globals are set before new_screen() runs.
    GV::episode = n / 10;
    if (GV::game) GV::game->free_level();
    if (GV::SM) GV::SM->new_screen("Game");
}

void Harness::tap(double x, double y) {
    impl_->any->stage().tap(x, y);
}

bool Harness::press(const std::string& button) {
    return GV::SM && GV::SM->press(button);
}

std::vector<std::string> Harness::pressableNames() const {
    std::vector<std::string> out;
    if (GV::SM)
        for (const auto& [name, b] : GV::SM->pressableButtons()) out.push_back(name);
    return out;
}

bool Harness::screenshot(const std::string& path) {
    // Draws first, so the picture shows the current state and not the last frame rendered.
    impl_->any->render();
    return impl_->any->saveScreenshot(path);
}

eng::WindowDisplay& Harness::window() {
    return *impl_->window;
}

void Harness::resizeWindow(int w, int h) {
    if (impl_->window) SDL_SetWindowSize(impl_->window->window(), w, h);
}

eng::Display& Harness::anyDisplay() {
    return *impl_->any;
}

eng::HeadlessDisplay& Harness::display() {
    return *impl_->display;
}
eng::RecordingAudio& Harness::audio() {
    return *impl_->audio;
}
eng::Runtime& Harness::runtime() {
    return *impl_->runtime;
}
// Dereferences the global directly, so call it only once the game object exists.
Game& Harness::game() {
    return *GV::game;
}
Main& Harness::main() {
    return *impl_->main;
}
