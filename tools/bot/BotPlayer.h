#pragma once
#include <array>
#include <string>

#include "BotStrategy.h"

class Harness;

// The bot's hands and eyes: it looks at the battlefield as the screen shows it and taps the top
// bar's buttons (and the OK of a unit card) at their centres, as a player would.
class BotPlayer {
public:
    // `withheld` names a top-bar button the player never presses ("unit2", "support0"), as if
    // the bar did not offer it: what a mission is like without the tool it brings.
    explicit BotPlayer(BotStrategy s, std::string withheld = {})
        : strategy_(s), withheld_(std::move(withheld)) {}

    // One look at the screen and the taps it leads to.
    void act(Harness& h);

    int unitsBought() const { return unitsBought_; }
    int moneySpent() const { return moneySpent_; }
    int strikesUsed() const { return strikesUsed_; }
    const std::array<int, 7>& bought() const { return bought_; }
    const std::array<int, 3>& struck() const { return struck_; }  // by support button

    // Enemy classes as the heroes' target lists name them, plus soldiers on raised cells (out
    // of a grenade's reach), counted apart.
    enum { kInfantry, kMineThrowers, kForts, kVehicles, kHelis, kRockets, kTanks, kRaised, kKinds };
    // What the screen shows of the enemy, from the view's left edge to a little past its right.
    struct Sight {
        std::array<int, kKinds> count = {};
        std::array<double, kKinds> life = {};
        double dps = 0;      // the enemy's fire, life points a second
        double lifeSum = 0;  // and what it takes to silence it
        int total = 0;
        int placed = 0;      // every enemy built so far, on screen or not
        int bigLife = 0;     // the largest life among fortifications, vehicles and tanks
        int spawners = 0;
    };
    static Sight look();
    static bool cardShown();  // a unit card covers the screen

private:
    bool dismissCard(Harness& h);
    bool buy(Harness& h, int unitClass);
    bool strike(Harness& h, int n);
    static bool shown(const std::string& button);
    bool offered(const std::string& button) const;  // shown and not withheld
    void idle(Harness& h);
    void spam(Harness& h);
    void reference(Harness& h);
    int wanted(const Sight& s) const;

    BotStrategy strategy_;
    int unitsBought_ = 0, moneySpent_ = 0, strikesUsed_ = 0;
    std::array<int, 7> bought_ = {};
    std::array<int, 3> struck_ = {};
    std::string withheld_;
    int fortsSeen_ = 0;  // the most fortifications seen on screen at once
    int cardSeen_ = -1;  // look at which a unit card was first seen
    int looks_ = 0;
};
