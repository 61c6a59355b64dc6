#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"

namespace eng {
class AssetManager;
class Display;
class Runtime;
}  // namespace eng

class Main;
class Game;
class MySaveGame;
class MySound;
class ScreenManager;
class LevelManager;
class BackManager;
class TopMenu;
class HeroBase;
class EnBase;

#ifndef SC_IS_DEV
#define SC_IS_DEV 0
#endif
#ifndef SC_DEBUG
#define SC_DEBUG 0
#endif

// Mission states at a first start: mission 0 open, missions 10 to 19 open, the rest locked.
inline std::vector<int> gvInitialLevels() {
    std::vector<int> l(40, 0);
    l[0] = 1;
    for (int i = 10; i < 20; ++i) l[i] = 1;
    return l;
}

// The 760 by 500 design area widened in one direction to a screen's aspect.
struct DesignArea {
    int dX = 0, dY = 0, scr_X = 760, scr_Y = 500, cent_X = 380, cent_Y = 250;
    bool operator==(const DesignArea& o) const {
        return dX == o.dX && dY == o.dY && scr_X == o.scr_X && scr_Y == o.scr_Y;
    }
    bool operator!=(const DesignArea& o) const { return !(*this == o); }
};

// The game's global state. Every field is public and read and written directly.
struct GV {
    // Design area before and after widening to the screen's aspect.
    static inline int _width = 760, _height = 500;
    static inline int dX = 0, dY = 0;
    static inline int scr_X = 0, scr_Y = 0;
    static inline int cent_X = 0, cent_Y = 0;
    static inline int grY = 330;  // ground line; Game::init sets scr_Y - 174
    // The design area in use, and taking another one (the geometry fields above; the ground
    // line with it once the game has set it).
    static DesignArea design();
    static void useDesign(const DesignArea& d);

    // Shared platform objects (not owned here unless noted).
    static inline Main* main = nullptr;
    static inline Game* game = nullptr;
    static inline eng::Display* gpuDisplay = nullptr;
    static inline eng::Runtime* runtime = nullptr;
    // Clock of every battlefield frame animation; advanced only while a mission is played.
    static inline std::shared_ptr<eng::Juggler> animationClock;
    // The tweening facility's clock; advanced every frame (screens, fades, flights).
    static inline std::shared_ptr<eng::Juggler> tweens;
    static inline std::shared_ptr<eng::AssetManager> assets;

    // Managers.
    static inline MySaveGame* save = nullptr;
    static inline MySound* sound = nullptr;
    static inline ScreenManager* SM = nullptr;
    static inline LevelManager* LM = nullptr;
    static inline BackManager* BM = nullptr;
    static inline TopMenu* TM = nullptr;

    // Mission clock (ms).
    static inline int real_time = 0;
    static inline int start_time = 0;
    static inline int delta = 0;
    static inline bool isPlay = false;

    // Camera target and front lines, battlefield coordinates.
    static inline int posX = 0;
    static inline int enX = 0;
    static inline int hX = 0;

    // Mission and money.
    static inline int episode = -1;
    static inline int mission = 0;
    static inline int mon = 0;
    static inline std::array<std::vector<std::shared_ptr<HeroBase>>, 8> her_arr;
    static inline std::array<std::vector<std::shared_ptr<EnBase>>, 8> en_arr;
    static inline bool _isFog = false;
    static inline int _isRush = 1;
    static inline bool isRedactor = false;

    // The saved record.
    static inline std::vector<int> settings = {8, 6, 1, 0, 0, 0, 0};
    static inline std::vector<int> levels = gvInitialLevels();
    static inline std::vector<int> scr_arr = std::vector<int>(40, 0);
    static inline int scr = 0;
    static inline std::vector<int> achArr = std::vector<int>(7, 0);
    static inline std::vector<int> infoArr = std::vector<int>(10, 0);

    // Build settings (compiled in; tests may flip them).
    static inline bool isDEV = SC_IS_DEV != 0;
    static inline bool debug = SC_DEBUG != 0;
    // The development build's loose level files, which the missions play and the level editor
    // opens and saves: "com/assets/Levels" beside the executable unless the platform gave
    // another folder (--level-dir on the desktop).
    static inline std::string looseLevelDir;
    static std::string looseLevelFolder();
    static std::string looseLevelFile(int mission);

    static std::vector<int> initialLevels() { return gvInitialLevels(); }
    // The static set-up: the save store, the sound manager, the screen manager and the level
    // manager, in that order. Runs once; later calls do nothing.
    static void setup();
    static bool isSetUp();
    // Drops the managers and the single store and sound objects, so the next setup() builds
    // fresh ones (tests, and the end of the desktop app).
    static void teardown();
    // Every field back to its initial value (tests); the managers are left to teardown().
    static void resetState();
};
