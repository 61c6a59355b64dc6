/*
 * Drives the game's start-up in a headless harness and checks its stages: managers and geometry
 * that exist at once, display and content that follow at 50 ms, and one game start once the
 * services report or a time limit passes. Later tests send the app to the background and back,
 * both directly and through SDL's event queue. Many expectations read the GV globals, so each test
 * builds its Harness before it looks at them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <thread>

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/EventPump.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrBase.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"
#include "support/Harness.h"
#include "support/ScriptedServices.h"

namespace {
// A title screen that counts how often it is made.
struct CountingTitle : ScrBase {
    // Static, so the count outlives each screen and even each test; TitleCounter sets it back to
    // zero.
    static inline int made = 0;
    CountingTitle() { ++made; }
};

// Declare this before the Harness: the counting factory must be registered when start-up opens the
// title, and reverse destruction order then removes it only after the Harness is gone.
struct TitleCounter {
    TitleCounter() {
        CountingTitle::made = 0;
        ScreenManager::registerScreen("Title", [] { return std::make_shared<CountingTitle>(); });
    }
    ~TitleCounter() { ScreenManager::unregisterScreen("Title"); }
};

TEST(Startup, StepsRunInOrderAndTheDisplayStartsAfter50ms) {
    Harness::Options o;
    // Without the automatic boot the constructor stops short of the timer, so the test can step
    // through the rest frame by frame.
    o.boot = false;
    Harness h(o);
    // Before the timer: the managers, the loaded or written record and the geometry.
    EXPECT_NE(GV::save, nullptr);
    EXPECT_NE(GV::sound, nullptr);
    EXPECT_NE(GV::SM, nullptr);
    EXPECT_NE(GV::LM, nullptr);
    EXPECT_EQ(GV::main, &h.main());
    EXPECT_TRUE(std::filesystem::exists(h.storeDir() + "/MySaveWEN03.json"));
    EXPECT_EQ(GV::scr_X, 760);
    EXPECT_EQ(GV::cent_Y, 250);
    EXPECT_EQ(h.main().phase(), Main::Phase::Started);
    EXPECT_EQ(GV::game, nullptr);
    ASSERT_NE(h.main().logo, nullptr);
    ASSERT_NE(h.main().loading, nullptr);

    // A step is one frame of about 16.7 ms: two make 33 ms, still short of the timer, and the
    // third reaches 50 ms.
    h.step(2);  // 33 ms
    EXPECT_EQ(GV::game, nullptr);
    h.step(1);  // 50 ms: display, content, services (not supported: they report at once)
    ASSERT_NE(GV::game, nullptr);
    EXPECT_NE(GV::animationClock, nullptr);
    ASSERT_NE(GV::assets, nullptr);
    EXPECT_NE(GV::assets->getObject("level_0"), nullptr);
    EXPECT_EQ(h.main().phase(), Main::Phase::GameStarted);
    EXPECT_TRUE(h.main()._isGameInit);
    EXPECT_NE(h.main()._services, nullptr);
    EXPECT_NE(h.main()._ga, nullptr);
    // The logo and the loading clip are gone; the top bar exists, hidden.
    EXPECT_EQ(h.main().logo, nullptr);
    EXPECT_EQ(h.main().loading, nullptr);
    ASSERT_NE(GV::TM, nullptr);
    EXPECT_FALSE(GV::TM->visible);
    EXPECT_EQ(GV::grY, 326);
}

TEST(Startup, LogoAndLoadingClipAreScaledAndPlacedInDevicePixels) {
    Harness::Options o;
    o.boot = false;
    o.desktop = false;
    // Twice the 760 by 500 design area on both axes, so the scale is 2 and the centre is at 760,
    // 500 in device pixels.
    o.screenW = 1520;
    o.screenH = 1000;
    Harness h(o);
    // These references hold only while start-up is kept from going on, because the game start
    // clears both pointers.
    auto& logo = *h.main().logo;
    auto& loading = *h.main().loading;
    EXPECT_DOUBLE_EQ(logo.scaleX, 2.0);
    EXPECT_NEAR(logo.x + logo.width() / 2, 760, 1e-9);
    EXPECT_NEAR(logo.y + logo.height() / 2, 500, 1e-9);
    EXPECT_NEAR(loading.x + loading.width() / 2, 760, 1e-9);
    EXPECT_DOUBLE_EQ(loading.y, 900);
    // The cover already exists but has no parent until the app goes to the background.
    EXPECT_FALSE(h.main()._blackScreen->touchable);
    EXPECT_EQ(h.main()._blackScreen->parent(), nullptr);
}

TEST(Startup, DeviceScreensWidenTheDesignAreaAndTheGroundLine) {
    struct Case {
        int w, h, scrX, scrY, grY;
    };
    // 1280x800 at a height of 500 is 800 wide, so the ground line stays at 326. 2048x1536 at a
    // width of 760 is 570 high, and the 70 extra units move the ground line from 326 to 396.
    for (const Case& c : {Case{1280, 800, 800, 500, 326}, Case{2048, 1536, 760, 570, 396}}) {
        Harness::Options o;
        o.desktop = false;
        o.screenW = c.w;
        o.screenH = c.h;
        Harness h(o);
        EXPECT_EQ(GV::scr_X, c.scrX);
        EXPECT_EQ(GV::scr_Y, c.scrY);
        EXPECT_EQ(GV::grY, c.grY);
    }
}

TEST(Startup, TheDesktopIgnoresTheScreenSize) {
    Harness::Options o;
    // On a device this 16:9 size would widen the design area to 888.
    o.screenW = 1920;
    o.screenH = 1080;
    Harness h(o);
    EXPECT_EQ(GV::scr_X, 760);
    EXPECT_EQ(GV::scr_Y, 500);
}

TEST(Startup, TwoServiceReportsStartTheGameOnce) {
    TitleCounter titles;
    auto services = std::make_shared<ScriptedServices>();
    services->initialiseAnswersCount = 2;
    Harness::Options o;
    o.services = services;
    Harness h(o);
    // A second start would replace the bar and add children to the game, so both are noted here
    // and compared after the extra reports.
    TopMenu* bar = GV::TM;
    const int children = h.game().numChildren();
    h.main().initExtensions("loded_services");  // a later sign-in
    h.main().initExtensions("something else");
    // Gives a delayed second start time to show itself before the count is read.
    h.stepSeconds(2);
    EXPECT_EQ(CountingTitle::made, 1);
    EXPECT_EQ(GV::TM, bar);
    EXPECT_EQ(h.game().numChildren(), children);
    EXPECT_EQ(GV::SM->screenName(), "Title");
}

TEST(Startup, ServicesThatNeverAnswerDoNotHoldTheGameBack) {
    auto services = std::make_shared<ScriptedServices>();
    services->initialiseAnswers = false;
    Harness::Options o;
    o.boot = false;
    o.services = services;
    Harness h(o);
    eng::LogCapture log;
    // Start-up still waits after 5 s and has gone on after 11 s, so the test places the limit
    // between the two without fixing its exact value.
    h.stepSeconds(5);
    EXPECT_FALSE(h.main()._isGameInit);
    EXPECT_NE(h.main().logo, nullptr);  // still on the start-up display
    h.stepSeconds(6);
    EXPECT_TRUE(h.main()._isGameInit);
    EXPECT_TRUE(log.contains("did not report"));
}

TEST(Startup, TheDesktopInstallsNoBackgroundHandling) {
    Harness h;
    h.runtime().notifyDeactivate();
    EXPECT_FALSE(h.main().inBackground());
    EXPECT_EQ(h.main()._blackScreen->parent(), nullptr);
    h.runtime().notifyActivate();
    EXPECT_TRUE(h.display().rendering);
    EXPECT_EQ(h.main()._blackScreen->parent(), nullptr);
}

TEST(Startup, BackgroundMutesAndStopsAndTheReturnFadesTheCoverOut) {
    Harness::Options o;
    o.desktop = false;
    o.screenW = 1280;
    o.screenH = 720;
    Harness h(o);
    h.startMission(0);
    h.step(30);
    GV::sound->playMusic("menu");
    h.runtime().notifyDeactivate();
    EXPECT_TRUE(h.main().inBackground());
    EXPECT_FALSE(h.runtime().keepAwake());
    EXPECT_DOUBLE_EQ(h.audio().musicVolume(), 0);
    EXPECT_FALSE(h.display().rendering);
    // Held in a local so the same cover can be followed from its attachment to its removal.
    auto cover = h.main()._blackScreen;
    EXPECT_EQ(cover->parent(), &h.main().startupDisplay());
    EXPECT_DOUBLE_EQ(cover->alpha, 1);
    // No frames run in the background.
    const int frozen = GV::real_time;
    h.stepSeconds(3);
    EXPECT_EQ(GV::real_time, frozen);

    h.runtime().notifyActivate();
    EXPECT_TRUE(h.runtime().keepAwake());
    EXPECT_DOUBLE_EQ(h.audio().musicVolume(), 0.6);
    EXPECT_TRUE(h.display().rendering);
    // The fade is sampled three times after the return: at 0.95 s the cover is still opaque, at
    // 1.1 s it is partly faded, and by 1.3 s it is off the display.
    h.stepSeconds(0.95);
    EXPECT_DOUBLE_EQ(cover->alpha, 1);
    h.stepSeconds(0.15);
    EXPECT_LT(cover->alpha, 1);
    EXPECT_GT(cover->alpha, 0);
    h.stepSeconds(0.2);
    EXPECT_EQ(cover->parent(), nullptr);
}

// On a device the background event arrives on SDL's thread inside the event filter; the
// display tree and the mission change only on the game thread, in the loop's next pump.
TEST(Startup, BackgroundFromSdlsThreadWaitsForTheGameLoop) {
    Harness::Options o;
    o.desktop = false;
    o.screenW = 1280;
    o.screenH = 720;
    Harness h(o);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    {
        // The inner block ends the pump's life before the event subsystem is shut down.
        eng::EventPump pump(h.display(), &h.runtime());
        h.startMission(0);
        ASSERT_TRUE(h.press("unit0"));
        h.step(30);
        // The mission must be running here, or finding it stopped later would prove nothing.
        ASSERT_TRUE(GV::isPlay);
        auto cover = h.main()._blackScreen;
        // SDL calls event filters on the thread that pushes the event, so this thread plays SDL's
        // part. Joining it first means the filter has finished, and the unchanged state below does
        // not depend on timing.
        std::thread sdl([] {
            SDL_Event e{};
            e.type = SDL_APP_WILLENTERBACKGROUND;
            SDL_PushEvent(&e);
        });
        sdl.join();
        EXPECT_EQ(cover->parent(), nullptr);
        EXPECT_TRUE(GV::isPlay);
        EXPECT_EQ(GV::SM->overlayName(), "");
        EXPECT_FALSE(h.main().inBackground());

        // A single pump carries out the whole change: cover, pause overlay and rendering stop.
        pump.pump();
        EXPECT_TRUE(h.main().inBackground());
        EXPECT_EQ(cover->parent(), &h.main().startupDisplay());
        EXPECT_FALSE(GV::isPlay);
        EXPECT_EQ(GV::SM->overlayName(), "Pause");
        EXPECT_FALSE(h.display().rendering);

        SDL_Event e{};
        e.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&e);
        pump.pump();
        EXPECT_FALSE(h.main().inBackground());
        EXPECT_TRUE(h.display().rendering);
        EXPECT_EQ(GV::SM->overlayName(), "Pause") << "the mission stays paused on its pause screen";
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(Startup, MissingContentIsLoggedAndSkipped) {
    const std::string empty = (std::filesystem::temp_directory_path() / "sc-no-assets/").string();
    std::filesystem::create_directories(empty);
    // Must exist before the Harness, whose constructor loads the content and logs what is missing.
    eng::LogCapture log;
    Harness::Options o;
    o.assetsDir = empty;
    Harness h(o);
    EXPECT_TRUE(h.main()._isGameInit);
    // The packed levels run from 0 to 19, so naming the last one shows that loading did not stop
    // at the first gap.
    EXPECT_TRUE(log.contains("level_19"));
    EXPECT_TRUE(log.contains("FONT"));
    std::filesystem::remove_all(empty);
}
}  // namespace
