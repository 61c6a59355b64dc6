/*
 * Runs a self-contained demonstration of the engine, in a window or headless. The switches are
 * parsed first, then SDL and a display are started, an atlas is written to a temporary folder and
 * loaded together with a font, and the stage is filled with pictures, text, a button and tweens.
 * From there the juggler and the stage are advanced in fixed steps and the frames are drawn.
 * Callbacks refer to the scene and its juggler without owning them, so the stage is emptied before
 * the scene, the assets, the display and finally SDL go away.
 */
#include "DemoScene.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/TestAtlas.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "engine/runtime/EventPump.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"

using namespace eng;

namespace {

struct Options {
    bool headless = false;
    int frames = 30;
    std::string screenshot;
};

// Fills o from the arguments and gives false, after a line on stderr, for one it does not know. A
// value switch standing last, such as a bare --frames, has no value and ends in that same branch.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--demo-scene") continue;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::atoi(argv[++i]);
            // atoi gives 0 for text that is no number, so "--frames abc" is refused here together
            // with 0 and negative counts.
            if (o.frames < 1) {
                std::fprintf(stderr, "strikecolumn: --frames takes a number from 1 up\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "strikecolumn: --demo-scene does not take \"%s\"\n", a.c_str());
            return false;
        }
    }
    // A screenshot run needs no window: it draws headless and exits.
    if (!o.screenshot.empty()) o.headless = true;
    return true;
}

// Everything the scene shows; the stage keeps the display objects, this keeps the clocks.
struct Scene {
    std::shared_ptr<Juggler> juggler = std::make_shared<Juggler>();
    std::shared_ptr<TextField> counter;
    int presses = 0;
    std::shared_ptr<std::function<void(double)>> blink;  // restarts itself; held here
};

std::shared_ptr<Image> image(AssetManager& a, const std::string& name, double x, double y) {
    auto i = std::make_shared<Image>(a.getTexture(name));
    i->x = x;
    i->y = y;
    return i;
}

// The field is 1.6 times as high as its letters, so size 20 gives a height of 32. Labels take no
// touches, so they cannot catch a press meant for something under them.
std::shared_ptr<TextField> label(Stage& stage, double x, double y, double w, const std::string& t,
                                 double size, std::uint32_t color, HAlign align = HAlign::Left) {
    auto f = std::make_shared<TextField>(w, size * 1.6, t, "FONT", size, color);
    f->x = x;
    f->y = y;
    f->setHAlign(align);
    f->touchable = false;
    stage.addChild(f);
    return f;
}

// Moves the target between two points for ever.
void shuttle(const std::shared_ptr<Juggler>& j, const std::shared_ptr<DisplayObject>& target,
             double x0, double x1, double seconds) {
    // The callback holds weak pointers, so it keeps neither the juggler nor the target alive, and
    // the shuttling ends by itself once either is gone.
    std::weak_ptr<Juggler> wj = j;
    std::weak_ptr<DisplayObject> wt = target;
    // Starts from where the target stands; x0 is used as the goal of the way back. The disc placed
    // at 260 goes to 700, then the call with swapped ends takes it back to 260, and so on.
    j->tween(target, seconds, Transition::EaseInOutSine)
        .animate(Prop::X, x1)
        .onComplete([wj, wt, x0, x1, seconds] {
            auto jj = wj.lock();
            auto tt = wt.lock();
            if (jj && tt) shuttle(jj, tt, x1, x0, seconds);
        });
}

void build(Stage& stage, AssetManager& a, Scene& s) {
    stage.color = 0x23301f;
    auto band = std::make_shared<Quad>(stage.stageWidth, 60, 0x3b4d33);
    stage.addChild(band);
    label(stage, 20, 8, 720, "Strike Column — engine demo", 26, 0xffe9a0);

    // Plain pictures from the atlas.
    label(stage, 20, 72, 200, "Images", 14, 0xffffff);
    stage.addChild(image(a, "red", 20, 100));
    stage.addChild(image(a, "green", 60, 100));
    stage.addChild(image(a, "blue", 100, 100));
    stage.addChild(image(a, "disc", 160, 116));  // pivot at its centre

    // One arrow: as drawn, turned, mirrored, faded, tinted.
    label(stage, 240, 72, 400, "Turned, mirrored, faded, tinted", 14, 0xffffff);
    const double ay = 128;
    auto plain = image(a, "arrow", 280, ay);
    auto turned = image(a, "arrow", 370, ay);
    turned->rotation = 0.785398;  // 45 degrees
    auto mirrored = image(a, "arrow", 460, ay);
    mirrored->scaleX = -1;
    auto faded = image(a, "arrow", 550, ay);
    faded->alpha = 0.35;
    auto tinted = image(a, "arrow", 640, ay);
    tinted->color = 0xff6060;
    for (auto& i : {plain, turned, mirrored, faded, tinted}) stage.addChild(i);

    // A frame animation on the shared clock, and a larger copy.
    label(stage, 20, 160, 300, "Frame animation", 14, 0xffffff);
    auto walk = std::make_shared<MovieClip>(a.getTextures("walk"), 12);
    walk->x = 20;
    walk->y = 190;
    stage.addChild(walk);
    s.juggler->add(walk);
    auto big = std::make_shared<MovieClip>(a.getTextures("walk"), 6);
    big->x = 90;
    big->y = 182;
    big->scaleX = big->scaleY = 2;
    stage.addChild(big);
    s.juggler->add(big);

    // Text in both languages.
    label(stage, 240, 160, 500, "Text", 14, 0xffffff);
    label(stage, 240, 184, 500, "Mission complete! Score: 12 450", 20, 0xffffff);
    label(stage, 240, 218, 500, "Миссия выполнена! Счёт: 12 450", 20, 0x9fe870);
    label(stage, 240, 252, 500, "Ёлка, щит, жук, эхо, юла, я — ЪЫЬ", 16, 0xa0c8ff);

    // A button that counts its presses.
    label(stage, 20, 300, 200, "Button", 14, 0xffffff);
    auto button =
        std::make_shared<Button>(a.getTexture("btn_up"), "Press", a.getTexture("btn_down"));
    button->x = 20;
    button->y = 326;
    button->useHandCursor = true;
    stage.addChild(button);
    s.counter = label(stage, 150, 334, 260, "Pressed 0 times", 16, 0xffffff);
    // The listener keeps a bare pointer, so the scene must outlive the button's presses;
    // runDemoScene empties the stage while the scene still exists.
    Scene* scene = &s;
    button->addEventListener(Event::TRIGGERED, [scene](Event&) {
        ++scene->presses;
        scene->counter->setText("Pressed " + std::to_string(scene->presses) +
                                (scene->presses == 1 ? " time" : " times"));
    });

    // Tweens: a disc shuttling, a box fading in and out.
    label(stage, 240, 300, 300, "Tweens", 14, 0xffffff);
    auto runner = image(a, "disc", 260, 350);
    stage.addChild(runner);
    shuttle(s.juggler, runner, 260, 700, 1.6);
    auto blinker = image(a, "blue", 300, 390);
    stage.addChild(blinker);
    std::weak_ptr<Juggler> wj = s.juggler;
    std::weak_ptr<Image> wb = blinker;
    // The function object is made empty first, because the lambda assigned to it needs a weak
    // pointer to that same object. A shared pointer there would make the function own itself and
    // never be freed.
    s.blink = std::make_shared<std::function<void(double)>>();
    std::weak_ptr<std::function<void(double)>> wf = s.blink;
    *s.blink = [wj, wb, wf](double to) {
        auto j = wj.lock();
        auto b = wb.lock();
        if (!j || !b) return;
        // Each fade takes 0.8 seconds and then asks for the opposite one: after fading to 0.1,
        // which is not above 0.5, the next goal is 1.0, and after 1.0 it is 0.1 again.
        j->tween(b, 0.8, Transition::Linear).fadeTo(to).onComplete([wf, to] {
            if (auto f = wf.lock()) (*f)(to > 0.5 ? 0.1 : 1.0);
        });
    };
    (*s.blink)(0.1);

    label(stage, 20, 460, 720, "Missing pictures show as checks:", 12, 0xc0c0c0);
    stage.addChild(image(a, "no_such_picture", 250, 452));
}

// The content the scene draws from: made now into a temporary folder.
bool loadContent(AssetManager& assets, std::string& folder) {
    std::error_code ec;
    // Set before anything can fail, so the caller can remove the folder even when false is
    // returned. Ticks and a random number make a clash between runs unlikely.
    folder = (std::filesystem::temp_directory_path(ec) /
              ("sc-demo-" + std::to_string(SDL_GetTicks64()) + "-" + std::to_string(std::rand())))
                 .string();
    std::filesystem::create_directories(folder, ec);
    if (ec || !TestAtlas::writeAtlas(folder, "demo", TestAtlas::demoSprites())) return false;
    if (!assets.loadAtlas("", folder + "/demo.xml")) return false;
    const std::string gameFont = Runtime::basePath() + "assets/font/font.fnt";
    if (std::filesystem::exists(gameFont, ec)) {
        // A font file that is there but does not load falls through to the box glyphs as well.
        // Both are registered as FONT, the name label() asks for, so the scene is built the same
        // way.
        if (assets.loadFont("FONT", gameFont)) return true;
    }
    Log::write("Demo: the game's font is not there, using box glyphs");
    return TestAtlas::writeFont(folder, "boxes") && assets.loadFont("FONT", folder + "/boxes.fnt");
}

}  // namespace

// Returns 0 on success, 1 when the headless screenshot could not be saved, and 2 for bad arguments
// or when SDL, the window or the content could not be set up.
int runDemoScene(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    if (o.headless) {
        // The driver hints have to be set before SDL_Init, which picks the drivers.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "strikecolumn: SDL could not start: %s\n", SDL_GetError());
        return 2;
    }
    int rc = 0;
    {
        // Lives in this inner block so that at the normal end it is destroyed before SDL_Quit.
        std::unique_ptr<Display> display;
        if (o.headless) {
            display = std::make_unique<HeadlessDisplay>(760, 500, 760, 500);
        } else {
            auto w =
                std::make_unique<WindowDisplay>("Strike Column: engine demo", 1140, 750, 760, 500);
            if (!w->ok()) {
                std::fprintf(stderr, "strikecolumn: no window: %s\n", SDL_GetError());
                SDL_Quit();
                return 2;
            }
            display = std::move(w);
        }
        std::string folder;
        {
            // Declared inside the display's scope because textures belong to its renderer and must
            // go first; the block also ends before the temporary folder is removed.
            AssetManager assets(display->renderer(), "");
            Scene scene;
            if (!loadContent(assets, folder)) {
                std::fprintf(stderr, "strikecolumn: the demo content could not be made\n");
                rc = 2;
            } else {
                build(display->stage(), assets, scene);
                auto step = [&](double dt) {
                    scene.juggler->advanceTime(dt);
                    display->stage().advanceTime(dt);
                };
                if (o.headless) {
                    // One fixed step for each picture, whatever the real time, so the same frame
                    // count reaches the same moment of the animations: 30 frames are 30 steps.
                    for (int i = 0; i < o.frames; ++i) {
                        step(GameLoop::kStepSeconds);
                        display->render();
                    }
                } else {
                    Runtime runtime(std::make_shared<ManualClock>());
                    EventPump pump(*display, &runtime);
                    pump.onDeviceReset = [&] { assets.recreateTextures(display->renderer()); };
                    bool quitOnBack = false;
                    pump.onBack = [&] { quitOnBack = true; };
                    GameLoop loop;
                    Uint64 last = SDL_GetPerformanceCounter();
                    const double freq = double(SDL_GetPerformanceFrequency());
                    int frame = 0;
                    while (pump.pump() && !quitOnBack) {
                        const Uint64 now = SDL_GetPerformanceCounter();
                        // Real time is turned into whole fixed steps, so drawing speed does not
                        // change the pace of the animations; one picture is drawn after however
                        // many steps came out.
                        const int steps = loop.stepsFor((now - last) / freq);
                        last = now;
                        for (int i = 0; i < steps; ++i) step(GameLoop::kStepSeconds);
                        display->render();
                        if (++frame == o.frames && !o.screenshot.empty()) {
                            display->saveScreenshot(o.screenshot);
                        }
                    }
                }
                if (o.headless && !o.screenshot.empty() && !display->saveScreenshot(o.screenshot)) {
                    rc = 1;
                }
                display->stage().removeChildren(true);
            }
        }
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    SDL_Quit();
    return rc;
}
