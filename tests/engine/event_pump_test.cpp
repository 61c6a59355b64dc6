/*
 * Hand-built SDL events go into an EventPump, and the tests check what comes out: touches on a
 * stage quad, lifecycle calls on the Runtime, the Back, key and device-reset callbacks, and the
 * quit flag. Input tests pass single events straight to handle(). Lifecycle, reset and quit tests
 * use SDL_PushEvent() and then pump(), so that the event filter and the queue take part. The
 * quad's listener copies its touches into `seen`, which the touch tests read once the events have
 * been handled.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/render/Display.h"
#include "engine/runtime/EventPump.h"
#include "engine/runtime/Runtime.h"

using namespace eng;

namespace {

struct Seen {
    TouchPhase phase;
    int id;
    double x, y;
};

// A 100x100 stage shown at 2x in a 200x200 output, covered by one touchable quad.
class EventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        // The quad is as large as the stage, so a touch anywhere on the stage finds it and reaches
        // the listener below.
        pad = std::make_shared<Quad>(100, 100);
        display.stage().addChild(pad);
        pad->addEventListener(Event::TOUCH, [this](Event& e) {
            for (const Touch& t : static_cast<TouchEvent&>(e).touches) {
                // Phase, id and position are copied out, so the checks don't depend on the event
                // after its dispatch has ended.
                seen.push_back({t.phase, t.id, t.globalX, t.globalY});
            }
        });
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Coordinates are output pixels, twice the design pixels the listener sees. `which` names the
    // mouse; SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a touch.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: 0.5 across the 200-pixel
    // output is pixel 100, which is 50 in design pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Searches from the newest entry back and returns null if the phase never came. The pointer
    // leads into `seen`, so the next recorded touch may invalidate it.
    const Seen* last(TouchPhase p) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->phase == p) return &*it;
        return nullptr;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Members are built in this order and destroyed in reverse: the pump takes the display and the
    // runtime, so both must come before it and outlive it.
    Runtime runtime{clock};
    HeadlessDisplay display{200, 200, 100, 100};
    EventPump pump{display, &runtime};
    std::shared_ptr<Quad> pad;
    std::vector<Seen> seen;
};

TEST_F(EventPumpTest, MouseIsTouchZeroInDesignPixels) {
    // No button is down yet, so the motion is a hover: output (20, 40) halves to (10, 20).
    pump.handle(mouseMove(20, 40));
    ASSERT_NE(last(TouchPhase::Hover), nullptr);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Hover)->x, 10);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Hover)->y, 20);

    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    // With the button held the same kind of event is a Moved, at 120 / 2 = 60.
    pump.handle(mouseMove(120, 60));
    // The release lies away from the last motion, which shows that Ended takes its own position,
    // (70, 40), and not the one before it.
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 140, 80));
    ASSERT_NE(last(TouchPhase::Began), nullptr);
    ASSERT_NE(last(TouchPhase::Moved), nullptr);
    ASSERT_NE(last(TouchPhase::Ended), nullptr);
    EXPECT_EQ(last(TouchPhase::Began)->id, 0);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Began)->x, 50);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Moved)->x, 60);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Ended)->x, 70);
    EXPECT_DOUBLE_EQ(last(TouchPhase::Ended)->y, 40);
}

TEST_F(EventPumpTest, TouchCopiesOfTheMouseAreIgnored) {
    // SDL can report a finger a second time as a mouse. Taking both would turn one press into two
    // touches.
    pump.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID));
    pump.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 60, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventPumpTest, FingersAreTouchesInDesignPixels) {
    pump.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    pump.handle(finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f));
    pump.handle(finger(SDL_FINGERUP, 77, 0.75f, 0.5f));
    pump.handle(finger(SDL_FINGERUP, 99, 0.1f, 0.1f));  // never went down: ignored
    // Down, motion and up of finger 77 give one entry each; finger 99 adds none.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    // Id 0 belongs to the mouse, so a finger must get a higher one to be told apart from it.
    EXPECT_GT(seen[0].id, 0);
    // Finger positions arrive as floats, hence a tolerance where the mouse test compares exactly.
    EXPECT_NEAR(seen[0].x, 50, 1e-4);
    EXPECT_NEAR(seen[0].y, 25, 1e-4);
    EXPECT_NEAR(seen[1].x, 75, 1e-4);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_NEAR(seen[2].y, 50, 1e-4);
}

// The background and foreground events reach the event filter wherever SDL sends them (on
// Android inside its event pump; a platform may send them from another thread, as here): the
// handlers must run on the game thread, in pump(), never in the filter.
TEST_F(EventPumpTest, LifecycleCaughtOnAnotherThreadRunsInTheNextPump) {
    std::vector<std::pair<std::string, std::thread::id>> ran;
    runtime.onDeactivate([&] { ran.emplace_back("off", std::this_thread::get_id()); });
    runtime.onActivate([&] { ran.emplace_back("on", std::this_thread::get_id()); });
    std::thread sdl([] {
        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        // SDL_PushEvent() calls the event filter on the pushing thread, so the filter runs here
        // and not on the test's thread.
        SDL_PushEvent(&e);
        e.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&e);
    });
    // Joining first means both events have passed the filter, and `ran` can be read without a
    // race.
    sdl.join();
    EXPECT_TRUE(ran.empty()) << "nothing of the game runs inside the filter";
    // Catching the events changes no state: the runtime counts as active until pump() applies the
    // first transition.
    EXPECT_TRUE(runtime.active());
    EXPECT_TRUE(pump.lifecyclePending());

    EXPECT_TRUE(pump.pump());
    // Both transitions, in order: a short trip to the background still pauses the mission.
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, "off");
    EXPECT_EQ(ran[1].first, "on");
    for (const auto& r : ran) EXPECT_EQ(r.second, std::this_thread::get_id());
    EXPECT_FALSE(pump.lifecyclePending());

    // The filter kept them out of the queue: the next pump runs nothing again.
    EXPECT_TRUE(pump.pump());
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(EventPumpTest, BackgroundStaysUntilTheForegroundComes) {
    int off = 0, on = 0;
    runtime.onDeactivate([&] { ++off; });
    runtime.onActivate([&] { ++on; });
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);  // the platform may say it twice
    pump.pump();
    // Two background events make one deactivation, since the runtime is already inactive at the
    // second.
    EXPECT_EQ(off, 1);
    EXPECT_FALSE(runtime.active());
    // A pump without news must not wake the runtime; only the foreground event does.
    pump.pump();
    EXPECT_EQ(on, 0);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    pump.pump();
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(runtime.active());
}

TEST_F(EventPumpTest, BackResetAndQuit) {
    int back = 0, reset = 0;
    pump.onBack = [&] { ++back; };
    pump.onDeviceReset = [&] { ++reset; };
    Log::setQuiet(true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    pump.handle(e);
    e.key.repeat = 1;  // held down: still one press
    pump.handle(e);
    // SDL_Event is a union, so the key fields are wiped before it carries another type.
    e = SDL_Event{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    EXPECT_TRUE(pump.pump());
    EXPECT_EQ(back, 1);
    EXPECT_EQ(reset, 1);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // pump() returns true while the program should go on and false once SDL_QUIT was taken;
    // quitRequested() tells the same afterwards.
    EXPECT_FALSE(pump.pump());
    EXPECT_TRUE(pump.quitRequested());
    Log::setQuiet(false);
}

TEST_F(EventPumpTest, KeysOtherThanBackReachTheKeyHandlerOncePerPress) {
    int back = 0;
    std::vector<std::pair<SDL_Keycode, Uint16>> keys;
    pump.onBack = [&] { ++back; };
    pump.onKey = [&](SDL_Keycode k, Uint16 mod) { keys.emplace_back(k, mod); };
    auto down = [&](SDL_Keycode k, Uint16 mod, bool repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        // The scancode is derived from the keycode, so both fields name the same key, as in a real
        // key event.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        pump.handle(e);
    };
    down(SDLK_1, 0, false);
    down(SDLK_1, 0, true);  // auto-repeat of a held key
    down(SDLK_RETURN, KMOD_LALT, false);
    down(SDLK_ESCAPE, 0, false);  // Back, not a key of its own
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_SPACE;
    pump.handle(up);
    // Only the first 1 and Alt+Return count: the repeat, Escape and the release of Space add
    // nothing.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].first, SDLK_1);
    EXPECT_EQ(keys[1].first, SDLK_RETURN);
    EXPECT_EQ(keys[1].second, KMOD_LALT);
    EXPECT_EQ(back, 1);
}

}  // namespace
