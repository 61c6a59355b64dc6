// The browser's entry point. The page (app/web/index.html) loads the asset pack and this module;
// main() mounts the browser's storage over SDL's save folder and hands the frame loop to the
// browser (emscripten_set_main_loop). The game starts on the first frame after the stored save
// has been read back, and then runs exactly as on a phone: the design area widened to the
// window's aspect, taps through SDL's finger events, the tab going to the background pausing a
// mission, Back on Escape.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/EventPump.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServicesClient.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrRestore.h"
#include "screens/ScreenManager.h"

namespace {

struct WebGame {
    std::shared_ptr<eng::WindowDisplay> display;
    std::shared_ptr<eng::StepClock> clock;
    std::shared_ptr<eng::Runtime> runtime;
    std::unique_ptr<Main> game;
    std::unique_ptr<eng::EventPump> pump;
    eng::GameLoop loop;
    Uint64 last = 0;
    bool firstFrame = true;
    // How long each browser frame's work took (steps and drawing), for the measurements.
    std::vector<float> frameMs;
};
WebGame* gWeb = nullptr;

// The canvas's size in CSS pixels (the page stretches it over the window).
void cssSize(int* w, int* h) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    *w = std::max(1, static_cast<int>(std::lround(cw)));
    *h = std::max(1, static_cast<int>(std::lround(ch)));
}

// The drawable follows the canvas: CSS size times devicePixelRatio. SDL's window size stays the
// CSS size, so touches (given over the CSS box) map to the same design pixels as the picture.
// In portrait (under the page's notice to turn the phone) both keep landscape order, so that
// the layout and the picture set chosen at the start are those of the phone turned.
void followCanvas(SDL_Window* window) {
    int w = 0, h = 0;
    cssSize(&w, &h);
    if (h > w) std::swap(w, h);
    int sw = 0, sh = 0;
    SDL_GetWindowSize(window, &sw, &sh);
    const double ratio = emscripten_get_device_pixel_ratio();
    int pw = 0, ph = 0;
    emscripten_get_canvas_element_size("#canvas", &pw, &ph);
    const int want_w = static_cast<int>(w * ratio), want_h = static_cast<int>(h * ratio);
    if (sw == w && sh == h && pw == want_w && ph == want_h) return;
    SDL_SetWindowSize(window, w, h);
    emscripten_set_canvas_element_size("#canvas", want_w, want_h);
    // The page's style sizes the canvas over the window, not SDL's.
    MAIN_THREAD_EM_ASM({ Module.canvas.style.width = ""; Module.canvas.style.height = ""; });
}

// A link opens in a new tab, without a way back to this page; only web addresses.
bool openInNewTab(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        eng::Log::write("Runtime: not a web address, not opened: " + url);
        return false;
    }
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); },
                       url.c_str());
    return true;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!gWeb || !gWeb->game || !gWeb->game->_isGameInit) return EM_FALSE;
    // As on a phone: hidden pauses a running mission and stops drawing; shown comes back
    // under the black cover.
    if (e->hidden)
        gWeb->runtime->notifyDeactivate();
    else
        gWeb->runtime->notifyActivate();
    gWeb->last = SDL_GetPerformanceCounter();  // the time away is not played
    return EM_FALSE;
}

void startGame() {
    auto& g = *gWeb;
    // Landscape order: a page opened in portrait is laid out for the phone turned, which the
    // page asks for; the game itself is only ever laid out once.
    int w = 0, h = 0;
    cssSize(&w, &h);
    if (h > w) std::swap(w, h);
    g.display = std::make_shared<eng::WindowDisplay>("Strike Column", w, h, 760, 500);
    if (!g.display->ok()) {
        MAIN_THREAD_EM_ASM({ if (Module.scFatal) Module.scFatal("no drawing surface"); });
        emscripten_cancel_main_loop();
        return;
    }
    followCanvas(g.display->window());
    g.clock = std::make_shared<eng::StepClock>();
    g.runtime = std::make_shared<eng::Runtime>(g.clock);
    g.runtime->isDesktop = false;
    g.runtime->urlOpener = openInNewTab;
    // The layout's screen: the drawable in landscape order.
    int ow = 0, oh = 0;
    g.display->outputSize(&ow, &oh);
    if (oh > ow) std::swap(ow, oh);
    g.runtime->screenWidth = ow;
    g.runtime->screenHeight = oh;
    // A page cannot close itself: Back on the title does nothing.
    g.runtime->leave = [] {};

    MySound::configure(std::make_shared<eng::MixerAudio>(), "/assets/sound");
    MySaveGame::configure("");
    Main::Platform p;
    p.runtime = g.runtime;
    p.display = g.display;
    p.assetsDir = "/assets/";
    p.servicesClient = std::make_shared<eng::NotSupportedServices>();
    p.analytics = std::make_shared<eng::NotSupportedAnalytics>();
    g.game = std::make_unique<Main>(p);
    g.game->start();
    g.pump = std::make_unique<eng::EventPump>(*g.display, g.runtime.get());
    g.pump->onBack = [] {
        if (GV::SM) GV::SM->back();
    };
    g.pump->onDeviceReset = [d = g.display] {
        if (GV::assets) GV::assets->recreateTextures(d->renderer());
    };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    g.last = SDL_GetPerformanceCounter();
}

// One browser frame: the logic steps due, then the picture.
void frame() {
    auto& g = *gWeb;
    if (!g.game) {
        // The stored save is read back from the browser's database first.
        if (!EM_ASM_INT({ return Module.scStoreReady ? 1 : 0; })) return;
        startGame();
        if (!g.game) return;
    }
    const Uint64 began = SDL_GetPerformanceCounter();
    followCanvas(g.display->window());
    g.pump->pump();
    // A turned phone or a resized window: the game lays its next screen out for the drawable
    // (in landscape order, as at the start) and takes the pictures of its density.
    int ow = 0, oh = 0;
    g.display->outputSize(&ow, &oh);
    if (oh > ow) std::swap(ow, oh);
    if (ow > 0 && oh > 0) {
        g.runtime->screenWidth = ow;
        g.runtime->screenHeight = oh;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const int steps = g.loop.stepsFor((now - g.last) / freq);
    g.last = now;
    for (int i = 0; i < steps; ++i) {
        g.clock->step();
        g.game->logicStep(eng::GameLoop::kStepSeconds);
    }
    // A still picture is not drawn again: the canvas keeps the last one.
    if (!g.display->rendering || !g.display->renderIfChanged()) return;
    if (g.frameMs.size() < 100000)
        g.frameMs.push_back(static_cast<float>((SDL_GetPerformanceCounter() - began) * 1000.0 / freq));
    if (g.firstFrame) {
        g.firstFrame = false;
        MAIN_THREAD_EM_ASM({ if (Module.scFirstFrame) Module.scFirstFrame(); });
    }
}

}  // namespace

// What the page and its test read: the shown screen and overlay, whether a fade runs, the
// progress, and the centre of every button that can be tapped, in CSS pixels of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sc_state() {
    static std::string text;
    nlohmann::json s;
    s["started"] = gWeb && gWeb->game && gWeb->game->_isGameInit;
    if (!s["started"].get<bool>() || !GV::SM) {
        text = s.dump();
        return text.c_str();
    }
    auto& d = *gWeb->display;
    s["screen"] = GV::SM->screenName();
    s["overlay"] = GV::SM->overlayName();
    s["fading"] = GV::SM->transitionRunning();
    s["isPlay"] = GV::isPlay;
    s["mon"] = GV::mon;
    s["scr_X"] = GV::scr_X;
    s["scr_Y"] = GV::scr_Y;
    s["levels"] = GV::levels;
    s["scr_arr"] = GV::scr_arr;
    s["settings"] = GV::settings;
    s["heroes"] = GV::game ? GV::game->heroes.objects.size() : 0;
    s["enemies"] = GV::game ? GV::game->enemies.objects.size() : 0;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    d.windowSize(&ww, &wh);
    d.outputSize(&ow, &oh);
    s["drawable"] = {ow, oh};
    s["window"] = {ww, wh};
    const eng::Matrix m = d.stageToOutput();
    nlohmann::json buttons = nlohmann::json::object();
    for (const auto& [name, b] : GV::SM->pressableButtons()) {
        const eng::Rect r = b->getBounds(nullptr);
        const eng::Point p = m.transform({r.x + r.width / 2, r.y + r.height / 2});
        buttons[name] = {p.x * ww / std::max(ow, 1), p.y * wh / std::max(oh, 1)};
    }
    s["buttons"] = buttons;
    auto* restore = dynamic_cast<ScrRestore*>(GV::SM->screen2.get());
    if (restore && restore->_descriptionTxt) s["restoreText"] = restore->_descriptionTxt->text();
    text = s.dump();
    return text.c_str();
}

// The work of each browser frame since the last call, in milliseconds (the measurements).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sc_frame_times() {
    static std::string text;
    text = gWeb ? nlohmann::json(gWeb->frameMs).dump() : "[]";
    if (gWeb) gWeb->frameMs.clear();
    return text.c_str();
}

int main() {
    // Touches arrive as fingers only; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys are read on the page, so the browser keeps its own shortcuts elsewhere.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        eng::Log::write(std::string("SDL could not start: ") + SDL_GetError());
        MAIN_THREAD_EM_ASM({ if (Module.scFatal) Module.scFatal("the game could not start"); });
        return 1;
    }
    gWeb = new WebGame();
    // SDL's save folder lives in memory; the browser's database is mounted over it and read
    // back before the game starts (Module.scMountStore, in the page's script).
    MAIN_THREAD_EM_ASM({ Module.scMountStore(); });
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
