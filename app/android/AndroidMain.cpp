// The Android entry point. SDL's Java activity (StrikeColumnActivity) loads libmain.so and calls
// SDL_main on the game's own thread; everything of the game runs on that thread.
#include <SDL.h>
#include <jni.h>

#include <atomic>
#include <cmath>
#include <memory>

#include "AndroidServices.h"
#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/EventPump.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Runtime.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/ScreenManager.h"

namespace {
// The edges the display cutout keeps, in window pixels, as the activity last reported them on
// the UI thread; the game thread applies them between frames.
std::atomic<int> gSafe[4] = {0, 0, 0, 0};
std::atomic<unsigned> gSafeChanges{0};

eng::SafeArea reportedSafeArea() {
    return {gSafe[0].load(), gSafe[1].load(), gSafe[2].load(), gSafe[3].load()};
}

// Back on the title: the activity goes to the background, as the home button sends it; the
// process and the game go on, and come back where they were.
void moveToBack() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        eng::Log::write("Android: no activity to send to the background");
        return;
    }
    jclass cls = env->GetObjectClass(activity);
    jmethodID m = cls ? env->GetMethodID(cls, "moveToBack", "()V") : nullptr;
    if (m) env->CallVoidMethod(activity, m);
    if (!m || env->ExceptionCheck()) {
        env->ExceptionClear();
        eng::Log::write("Android: the activity could not be sent to the background");
    }
    if (cls) env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity);
}
}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_strikecolumn_game_StrikeColumnActivity_nativeSafeArea(
    JNIEnv*, jclass, jint left, jint top, jint right, jint bottom) {
    gSafe[0] = left;
    gSafe[1] = top;
    gSafe[2] = right;
    gSafe[3] = bottom;
    ++gSafeChanges;
}

int main(int, char*[]) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Back arrives as a key the game handles; it never finishes the activity by itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        SDL_Log("Strike Column: SDL could not start: %s", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(0, &mode);
    auto display =
        std::make_shared<eng::WindowDisplay>("Strike Column", mode.w, mode.h, 760, 500);
    if (!display->ok()) {
        SDL_Log("Strike Column: no display: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Full screen hides the status and navigation bars (SDL's immersive mode); the theme alone
    // leaves the navigation bar over the game.
    SDL_SetWindowFullscreen(display->window(), SDL_WINDOW_FULLSCREEN);
    {
        auto clock = std::make_shared<eng::StepClock>();
        auto runtime = std::make_shared<eng::Runtime>(clock);
        runtime->isDesktop = false;
        // The design area is widened to the part of the screen that the cutout leaves free; the
        // stage is drawn there and the cutout's edge stays black.
        unsigned safeSeen = gSafeChanges.load();
        display->setSafeArea(reportedSafeArea());
        display->safeSize(&runtime->screenWidth, &runtime->screenHeight);
        auto services = makeAndroidGameServices();

        // Relative paths are read from the APK's assets/ through SDL_RWops; the save goes to
        // SDL's pref path (the app's internal files folder).
        MySound::configure(std::make_shared<eng::MixerAudio>(), "sound");
        MySaveGame::configure("");
        Main::Platform p;
        p.runtime = runtime;
        p.display = display;
        p.assetsDir = "";
        p.servicesClient = services;
        p.analytics = std::make_shared<AndroidAnalytics>();
        auto game = std::make_unique<Main>(p);
        game->start();

        eng::EventPump pump(*display, runtime.get());
        runtime->leave = moveToBack;
        // Back presses the shown screen's own back, close or pause button; on the title the
        // activity goes to the background. It never ends the process.
        pump.onBack = [] {
            if (GV::SM) GV::SM->back();
        };
        pump.onDeviceReset = [display] {
            if (GV::assets) GV::assets->recreateTextures(display->renderer());
        };
        eng::GameLoop loop;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // SDL blocks inside pump() while the activity is paused; the stall after it is clamped.
        // The services' answers reach the game in logicStep(), between frames.
        while (pump.pump()) {
            // A cutout that moved (the phone turned over) moves the picture with it.
            if (const unsigned n = gSafeChanges.load(); n != safeSeen) {
                safeSeen = n;
                display->setSafeArea(reportedSafeArea());
            }
            // A turned device or another display: the game lays its next screen out for the
            // part of it outside the cutout and takes the pictures of its density.
            display->safeSize(&runtime->screenWidth, &runtime->screenHeight);
            const Uint64 now = SDL_GetPerformanceCounter();
            const int steps = loop.stepsFor((now - last) / freq);
            last = now;
            for (int i = 0; i < steps; ++i) {
                clock->step();
                game->logicStep(eng::GameLoop::kStepSeconds);
            }
            // A still picture stays on the screen: the loop sleeps until the next step or input.
            if (!display->rendering) {
                SDL_Delay(50);
            } else if (!display->renderIfChanged()) {
                const int ms = static_cast<int>(
                    std::ceil((eng::GameLoop::kStepSeconds - loop.accumulator()) * 1000));
                if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
            }
        }
        game.reset();
        GV::teardown();
    }
    SDL_Quit();
    return 0;
}
