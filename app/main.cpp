#include <SDL.h>

#include <signal.h>
#include <time.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "DesktopSettings.h"
#include "DesktopWindow.h"
#include "DevSession.h"
#include "DevSwitches.h"
#include "KeyBindings.h"
#include "core/DeploySettings.h"
#include "core/GV.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/FolderLock.h"
#include "engine/store/KeyValueStore.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"

#if __has_include("engine/runtime/EventPump.h")
#include "engine/runtime/EventPump.h"
#define SC_HAS_EVENT_PUMP 1
#endif
#if __has_include("DemoScene.h")
#include "DemoScene.h"
#define SC_HAS_DEMO_SCENE 1
#endif

namespace {
int fail(const std::string& message) {
    std::fprintf(stderr, "strikecolumn: %s\n", message.c_str());
    return 2;
}

// SIGTERM and SIGINT end a headless run as a quit event ends a window: the loop stops at the end
// of its step (never inside a save, so every save made stays whole), the run's files are
// written, and the exit code is then the shell's for that signal (143, 130). As closing the
// window, a stop saves nothing itself: the game saves at its own moments only. Installed before
// SDL starts, so SDL keeps its own handlers out (a quit event it made from a signal would not
// say which signal it was). A window keeps SDL's handling: the signal is a quit event, and the
// window closes as by its button (exit code 0).
volatile std::sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int sig) { stopSignal = sig; }
void catchStopSignals() {
    for (const int sig : {SIGTERM, SIGINT}) {
        struct sigaction old {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}
// A quit event (one pushed by the system or a library) or a stop signal.
bool quitRequested() {
    if (stopSignal) return true;
    SDL_PumpEvents();
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0;
}
int exitCode() { return stopSignal ? 128 + stopSignal : 0; }

// The window: the emulated screen's aspect at a size that fits a desktop.
void windowSize(const DevSwitches& sw, int* w, int* h) {
    double ww = sw.emulatesDevice() ? sw.screenW : 1140;
    double wh = sw.emulatesDevice() ? sw.screenH : 750;
    const double fit = std::min({1.0, 1600.0 / ww, 900.0 / wh});
    *w = static_cast<int>(ww * fit);
    *h = static_cast<int>(wh * fit);
}

// With SC_STARTUP_TIMES set in the environment (scripts/measure.sh), the window prints the
// wall-clock time of its first frame, of the first frame after the game has started (every file
// loaded and the services answered) and of the first frame that shows the Title (through the fade
// that leads to it), and then quits.
struct StartupTimes {
    bool on = SDL_getenv("SC_STARTUP_TIMES") != nullptr;
    bool first = true, started = false;
    static long long nowNs() {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    // After a present; quits once the Title has been shown.
    void presented(DevSession& session) {
        if (!on) return;
        if (first) {
            std::printf("first-frame %lld\n", nowNs());
            first = false;
        }
        if (!session.main()._isGameInit) return;
        if (!started) {
            std::printf("first-game-frame %lld\n", nowNs());
            started = true;
        }
        if (!GV::SM || GV::SM->screenName() != "Title") return;
        std::printf("first-title-frame %lld\n", nowNs());
        std::fflush(stdout);
        std::exit(0);
    }
};

// With SC_CPU_FROM_FRAME=N set (scripts/measure.sh), the window prints the process's CPU time
// (microseconds) and the wall clock at logic frame N and at the end, so that the CPU of a settled
// screen is measured without the start-up before it.
struct CpuMarks {
    long long from = [] {
        const char* v = SDL_getenv("SC_CPU_FROM_FRAME");
        return v ? std::atoll(v) : -1LL;
    }();
    static long long cpuUs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_nsec / 1000;
    }
    void mark(const char* name) const {
        if (from < 0) return;
        std::printf("%s-us %lld\n%s %lld\n", name, cpuUs(), name, StartupTimes::nowNs());
    }
};

int runHeadless(const DevSwitches& sw) {
    int w = sw.emulatesDevice() ? sw.screenW : 760, h = sw.emulatesDevice() ? sw.screenH : 500;
    auto display = std::make_shared<eng::HeadlessDisplay>(w, h, 760, 500);
    auto audio = std::make_shared<eng::RecordingAudio>();
    // A headless run draws only for its screenshots and for the report's fill figures. One that
    // draws nothing reads only the size of each picture; one that draws decodes them all at
    // start-up, as the windowed game does, before the battle's own memory is taken (decoded at a
    // late first draw, a page's pixels would come on top of it).
    const bool draws = !sw.screenshot.empty() || sw.screenshotEvery > 0 || !sw.report.empty();
    eng::AssetManager::decodeOnFirstDraw(!draws);
    std::string error;
    bool ok;
    {
        DevSession session(sw, display, audio, true);
        if (sw.listScreens) {
            while (!session.finished() &&
                   !(session.main()._isGameInit && GV::SM && !GV::SM->transitionRunning()))
                session.step();
            for (const auto& n : ScreenManager::registeredNames())
                std::printf("%s %s\n", n.c_str(),
                            ScreenManager::isOverlayName(n) ? "overlay" : "full");
            return 0;
        }
        // With SC_STARTUP_TIMES set (scripts/measure.sh): the wall-clock time at which the game
        // had started and at which the last frame had run, to tell start-up from play.
        const bool times = StartupTimes{}.on;
        bool started = false, quit = false;
        while (!session.finished()) {
            if ((quit = quitRequested())) break;
            session.step();
            if (times && !started && session.main()._isGameInit) {
                started = true;
                std::printf("game-started %lld\n", StartupTimes::nowNs());
            }
        }
        if (times) std::printf("frames-done %lld\n", StartupTimes::nowNs());
        if (quit)
            eng::Log::write("Headless run: stopped by " +
                            std::string(stopSignal ? "a signal" : "a quit event") +
                            " at frame " + std::to_string(session.frame()));
        ok = session.finish(error);
    }
    if (!ok) return fail(error);
    return exitCode();
}

// The desktop settings beside the save: --save-dir moves them with it.
std::string desktopSettingsPath(const DevSwitches& sw) {
    if (sw.saveDir.empty()) return DesktopSettings::defaultPath();
    std::string dir = sw.saveDir;
    if (dir.back() != '/') dir += '/';
    return dir + "desktop.json";
}

int runWindow(const DevSwitches& sw) {
    // The window comes back as the player left it; an emulated screen keeps its own size.
    const std::string settingsPath = desktopSettingsPath(sw);
    const DesktopSettings saved = DesktopSettings::load(settingsPath);
    // Never larger than the display it opens on.
    DesktopSettings wanted = DesktopWindow::fitToDisplay(saved);
    const bool keepSize = sw.emulatesDevice();
    int ww = 0, wh = 0, defaultW = 0, defaultH = 0;
    windowSize(sw, &defaultW, &defaultH);
    ww = defaultW;
    wh = defaultH;
    if (!keepSize && wanted.w >= DesktopWindow::kMinW && wanted.h >= DesktopWindow::kMinH) {
        ww = wanted.w;
        wh = wanted.h;
    }
    // A kept size that still gives no window falls back to the default: a settings file never
    // stops the game.
    bool fellBack = false;
    // The mixer and the picture library are both needed before the first frame: they are opened
    // while the window opens.
    const auto openLibraries = [] {
        eng::MixerLibrary::get();
        eng::PictureLibrary::get();
    };
    std::thread libraries;
    try {
        libraries = std::thread(openLibraries);
    } catch (const std::system_error&) {
        openLibraries();  // no thread to be had: opened here, before the window
    }
    auto display = DesktopWindow::openWithFallback(
        [](int w, int h) {
            return std::make_shared<eng::WindowDisplay>("Strike Column", w, h, 760, 500);
        },
        ww, wh, defaultW, defaultH, &fellBack);
    if (libraries.joinable()) libraries.join();
    if (!display->ok()) return fail(std::string("no window could be opened: ") + SDL_GetError());
    if (fellBack) wanted.w = wanted.h = 0;
    // Before the game starts, so that its first layout and picture set are the kept window's
    // (both follow the window afterwards).
    DesktopWindow::apply(display->window(), wanted, keepSize);
    // Where the window stands while it is not fullscreen, kept for the next start.
    DesktopSettings windowed = DesktopWindow::capture(display->window(), wanted);
    auto audio = std::make_shared<eng::MixerAudio>();
    std::string error;
    bool ok;
    {
        StartupTimes startup;
        bool running = true;
        DevSession session(sw, display, audio, false);
        // Back on the title closes the window: the loop ends and the settings are stored.
        session.runtime().leave = [&running] { running = false; };
#ifdef SC_HAS_EVENT_PUMP
        eng::EventPump pump(*display, &session.runtime());
        // Escape and the Back key come here, never to onKey.
        pump.onBack = [&session] { session.back(); };
        KeyBinding::Actions keys;
        keys.press = [&session](const std::string& name) { return session.press(name); };
        keys.toggleFullscreen = [&windowed, window = display->window()] {
            windowed = DesktopWindow::capture(window, windowed);  // where it returns to
            DesktopWindow::toggleFullscreen(window);
        };
        pump.onKey = [&keys](SDL_Keycode k, Uint16 m) { KeyBinding::handle(k, m, keys); };
        pump.onDeviceReset = [display] {
            if (GV::assets) GV::assets->recreateTextures(display->renderer());
        };
#endif
        eng::GameLoop loop;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // A frame is drawn only when its picture changed since the last one was presented (the
        // display tree ticks the change clock) or the platform asked for one (exposed, resized,
        // device reset). A still screen costs nothing: the loop sleeps until the next step is due
        // or an event comes. SC_DRAW_EVERY_FRAME draws after every step, as a reference.
        const bool everyStep = SDL_getenv("SC_DRAW_EVERY_FRAME") != nullptr;
        // With SC_FRAME_COUNTS set (scripts/measure.sh), the frames presented and the logic steps
        // run are printed at the end: with vsync off the first may never exceed the second.
        const bool counts = SDL_getenv("SC_FRAME_COUNTS") != nullptr;
        long long presents = 0, stepsRun = 0;
        const CpuMarks cpu;
        while (running && !session.finished()) {
#ifdef SC_HAS_EVENT_PUMP
            if (!pump.pump()) running = false;
#else
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
#endif
            if (!running) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            const int steps = loop.stepsFor((now - last) / freq);
            last = now;
            for (int i = 0; i < steps && !session.finished(); ++i) {
                session.step();
                ++stepsRun;
                if (session.frame() == cpu.from) cpu.mark("cpu-from");
            }
            if (!display->rendering) {
                SDL_Delay(50);  // in the background: nothing is drawn
            } else if (everyStep ? steps > 0 || display->needsRedraw() : display->needsRedraw()) {
                display->render();
                ++presents;
                startup.presented(session);
            } else {
                // Nothing new to draw: sleep until the next step is due or an event comes,
                // rounded up to the millisecond (rounded down, the last one would spin).
                const double wait = eng::GameLoop::kStepSeconds - loop.accumulator();
                const int ms = static_cast<int>(std::ceil(wait * 1000));
                if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
            }
        }
        cpu.mark("cpu-to");
        DesktopSettings now = DesktopWindow::capture(display->window(), windowed);
        if (keepSize) {  // the emulated screen's size is not the player's window
            now.w = saved.w;
            now.h = saved.h;
        }
        if (!(now == saved)) now.save(settingsPath);
        if (counts) {
            const char* name = display->renderer() ? nullptr : "none";
            SDL_RendererInfo info{};
            if (!name && SDL_GetRendererInfo(display->renderer(), &info) == 0) name = info.name;
            std::printf("presented %lld\nsteps %lld\nrenderer-%s 1\n", presents, stepsRun,
                        name ? name : "unknown");
        }
        ok = session.finish(error);
    }
    if (!ok) return fail(error);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded into blocks of several MiB that live for a moment. The C library's
    // own rule raises the size it maps on its own to the largest block freed, so every later
    // page would come from the heap, whose freed middle is not given back. Fixed at 1 MiB, every
    // large block is mapped and returned whole when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    DevSwitches sw;
    std::string error;
    if (!DevSwitches::parse(argc, argv, sw, error)) {
        std::fprintf(stderr, "strikecolumn: %s\n(strikecolumn --help lists the switches)\n",
                     error.c_str());
        return 2;
    }
    if (sw.help) {
        std::fputs(DevSwitches::usage(), stdout);
        return 0;
    }
    if (sw.version) {
        std::printf("Strike Column %s (%d)\n", SC_VERSION_NAME, SC_VERSION_CODE);
        return 0;
    }
    if (!sw.deploySettings.empty()) {
        // A file that does not read whole stops here rather than playing on other addresses.
        auto text = eng::AssetManager::readFile(sw.deploySettings);
        DeploySettings checked;
        std::string why;
        if (!text || !DeploySettings::parse(*text, DeploySettings::defaults(), checked, why))
            return fail("--deploy-settings " + sw.deploySettings + ": " +
                        (text ? why : std::string("cannot be read")));
        DeploySettings::use(DeploySettings::load(sw.deploySettings));
    }
    if (sw.demoScene) {
#ifdef SC_HAS_DEMO_SCENE
        return runDemoScene(argc, argv);
#else
        return fail("--demo-scene is not part of this build");
#endif
    }
    if (!sw.checkPaths(eng::Runtime::basePath() + "assets", error)) return fail(error);
    // One game per save folder, for the whole run: a second one would later write its old
    // progress over what the first has saved. It stops here, before any window opens.
    const std::string saveFolder =
        sw.saveDir.empty() ? eng::KeyValueStore::prefPath("StrikeColumn", "StrikeColumn")
                           : sw.saveDir;
    eng::FolderLock::Outcome locked = eng::FolderLock::Outcome::Failed;
    std::string lockWhy;
    const auto saveLock = eng::FolderLock::take(saveFolder, "MySaveWEN03.lock", &locked, &lockWhy);
    if (locked == eng::FolderLock::Outcome::Busy)
        return fail("the game is already running on the save folder " + saveFolder +
                    "; this one does not start");
    if (!saveLock)
        std::fprintf(stderr, "strikecolumn: the save folder is not locked (%s)\n",
                     lockWhy.c_str());
    if (sw.headless) {
        catchStopSignals();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // A headless run draws into a surface of its own and opens no window: it needs SDL's events
    // and timers, not its video (whose dummy driver would look for input devices on the machine).
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER |
                 (sw.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_AUDIO)) != 0)
        return fail(std::string("SDL could not start: ") + SDL_GetError());
    const int rc = sw.headless ? runHeadless(sw) : runWindow(sw);
    SDL_Quit();
    return rc;
}
