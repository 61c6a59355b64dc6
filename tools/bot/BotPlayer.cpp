#include "BotPlayer.h"

#include <algorithm>

#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "heroes/HeroBase.h"
#include "hud/TopMenu.h"
#include "hud/UnitScr.h"
#include "screens/MyButton.h"
#include "support/Harness.h"

namespace {

// Enemy classes as the heroes' target lists name them.
enum { kInfantry = 0, kMineThrowers = 1, kForts = 2, kVehicles = 3, kHelis = 4, kRockets = 5,
       kTanks = 6 };
// Hero classes, which are also the unit buttons.
enum { kAssault = 0, kSniper = 1, kGrenadier = 2, kArmored = 3, kAntiAir = 4, kHeli = 5,
       kTank = 6 };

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
        const auto c = static_cast<std::size_t>(std::clamp(e->_index, 0, 7));
        ++s.byClass[c];
        s.lifeByClass[c] += std::max(e->_life, 0);
        ++s.total;
        if ((c == kInfantry || c == kMineThrowers || c == kRockets) && e->y <= GV::grY - 60)
            ++s.raisedInfantry;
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
    if (!shown(name) || !GV::TM) return false;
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
    if (!shown(name)) return false;
    h.press(name);
    if (shown(name)) return false;
    ++strikesUsed_;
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
        if (shown("unit" + std::to_string(c)) &&
            (cheapest < 0 || GV::TM->_prices[c] < GV::TM->_prices[cheapest]))
            cheapest = c;
    if (cheapest < 0) return;
    while (buy(h, cheapest)) {
    }
}

int BotPlayer::wanted(const Sight& s) const {
    auto avail = [](int c) { return shown("unit" + std::to_string(c)); };
    const auto& e = s.byClass;
    const int infantry = e[kInfantry] + e[kMineThrowers] + e[kRockets];
    const int hard = e[kForts] + e[kVehicles];

    if (e[kHelis] > 0 && avail(kAntiAir) && heroes(kAntiAir) < std::min(e[kHelis] + 1, 3))
        return kAntiAir;
    if (e[kTanks] > 0 && avail(kTank) && heroes(kTank) < std::min(e[kTanks], 2)) return kTank;
    if (hard + e[kTanks] > 0) {
        if (avail(kArmored) && heroes(kArmored) < 1) return kArmored;
        if (avail(kGrenadier) && heroes(kGrenadier) < std::min(1 + hard, 4)) return kGrenadier;
        if (avail(kTank) && heroes(kTank) < 1 && s.bigLife >= 600) return kTank;
        if (avail(kHeli) && heroes(kHeli) < 1 && e[kHelis] == 0) return kHeli;
    }
    if (avail(kSniper)) {
        const int snipers = heroes(kSniper);
        if (s.raisedInfantry > 0 && snipers < std::min(1 + s.raisedInfantry / 2, 3)) return kSniper;
        if (infantry >= 3 && snipers < std::min(infantry / 2, 3)) return kSniper;
    }
    if (heroes(kAssault) < 2) return kAssault;
    if (avail(kArmored) && heroes(kArmored) < 2) return kArmored;
    return kAssault;
}

void BotPlayer::reference(Harness& h) {
    const Sight s = look();
    // Strikes first: they are free.
    const int own = heroCount();
    if (own >= 2 && s.total >= 5) strike(h, 0);
    if (engagedHeroes() >= 3 && s.total >= 3) strike(h, 1);
    if (s.bigLife >= 400 && s.placed <= 6) strike(h, 2);

    for (int guard = 0; guard < 8; ++guard) {
        const int want = wanted(s);
        if (buy(h, want)) continue;
        // Nobody left on the field: anything that restarts the income.
        if (heroCount() == 0 && buy(h, kAssault)) continue;
        break;
    }
}
