#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "BotStrategy.h"

// What one played mission came to.
struct MissionResult {
    enum class Outcome { Won, Lost, Error };
    int mission = 0;
    BotStrategy strategy = BotStrategy::Idle;
    std::uint64_t seed = 1;
    Outcome outcome = Outcome::Error;
    std::string error;       // Error: the file, key and fault
    int clock = 0;           // the level's time, s
    int secondsLeft = 0;     // on the clock at the end
    int score = 0;           // 5 x seconds left when won
    int unitsBought = 0;
    int moneySpent = 0;
    int strikesUsed = 0;
    std::array<int, 7> bought = {};  // by unit class
    std::array<int, 3> struck = {};  // support strikes called, by support button
    double playedSeconds = 0;        // game time from the start of the mission

    double clockLeftShare() const { return clock > 0 ? double(secondsLeft) / clock : 0; }
    // One line: outcome, seconds left, score, units bought, money spent.
    std::string line() const;
};

// Plays one mission headless, through the top bar's buttons as a player taps them.
class MissionRun {
public:
    struct Setup {
        int mission = 0;
        BotStrategy strategy = BotStrategy::Idle;
        std::uint64_t seed = 1;
        std::string assetsDir;  // the game's packed content (with atlas/ and levels/)
        std::string levelsDir;  // empty: assetsDir + "/levels"
        std::string withheld;   // a top-bar button the player never presses (BotPlayer)
        int screenW = 760, screenH = 500;  // the device screen (wider shows more of the field)
        bool trace = false;     // one line of the battle's state per second, on stderr
        // Non-empty: mission_N_start.png (the first screen) and mission_N_battle.png (the first
        // busy moment of the fight) go into this folder.
        std::string shotsDir;
    };
    static MissionResult play(const Setup& s);
};
