#include "core/Main.h"

#include "audio/MySound.h"
#include "core/EmbeddedAssets.h"
#include "core/EmbeddedLevels.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/StartupArt.h"
#include "editor/ScrRedactor.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ContentSet.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/GameServicesClient.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/CampaignScreens.h"
#include "screens/ScrRestore.h"
#include "screens/ScreenManager.h"
#include "services/MyAnalytics.h"
#include "services/MyServices.h"

Main::Widening Main::widen(int screenWidth, int screenHeight) {
    Widening w;
    if (screenWidth <= 0 || screenHeight <= 0) {
        eng::Log::write("Main: screen " + std::to_string(screenWidth) + "x" +
                        std::to_string(screenHeight) + " is not usable; laying out for 760x500");
        return w;
    }
    const double a = static_cast<double>(screenWidth) / screenHeight;
    const double b = 760.0 / 500.0;
    // Both widenings are cut to whole design pixels (960x540 gives 128, not 128.9).
    if (a > b) w.dX = static_cast<int>(500.0 / screenHeight * screenWidth - 760);
    if (a < b) w.dY = static_cast<int>(760.0 / screenWidth * screenHeight - 500);
    w.scr_X = 760 + w.dX;
    w.scr_Y = 500 + w.dY;
    w.cent_X = w.scr_X / 2;
    w.cent_Y = w.scr_Y / 2;
    return w;
}

namespace {
// A window can take any shape, a device's screen cannot: past the shapes of the screens the game
// is laid out for (a 5:4 monitor, the widest phones and monitors), the window shows the nearest
// of them in bars rather than a layout many screens wide or tall.
constexpr double kWidestWindow = 2.4;    // 1200x500
constexpr double kTallestWindow = 1.25;  // 760x608
// Between two files of the other picture set (about three frames).
constexpr std::int64_t kSetFileEveryMs = 50;
}  // namespace

void Main::densityScreen(int* w, int* h) const {
    *w = p_.runtime->screenWidth;
    *h = p_.runtime->screenHeight;
    if (!p_.runtime->isDesktop) return;
    // The window's drawable; a window not drawable yet (no renderer) is taken as the design area.
    p_.display->outputSize(w, h);
    if (*w <= 0 || *h <= 0) {
        *w = 760;
        *h = 500;
    }
}

void Main::fittedScreen(int* w, int* h) const {
    densityScreen(w, h);
    if (!p_.runtime->isDesktop) return;
    const double a = static_cast<double>(*w) / *h;
    if (a > kWidestWindow) *w = static_cast<int>(*h * kWidestWindow);
    if (a < kTallestWindow) *h = static_cast<int>(*w / kTallestWindow);
}

void Main::placeStartupLayer() {
    startup_->scaleX = static_cast<double>(GV::scr_X) / screenWidth;
    startup_->scaleY = static_cast<double>(GV::scr_Y) / screenHeight;
}

void Main::designApplied() {
    int w = 0, h = 0;
    fittedScreen(&w, &h);
    if (w > 0 && h > 0) {
        screenWidth = w;
        screenHeight = h;
    }
    if (startup_) placeStartupLayer();
    if (_blackScreen) _blackScreen->setSize(screenWidth, screenHeight);
}

void Main::watchScreen() {
    int ow = 0, oh = 0;
    p_.display->outputSize(&ow, &oh);
    if (ow <= 0 || oh <= 0) return;  // minimised, or no drawable: nothing to fit
    if (GV::assets) {
        // Against the stage as it is drawn now: a mission that keeps its old area keeps its fit.
        int dw = 0, dh = 0;
        densityScreen(&dw, &dh);
        const eng::Stage& st = p_.display->stage();
        const bool was = GV::assets->switchingContentSet();
        GV::assets->wantContentSet(eng::ContentSet::choose(dw, dh, st.stageWidth, st.stageHeight));
        // A file every few frames: the worker decodes the next one meanwhile, so a step seldom
        // waits for it, and frames go on being drawn while the other set comes in.
        const std::int64_t now = p_.runtime->getTimer();
        if (GV::assets->switchingContentSet() && !was) nextSetFile_ = now + kSetFileEveryMs;
        if (GV::assets->switchingContentSet() && now >= nextSetFile_) {
            GV::assets->continueContentSet();
            nextSetFile_ = now + kSetFileEveryMs;
        }
    }
    int sw = 0, sh = 0;
    fittedScreen(&sw, &sh);
    if (sw == seenW_ && sh == seenH_) return;
    seenW_ = sw;
    seenH_ = sh;
    if (GV::SM) GV::SM->setPendingDesign(widen(sw, sh));
}

Main::Main(Platform platform) : p_(std::move(platform)) {
    if (p_.levelsDir.empty()) p_.levelsDir = p_.assetsDir + "levels";
}

Main::~Main() {
    if (p_.runtime) {
        p_.runtime->clearTimeout(startTimer_);
        p_.runtime->clearTimeout(servicesTimer_);
        if (activateHandler_) p_.runtime->removeLifecycleHandler(activateHandler_);
        if (deactivateHandler_) p_.runtime->removeLifecycleHandler(deactivateHandler_);
    }
    if (startup_) startup_->removeFromParent(true);
    if (game_) game_->removeFromParent(false);
    if (GV::main == this) GV::main = nullptr;
}

void Main::start() {
    if (phase_ != Phase::Created) return;
    phase_ = Phase::Started;
    auto& rt = *p_.runtime;
    GV::main = this;
    GV::runtime = &rt;
    if (!GV::tweens) GV::tweens = std::make_shared<eng::Juggler>();
    GV::setup();
    GV::looseLevelDir = p_.looseLevelsDir;
    CampaignScreens::registerAll();
    GV::save->init_saves();
    ScrRestore::enroll();
    ScrRedactor::registerScreen();

    fittedScreen(&screenWidth, &screenHeight);
    seenW_ = screenWidth;
    seenH_ = screenHeight;
    GV::useDesign(widen(screenWidth, screenHeight));
    if (screenWidth <= 0 || screenHeight <= 0) {
        screenWidth = 760;
        screenHeight = 500;
    }

    // The start-up display works in device pixels; its layer maps them onto the design area.
    p_.display->setStageSize(GV::scr_X, GV::scr_Y);
    startup_ = std::make_shared<eng::Sprite>();
    placeStartupLayer();
    p_.display->stage().addChild(startup_);

    const double scale = screenWidth / 760.0;
    logo = StartupArt::makeLogo();
    logo->scaleX = logo->scaleY = scale;
    logo->x = screenWidth / 2.0 - logo->width() / 2;
    logo->y = screenHeight / 2.0 - logo->height() / 2;
    startup_->addChild(logo);
    loading = StartupArt::makeLoading();
    loading->scaleX = loading->scaleY = scale;
    loading->x = screenWidth / 2.0 - loading->width() / 2;
    loading->y = screenHeight - 100.0;
    startup_->addChild(loading);

    _blackScreen = std::make_shared<eng::Quad>(screenWidth, screenHeight, 0x000000);
    _blackScreen->touchable = false;

    startTimer_ = rt.setTimeout(50, [this] { displayStart(); });
}

void Main::displayStart() {
    phase_ = Phase::DisplayUp;
    p_.display->setStageSize(GV::scr_X, GV::scr_Y);
    game_ = std::make_shared<Game>();
    // The game draws nothing until it has started; the start-up display stays above it.
    game_->visible = false;
    p_.display->stage().addChildAt(game_, 0);
    GV::gpuDisplay = p_.display.get();
    GV::animationClock = std::make_shared<eng::Juggler>();
    loadAssets();
}

void Main::loadAssets() {
    GV::assets = std::make_shared<eng::AssetManager>(p_.display->renderer(), p_.assetsDir);
    // The pictures of the screen's density: an emulated device's are those the device would
    // load, whatever the size of the window that shows it.
    int drawW = 0, drawH = 0;
    densityScreen(&drawW, &drawH);
    GV::assets->chooseContentSet(drawW, drawH, GV::scr_X, GV::scr_Y);
    // The loading clip moves on as each file is in, and the platform shows it at once.
    const double files = EmbeddedAssets::kCount + EmbeddedLevels::kCount;
    EmbeddedAssets::load(*GV::assets, [this, files](int done, int) {
        onProgress(done / files);
    });
    EmbeddedLevels::load(*GV::assets, p_.levelsDir, [this, files](int done, int total) {
        if (done < total) onProgress((EmbeddedAssets::kCount + done) / files);
    });
    onProgress(1.0);
}

void Main::onProgress(double ratio) {
    if (ratio < 1) {
        if (loading) StartupArt::stepLoading(*loading);
        if (p_.showFrame) p_.showFrame();
        return;
    }
    p_.runtime->collectMemory();
    initExtensions("init_services");
}

void Main::initExtensions(const std::string& step) {
    if (step == "init_services") {
        if (_services) return;  // the chain starts once
        phase_ = Phase::StartingServices;
        _ga = std::make_shared<MyAnalytics>(p_.analytics);
        _ga->init();
        if (!p_.servicesClient) p_.servicesClient = std::make_shared<eng::NotSupportedServices>();
        _services = std::make_shared<MyServices>(p_.servicesClient);
        // The services may never answer; the game must start anyway.
        servicesTimer_ = p_.runtime->setTimeout(p_.servicesTimeoutMs, [this] {
            servicesTimer_ = 0;
            if (_isGameInit) return;
            eng::Log::write(
                "Main: the game services did not report in time; starting without them");
            initExtensions("loded_services");
        });
        _services->init();
    } else if (step == "loded_services") {
        initGame();
    }
}

void Main::initGame() {
    if (_isGameInit) return;
    _isGameInit = true;
    phase_ = Phase::GameStarted;
    if (servicesTimer_) {
        p_.runtime->clearTimeout(servicesTimer_);
        servicesTimer_ = 0;
    }
    if (logo) logo->removeFromParent(true);
    if (loading) loading->removeFromParent(true);
    logo.reset();
    loading.reset();
    if (game_) {
        game_->init();
        game_->visible = true;
    }
    p_.display->rendering = true;
    if (!p_.runtime->isDesktop) {
        deactivateHandler_ = p_.runtime->onDeactivate([this] { onDeactivate(); });
        activateHandler_ = p_.runtime->onActivate([this] { onActivate(); });
    }
}

void Main::onDeactivate() {
    if (GV::tweens) GV::tweens->removeTweens(_blackScreen.get());
    if (_blackScreen->parent() != startup_.get()) startup_->addChild(_blackScreen);
    _blackScreen->alpha = 1;
    p_.runtime->setKeepAwake(false);
    if (GV::sound) GV::sound->setVolumeMUS(0);
    if (GV::TM) GV::TM->pause_game();
    p_.display->rendering = false;
    background_ = true;
}

void Main::onActivate() {
    if (GV::tweens) {
        GV::tweens->removeTweens(_blackScreen.get());
        _blackScreen->alpha = 1;
        auto cover = _blackScreen;
        GV::tweens->tween(cover, 0.2, eng::Transition::Linear)
            .delay(1.0)
            .fadeTo(0)
            .onComplete([cover] {
                if (cover->parent()) cover->removeFromParent(false);
            });
    }
    p_.runtime->setKeepAwake(true);
    if (GV::sound && GV::settings.size() > 1) GV::sound->setVolumeMUS(GV::settings[1] / 10.0);
    p_.display->rendering = true;
    background_ = false;
}

void Main::logicStep(double seconds) {
    if (background_) return;
    watchScreen();
    p_.runtime->runTimers();
    // The services' answers arrive here, between frames.
    if (p_.servicesClient) p_.servicesClient->pump(p_.runtime->getTimer());
    if (GV::tweens) GV::tweens->advanceTime(seconds);
    p_.display->stage().advanceTime(seconds);
    if (GV::sound) GV::sound->pump();
}
