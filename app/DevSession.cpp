/*
 * Runs the game in steps on a clock that moves only when told to, for scripted runs and for
 * development. The constructor sets up the runtime, sound, services and Main from the switches.
 * Each step then delivers the inputs that are due, moves the clock, runs the game logic, opens the
 * screens asked for and writes a screenshot if one falls on that frame. Presses and drawn frames
 * are noted on the way, and finish() writes the last screenshot and a report of them and of the
 * game's globals.
 */
#include "DevSession.h"

#include "DesktopServices.h"
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "audio/MySound.h"
#include "battlefield/LevelManager.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "core/Unit.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServicesClient.h"
#include "engine/store/KeyValueStore.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"

DevSession::DevSession(const DevSwitches& sw, std::shared_ptr<eng::Display> display,
                       std::shared_ptr<eng::AudioBackend> audio, bool recordingAudio)
    : sw_(sw), display_(std::move(display)), audio_(std::move(audio)), recording_(recordingAudio) {
    clock_ = std::make_shared<eng::StepClock>();
    runtime_ = std::make_shared<eng::Runtime>(clock_);
    runtime_->saveAnswer = sw_.saveTo;
    if (sw_.emulatesDevice()) {
        runtime_->isDesktop = false;
        runtime_->screenWidth = sw_.screenW;
        runtime_->screenHeight = sw_.screenH;
        // As on a phone drawn edge to edge: the design area fits what the cutout leaves. The
        // insets are the emulated screen's pixels, drawn at the output's scale.
        const auto& s = sw_.safeArea;
        int ow = 0, oh = 0;
        display_->outputSize(&ow, &oh);
        // Example: an emulated screen 2400 wide drawn on an output 1200 wide gives kx 0.5, so a
        // left inset of 100 becomes 50 output pixels. The runtime's width stays in emulated
        // pixels: 2400 - 100 = 2300 with no right inset, and never below 1.
        const double kx = double(ow) / sw_.screenW, ky = double(oh) / sw_.screenH;
        display_->setSafeArea({int(s[0] * kx), int(s[1] * ky), int(s[2] * kx), int(s[3] * ky)});
        runtime_->screenWidth = std::max(sw_.screenW - s[0] - s[2], 1);
        runtime_->screenHeight = std::max(sw_.screenH - s[1] - s[3], 1);
    }
    if (sw_.headless) {
        // No browser for a run without a window: the address goes to the log.
        runtime_->urlOpener = [](const std::string& url) {
            eng::Log::write("headless: would open " + url);
            return true;
        };
    }
    // A given seed makes the random numbers repeat from run to run; otherwise the time in seconds
    // picks them.
    Amath::seed(sw_.seed ? *sw_.seed : static_cast<std::uint64_t>(std::time(nullptr)));
    const std::string assets = eng::Runtime::basePath() + "assets/";
    MySound::configure(audio_, assets + "sound");
    Main::Platform p;
    p.runtime = runtime_;
    p.display = display_;
    p.assetsDir = assets;
    p.levelsDir = sw_.levelDir;
    p.looseLevelsDir = sw_.levelDir;  // the development build reads its levels there too
    if (!sw_.saveDir.empty()) MySaveGame::configure(sw_.saveDir);
    const std::string saveFolder = sw_.saveDir.empty()
                                       ? eng::KeyValueStore::prefPath("StrikeColumn", "StrikeColumn")
                                       : sw_.saveDir;
    p.servicesClient = DesktopServices::client(sw_, *display_, saveFolder);
    p.analytics = DesktopServices::analytics(sw_);
    if (!recording_) {
        // The window shows the loading clip moving while the content loads, at most a frame a
        // display refresh.
        p.showFrame = [display = display_.get(), last = Uint64(0)]() mutable {
            // A last of 0 marks the first call, which draws at once. After a draw at 1000 ms, a
            // call at 1010 is skipped and one at 1015 draws.
            const Uint64 now = SDL_GetTicks64();
            if (last && now - last < 15) return;
            last = now;
            display->render();
        };
    }
    main_ = std::make_unique<Main>(p);
    if (recording_)  // a headless run starts no browser
        runtime_->urlOpener = [](const std::string& url) {
            eng::Log::write("headless run: the address " + url + " is not opened");
            return true;
        };
    main_->start();
    trace_ = SDL_getenv("SC_TRACE_SCREENS") != nullptr;
    drawEveryFrame_ = SDL_getenv("SC_DRAW_EVERY_FRAME") != nullptr;
    if (sw_.language && GV::settings.size() > 2) GV::settings[2] = *sw_.language;
    if (!sw_.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(sw_.screenshotDir, ec);
    }
}

// The screen, the level and the tweens are let go while Main still exists, then Main, then what is
// left on the stage, and the globals last. The pointers are tested because a session may end
// before the game has set them.
DevSession::~DevSession() {
    if (GV::SM) GV::SM->free_screen();
    if (GV::game) GV::game->free_level();
    if (GV::tweens) GV::tweens->purge();
    main_.reset();
    display_->stage().removeChildren(true);
    GV::teardown();
}

// Inputs come before the clock moves, and frame_ counts finished steps: a tap for frame 10 is
// delivered in the step that brings frame_ from 10 to 11.
void DevSession::step() {
    deliverInputs();
    const auto before = clock_->now();
    clock_->step();
    // The cast is unchecked, so recordingAudio may be true only when the backend really is a
    // RecordingAudio. It gets exactly the time the clock moved.
    if (recording_)
        std::static_pointer_cast<eng::RecordingAudio>(audio_)->advance(clock_->now() - before);
    main_->logicStep(1.0 / eng::StepClock::kStepsPerSecond);
    ++frame_;
    // A mission wins over the editor when both are asked for. It is opened once, as soon as the
    // game is initialised; mission 23 belongs to episode 2 by whole division.
    const std::optional<int> first = sw_.mission ? sw_.mission : sw_.editor;
    if (first && !missionAsked_ && main_->_isGameInit && GV::SM) {
        missionAsked_ = true;
        GV::mission = *first;
        GV::episode = *first / 10;
        GV::SM->transition_screen(sw_.mission ? "Game" : "Redactor");
    }
    openAskedScreens();
    if (trace_) traceScreens();
    // The frames a window draws: those after which the picture is not the one drawn before.
    if (eng::ChangeClock::now() != countedAt_) {
        countedAt_ = eng::ChangeClock::now();
        ++framesDrawn_;
        lastDrawnFrame_ = frame_;
    }
    // With screenshotEvery 60, pictures are written after steps 60, 120 and so on, the first as
    // frame_000060.png. A failed write is only remembered, and finish() reports it.
    if (sw_.screenshotEvery > 0 && frame_ % sw_.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame_));
        // What the window would show: drawn again only when the picture changed since the last
        // one (SC_DRAW_EVERY_FRAME draws every one, to compare the two).
        if (drawEveryFrame_)
            display_->render();
        else
            display_->renderIfChanged();
        if (!display_->saveScreenshot((std::filesystem::path(sw_.screenshotDir) / name).string()))
            shotFailed_ = true;
    }
}

// Asks for one thing a call and nothing during a transition, so the overlay comes after the screen
// it belongs on has finished opening. With a mission, the overlay also waits until that mission
// has been asked for.
void DevSession::openAskedScreens() {
    if (!main_->_isGameInit || !GV::SM || GV::SM->transitionRunning()) return;
    if (!sw_.openScreen.empty() && !screenAsked_) {
        screenAsked_ = true;
        GV::SM->transition_screen(sw_.openScreen);
        return;
    }
    if (sw_.openOverlay.empty() || overlayAsked_ || (sw_.mission && !missionAsked_)) return;
    overlayAsked_ = true;
    // A mission is paused the way its pause button does it.
    if (sw_.openOverlay == "Pause" && GV::TM && GV::isPlay)
        GV::TM->pause_game();
    else
        GV::SM->open_screen(sw_.openOverlay);
}

// The inputs must be sorted by frame, because the loop stops at the first one that is not due yet.
// Each is used up when read, so a button that is not shown is logged and not tried again.
void DevSession::deliverInputs() {
    while (nextInput_ < sw_.inputs.size() && sw_.inputs[nextInput_].frame <= frame_) {
        const auto& in = sw_.inputs[nextInput_++];
        if (in.isTap) {
            display_->stage().tap(in.x, in.y);
            continue;
        }
        if (!press(in.button, "input"))
            eng::Log::write("input at frame " + std::to_string(in.frame) + ": the button \"" +
                            in.button + "\" is not shown; skipped");
    }
}

bool DevSession::press(const std::string& name, const char* from) {
    const bool pressed = GV::SM && GV::SM->press(name);
    logPress(name, from, pressed);
    return pressed;
}

void DevSession::back() {
    if (!GV::SM) return;
    const ScreenManager::Back b = GV::SM->back();
    logPress(b.press, "back", b.done);
}

// Prints a line only when screen, overlay or back target differ from the last line printed.
void DevSession::traceScreens() {
    if (!main_->_isGameInit || !GV::SM || GV::SM->transitionRunning()) return;
    const std::string now = "screen=" + GV::SM->screenName() + " overlay=" +
                            GV::SM->overlayName() + " back=" + GV::SM->backPress();
    if (now == traced_) return;
    traced_ = now;
    std::printf("trace frame=%lld %s\n", static_cast<long long>(frame_), now.c_str());
    std::fflush(stdout);
}

void DevSession::logPress(const std::string& name, const std::string& from, bool pressed) {
    // Drops the oldest entry when full, so the report holds the latest kPressLog presses.
    if (presses_.size() >= kPressLog) presses_.erase(presses_.begin());
    presses_.push_back({{"frame", frame_}, {"from", from}, {"name", name}, {"pressed", pressed}});
}

namespace {
nlohmann::json units(const ObjectController& list) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& o : list.objects) {
        const auto* u = dynamic_cast<const Unit*>(o.get());
        if (!u) continue;
        arr.push_back({{"kind", u->kindName()},
                       {"class", u->_index},
                       {"x", double(u->x)},
                       {"y", double(u->y)},
                       {"life", u->_life}});
    }
    return arr;
}
// Makes no screen show as JSON null instead of an empty string.
nlohmann::json nameOrNull(const std::string& s) {
    return s.empty() ? nlohmann::json() : nlohmann::json(s);
}
}  // namespace

// Copes with a game that is not set up yet: parts whose global is still null become empty lists or
// null, or, like level, are left out.
nlohmann::json DevSession::report(std::int64_t frame) {
    nlohmann::json r;
    r["frame"] = frame;
    r["real_time"] = GV::real_time;
    r["mission"] = GV::mission;
    r["episode"] = GV::episode;
    r["mon"] = GV::mon;
    r["scr_X"] = GV::scr_X;
    r["scr_Y"] = GV::scr_Y;
    r["grY"] = GV::grY;
    r["isPlay"] = GV::isPlay;
    if (GV::LM) {
        r["level"] = {{"t", GV::LM->_t},           {"isMission", GV::LM->_isMission},
                      {"isTime", GV::LM->_isTime}, {"isMove", GV::LM->_isMove},
                      {"row", GV::LM->row},        {"loaded", GV::LM->loaded},
                      {"error", GV::LM->lastError}};
    }
    const std::string overlay = GV::SM ? GV::SM->overlayName() : "";
    // The result is read off the open overlay, so once that closes the outcome is none again.
    r["outcome"] = overlay == "Complete" ? "complete" : overlay == "Fail" ? "fail" : "none";
    r["screen"] = nameOrNull(GV::SM ? GV::SM->screenName() : "");
    r["overlay"] = nameOrNull(overlay);
    r["heroes"] = GV::game ? units(GV::game->heroes) : nlohmann::json::array();
    r["enemies"] = GV::game ? units(GV::game->enemies) : nlohmann::json::array();
    r["settings"] = GV::settings;
    nlohmann::json names = nlohmann::json::array();
    if (GV::SM)
        for (const auto& [name, b] : GV::SM->pressableButtons()) names.push_back(name);
    r["buttons"] = names;
    r["progress"] = {{"levels", GV::levels},   {"scr_arr", GV::scr_arr},
                     {"scr", GV::scr},         {"settings", GV::settings},
                     {"achArr", GV::achArr},   {"infoArr", GV::infoArr},
                     {"episode", GV::episode}};
    r["services"] = DesktopServices::report();
    if (GV::gpuDisplay) {
        // What the last drawn frame wrote: every pixel of the clear, the fill and the art.
        const eng::RenderStats s = GV::gpuDisplay->lastStats();
        r["filled_pixels"] = s.filledPixels;
        r["screen_pixels"] = s.outputPixels;
        r["clear_skipped"] = s.clearSkipped;
    }
    return r;
}

// Tries every output that was asked for even after one failed, adding a line to error for each
// failure.
bool DevSession::finish(std::string& error) {
    bool ok = true;
    if (shotFailed_) {
        error += "some screenshots could not be written to " + sw_.screenshotDir + "\n";
        ok = false;
    }
    if (!sw_.screenshot.empty()) {
        display_->render();
        if (!display_->saveScreenshot(sw_.screenshot)) {
            error += "the screenshot could not be written to " + sw_.screenshot + "\n";
            ok = false;
        }
    }
    if (!sw_.report.empty()) {
        // No pixels in the figures means nothing was drawn yet, as may happen in a run without
        // screenshots.
        if (display_->lastStats().outputPixels == 0) display_->render();  // for its fill figures
        std::ofstream out(sw_.report, std::ios::binary | std::ios::trunc);
        nlohmann::json r = report(frame_);
        r["presses"] = presses_;
    r["frames"] = frame_;
    r["frames_drawn"] = framesDrawn_;
    r["last_drawn_frame"] = lastDrawnFrame_;
        out << r.dump(2) << "\n";
        // Also catches a file that could not be opened, since writing to such a stream does
        // nothing.
        if (!out) {
            error += "the report could not be written to " + sw_.report + "\n";
            ok = false;
        }
    }
    return ok;
}
