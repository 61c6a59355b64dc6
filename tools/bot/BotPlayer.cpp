#include "BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "enemies/E_1.h"
#include "enemies/E_10.h"
#include "enemies/E_11.h"
#include "enemies/E_12.h"
#include "enemies/E_13.h"
#include "enemies/E_14.h"
#include "enemies/E_15.h"
#include "enemies/E_16.h"
#include "enemies/E_2.h"
#include "enemies/E_3.h"
#include "enemies/E_4.h"
#include "enemies/E_5.h"
#include "enemies/E_6.h"
#include "enemies/E_7.h"
#include "enemies/E_8.h"
#include "enemies/E_9.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "support/Harness.h"

namespace {

// Hero classes, which are also the unit buttons.
enum { kAssault = 0, kSniper = 1, kGrenadier = 2, kArmored = 3, kAntiAir = 4, kHeli = 5,
       kTank = 6 };

// The enemy kinds by level code order of their names; fire in life points a second.
struct EnemyKind {
    bool (*is)(const EnBase*);
    double dps;
    bool spawner;
};
template <class T>
bool isKind(const EnBase* e) {
    return dynamic_cast<const T*>(e) != nullptr;
}
const EnemyKind kEnemies[] = {
    {isKind<E_1>, 7.5, false},  {isKind<E_2>, 7.5, false},  {isKind<E_3>, 14, false},
    {isKind<E_4>, 12, false},   {isKind<E_5>, 18, false},   {isKind<E_6>, 7.5, false},
    {isKind<E_7>, 15, true},    {isKind<E_8>, 13, false},   {isKind<E_9>, 15, false},
    {isKind<E_10>, 31, false},  {isKind<E_11>, 17, false},  {isKind<E_12>, 20, false},
    {isKind<E_13>, 20, false},  {isKind<E_14>, 18, false},  {isKind<E_15>, 15, true},
    {isKind<E_16>, 40, false},
};

int heroes(int c) { return static_cast<int>(GV::her_arr[static_cast<std::size_t>(c)].size()); }

int heroCount() { return GV::game ? GV::game->heroes.length() : 0; }

int engagedHeroes() {
    int n = 0;
    for (const auto& list : GV::her_arr)
        for (const auto& h : list)
            if (h && !h->_isFree && h->_isAttack) ++n;
    return n;
}

}  // namespace

bool BotPlayer::shown(const std::string& button) {
    if (!GV::TM) return false;
    const eng::DisplayObject* b = GV::TM->buttonByName(button);
    for (const eng::DisplayObject* o = b; o; o = o->parent())
        if (!o->visible) return false;
    return b != nullptr;
}

bool BotPlayer::offered(const std::string& button) const {
    return button != withheld_ && shown(button);
}

BotPlayer::Sight BotPlayer::look() {
    Sight s;
    if (!GV::game || !GV::game->_stage) return s;
    const double left = -GV::game->_stage->x;
    const double right = left + GV::scr_X + 35;
    for (const auto& o : GV::game->enemies.objects) {
        auto* e = dynamic_cast<EnBase*>(o.get());
        if (!e || e->_isFree) continue;
        ++s.placed;
        if (e->x < left || e->x > right) continue;
        int c = std::clamp(e->_index, 0, 6);
        const bool soldier = c == kInfantry || c == kMineThrowers || c == kRockets;
        if (soldier && e->y <= GV::grY - 60) c = kRaised;
        const double life = std::max(e->_life, 0);
        ++s.count[std::size_t(c)];
        s.life[std::size_t(c)] += life;
        s.lifeSum += life;
        ++s.total;
        for (const auto& k : kEnemies)
            if (k.is(e)) {
                s.dps += k.dps;
                if (k.spawner) {
                    // A standing spawner is the troopers still in it.
                    ++s.spawners;
                    s.lifeSum += life;
                }
                break;
            }
        if (c == kForts || c == kVehicles || c == kTanks) s.bigLife = std::max(s.bigLife, e->_life);
    }
    return s;
}

bool BotPlayer::cardShown() {
    if (!GV::game) return false;
    for (const auto& o : GV::game->objs.objects)
        if (auto card = std::dynamic_pointer_cast<UnitScr>(o); card && !card->_isFree) return true;
    return false;
}

bool BotPlayer::dismissCard(Harness& h) {
    if (!GV::game) return false;
    for (const auto& o : GV::game->objs.objects) {
        auto card = std::dynamic_pointer_cast<UnitScr>(o);
        if (!card || card->_isFree || !card->_btn_ok) continue;
        // A player reads the card for a moment once it has slid in.
        if (cardSeen_ < 0) cardSeen_ = looks_;
        if (looks_ - cardSeen_ < 8) return true;
        const eng::Rect r = card->_btn_ok->getBounds(nullptr);
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
    }
    return false;
}

bool BotPlayer::buy(Harness& h, int unitClass) {
    const std::string name = "unit" + std::to_string(unitClass);
    if (!offered(name) || !GV::TM) return false;
    // A dimmed button cannot be bought; the player sees that.
    if (GV::TM->buttonByName(name)->alpha < 1) return false;
    const int before = GV::mon;
    h.press(name);
    const int spent = before - GV::mon;
    if (spent <= 0) return false;
    ++unitsBought_;
    moneySpent_ += spent;
    ++bought_[static_cast<std::size_t>(unitClass)];
    return true;
}

bool BotPlayer::strike(Harness& h, int n) {
    const std::string name = "support" + std::to_string(n);
    if (!offered(name)) return false;
    h.press(name);
    if (shown(name)) return false;
    ++strikesUsed_;
    ++struck_[static_cast<std::size_t>(n)];
    return true;
}

void BotPlayer::act(Harness& h) {
    ++looks_;
    if (dismissCard(h)) return;
    switch (strategy_) {
        case BotStrategy::Idle: idle(h); break;
        case BotStrategy::Spam: spam(h); break;
        case BotStrategy::Reference: reference(h); break;
    }
}

void BotPlayer::idle(Harness& h) {
    if (unitsBought_ == 0) buy(h, kAssault);
}

void BotPlayer::spam(Harness& h) {
    // The cheapest unit on the bar, as often as the money allows.
    int cheapest = -1;
    for (int c = 0; c < 7; ++c)
        if (offered("unit" + std::to_string(c)) &&
            (cheapest < 0 || GV::TM->_prices[c] < GV::TM->_prices[cheapest]))
            cheapest = c;
    if (cheapest < 0) return;
    while (buy(h, cheapest)) {
    }
}

int BotPlayer::wanted(const Sight& s) const {
    auto avail = [this](int c) { return offered("unit" + std::to_string(c)); };
    const auto& e = s.count;
    const int infantry = e[kInfantry] + e[kMineThrowers] + e[kRockets];
    const int hard = e[kForts] + e[kVehicles];

    if (e[kHelis] > 0 && avail(kAntiAir) && heroes(kAntiAir) < std::min(e[kHelis] + 1, 3))
        return kAntiAir;
    if (e[kTanks] > 0) {
        // Enemy tanks never aim at helicopters, and a tank outlasts one of theirs.
        if (avail(kHeli) && heroes(kHeli) < std::min(e[kTanks], 2) && e[kHelis] == 0) return kHeli;
        if (avail(kTank) && heroes(kTank) < std::min(e[kTanks], 2)) return kTank;
    }
    // Something has to stand in front and take the fire: the enemy aims at vehicles first,
    // then at assault troops.
    if (avail(kArmored) && heroes(kArmored) < 1 && s.dps >= 25) return kArmored;
    if (heroes(kAssault) + heroes(kArmored) == 0)
        return avail(kArmored) && (hard + e[kTanks] > 0 || s.dps > 40) ? kArmored : kAssault;
    if (e[kForts] > 0 && e[kVehicles] + e[kTanks] == 0 && !avail(kArmored)) {
        // A line of fortifications and no vehicle to lead: grenades break it, but only while
        // someone stands in front and takes the fire, a screen of assault troops that grows
        // with the fire.
        const int grenadiers = heroes(kGrenadier);
        const int screen = heroes(kAssault);
        if (avail(kGrenadier) && grenadiers < 2) return kGrenadier;
        if (screen < 2) return kAssault;
        if (avail(kGrenadier) && grenadiers < std::min(2 + e[kForts], 6)) return kGrenadier;
        if (screen < std::clamp(1 + static_cast<int>(s.dps / 20), 2, 4)) return kAssault;
    }
    if (hard + e[kTanks] > 0) {
        if (avail(kGrenadier) && heroes(kGrenadier) < std::min(2 + hard, 4)) return kGrenadier;
        if (avail(kArmored) && heroes(kArmored) < 1) return kArmored;
        if (avail(kTank) && heroes(kTank) < 1 && s.bigLife >= 600) return kTank;
        if (avail(kHeli) && heroes(kHeli) < 1 && e[kHelis] == 0) return kHeli;
    }
    // A crowd of foot soldiers and no vehicle yet: grenades fall among several at once.
    if (avail(kGrenadier) && !avail(kArmored) && infantry >= 5 && heroes(kAssault) >= 2 &&
        heroes(kGrenadier) < 3)
        return kGrenadier;
    if (avail(kSniper)) {
        const int snipers = heroes(kSniper);
        if (e[kRaised] > 0 && snipers < std::min(1 + e[kRaised] / 2, 3)) return kSniper;
        if (infantry >= 3 && snipers < std::min(infantry / 2, 3)) return kSniper;
    }
    if (heroes(kAssault) < 2) return kAssault;
    // Between fights, where fortifications have stood, more will: grenadiers walk slowly and
    // are worth having before the next line comes into view (until vehicles lead the way).
    if (avail(kGrenadier) && !avail(kArmored) && fortsSeen_ >= 2 && heroes(kGrenadier) < 4)
        return kGrenadier;
    if (avail(kArmored) && heroes(kArmored) < 2) return kArmored;
    if (avail(kGrenadier) && heroes(kGrenadier) < 1 && infantry >= 3) return kGrenadier;
    return kAssault;
}

void BotPlayer::reference(Harness& h) {
    const Sight s = look();
    fortsSeen_ = std::max(fortsSeen_, s.count[kForts]);
    // Strikes first: they are free. Smoke and adrenaline when a fight is hot, artillery when a
    // heavy target stands among few enemies (its rockets strike at random).
    const int own = heroCount();
    // With only foot soldiers on the bar the smoke is kept for a real crowd, which they could
    // not outlast; once vehicles lead, any hot fight is worth it.
    const double smokeAt = offered("unit" + std::to_string(kArmored)) ? 45 : 60;
    if (own >= 2 && s.dps >= smokeAt) strike(h, 0);
    if (engagedHeroes() >= 3 && s.total >= 3) strike(h, 1);
    if ((s.bigLife >= 400 && s.placed <= 4) || (s.bigLife >= 1000 && s.placed <= 8) ||
        (s.spawners > 0 && s.placed <= 6))
        strike(h, 2);

    for (int guard = 0; guard < 10; ++guard) {
        const int want = wanted(s);
        const int price = GV::TM ? GV::TM->_prices[std::size_t(want)] : 100;
        // Income flows only while someone lives: keep the price of a fresh Assault back, so a
        // lost squad can always be restarted. An Assault bought now for a front that has lost
        // its last vehicle or trooper is that restart already; so is one of the two troopers
        // that screen the others while the bar offers no vehicle.
        const int screen = heroes(kAssault) + heroes(kArmored);
        const bool noVehicle = !offered("unit" + std::to_string(kArmored));
        const bool restart = want == kAssault && (screen == 0 || (screen < 2 && noVehicle));
        const int reserve =
            heroCount() > 0 && !restart && GV::TM ? GV::TM->_prices[kAssault] : 0;
        if (GV::mon - reserve >= price) {
            if (!buy(h, want)) break;
            continue;
        }
        // Save for the unit that is needed while someone alive keeps the income coming; with
        // nobody left, anything that restarts it.
        if (heroCount() == 0 && buy(h, kAssault)) continue;
        break;
    }
}
