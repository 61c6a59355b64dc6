/*
 * Builds and drops the managers behind the GV globals, holds the design area and names the loose
 * level files. setup() and teardown() pair around one flag: the screen and level managers are
 * owned here, with GV::SM and GV::LM pointing at them, while the store and the sound come from
 * their own classes. resetState() leaves those four pointers alone, so a full reset needs
 * teardown() too.
 */
#include "core/GV.h"

#include <filesystem>
#include <memory>

#include "audio/MySound.h"
#include "battlefield/LevelManager.h"
#include "engine/runtime/Runtime.h"
#include "persistence/MySaveGame.h"
#include "screens/MenuScreens.h"
#include "screens/ScreenManager.h"

namespace {
bool setupDone = false;
// The managers live as long as the application (or until a test tears the game down).
std::unique_ptr<ScreenManager> screenManager;
std::unique_ptr<LevelManager> levelManager;
}  // namespace

void GV::setup() {
    if (setupDone) return;
    // Raised before anything is built, so a nested call from a constructor below returns at once.
    setupDone = true;
    save = &MySaveGame::getInstance();
    sound = &MySound::getInstance();
    screenManager = std::make_unique<ScreenManager>();
    SM = screenManager.get();
    registerMenuScreens();
    levelManager = std::make_unique<LevelManager>();
    LM = levelManager.get();
}

DesignArea GV::design() {
    return {dX, dY, scr_X, scr_Y, cent_X, cent_Y};
}

void GV::useDesign(const DesignArea& d) {
    dX = d.dX;
    dY = d.dY;
    scr_X = d.scr_X;
    scr_Y = d.scr_Y;
    cent_X = d.cent_X;
    cent_Y = d.cent_Y;
}

bool GV::isSetUp() {
    return setupDone;
}

void GV::teardown() {
    // Nulled before the managers die, so a destructor that tests GV::SM or GV::LM finds null, not
    // an object half destroyed.
    SM = nullptr;
    LM = nullptr;
    screenManager.reset();
    levelManager.reset();
    save = nullptr;
    sound = nullptr;
    MySaveGame::releaseInstance();
    MySound::releaseInstance();
    setupDone = false;
}

void GV::resetState() {
    dX = dY = 0;
    scr_X = scr_Y = 0;
    cent_X = cent_Y = 0;
    grY = 330;
    main = nullptr;
    game = nullptr;
    gpuDisplay = nullptr;
    runtime = nullptr;
    animationClock.reset();
    tweens.reset();
    assets.reset();
    BM = nullptr;
    TM = nullptr;
    real_time = start_time = delta = 0;
    isPlay = false;
    posX = enX = hX = 0;
    episode = -1;
    mission = 0;
    mon = 0;
    for (auto& l : her_arr) l.clear();
    for (auto& l : en_arr) l.clear();
    _isFog = false;
    _isRush = 1;
    isRedactor = false;
    settings = {8, 6, 1, 0, 0, 0, 0};
    levels = initialLevels();
    scr_arr = std::vector<int>(40, 0);
    scr = 0;
    achArr = std::vector<int>(7, 0);
    infoArr = std::vector<int>(10, 0);
    isDEV = SC_IS_DEV != 0;
    debug = SC_DEBUG != 0;
    looseLevelDir.clear();
}

std::string GV::looseLevelFolder() {
    if (!looseLevelDir.empty()) {
        // A folder given relative to the working folder stays there, whatever reads it.
        std::error_code ec;
        // With the error code a file system failure is reported, not thrown, and the folder is
        // then used as given. Started in /game, "data/lv/" ends as "/game/data/lv" once the loop
        // has cut the slash.
        std::string d = std::filesystem::absolute(looseLevelDir, ec).string();
        if (ec) d = looseLevelDir;
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        return d;
    }
    // Joined without a separator, so the base path has to bring its own trailing slash.
    return eng::Runtime::basePath() + "com/assets/Levels";
}

std::string GV::looseLevelFile(int mission) {
    return looseLevelFolder() + "/level_" + std::to_string(mission) + ".json";
}
