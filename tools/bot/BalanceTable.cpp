#include "BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

void BalanceTable::setLevel(int mission, const LevelInfo& info) {
    for (auto& l : levels_)
        if (l.first == mission) {
            l.second = info;
            return;
        }
    levels_.emplace_back(mission, info);
}

namespace {

struct Tally {
    int runs = 0, wins = 0, errors = 0;
    double shareSum = 0, minShare = 1, maxShare = 0;
    long scoreSum = 0, unitsSum = 0, spentSum = 0;
};

std::string pct(double v) {
    char b[16];
    std::snprintf(b, sizeof b, "%d%%", static_cast<int>(v * 100 + 0.5));
    return b;
}

std::string cell(const Tally& t, bool detail) {
    if (t.runs == 0) return "";
    if (t.errors) return "error";
    std::string s = std::to_string(t.wins) + "/" + std::to_string(t.runs) + " won";
    if (t.wins > 0) {
        s += ", " + pct(t.shareSum / t.wins) + " left";
        if (detail && t.wins > 1) s += " (" + pct(t.minShare) + "–" + pct(t.maxShare) + ")";
        if (detail) s += ", score " + std::to_string(t.scoreSum / t.wins);
    }
    if (detail) {
        s += ", " + std::to_string(t.unitsSum / t.runs) + " units, " +
             std::to_string(t.spentSum / t.runs) + " spent";
    }
    return s;
}

}  // namespace

std::string BalanceTable::markdown(const std::string& command) const {
    std::map<int, std::map<BotStrategy, Tally>> by;
    for (const auto& r : results_) {
        Tally& t = by[r.mission][r.strategy];
        ++t.runs;
        if (r.outcome == MissionResult::Outcome::Error) ++t.errors;
        t.unitsSum += r.unitsBought;
        t.spentSum += r.moneySpent;
        if (r.outcome != MissionResult::Outcome::Won) continue;
        ++t.wins;
        const double share = r.clockLeftShare();
        t.shareSum += share;
        t.minShare = std::min(t.minShare, share);
        t.maxShare = std::max(t.maxShare, share);
        t.scoreSum += r.score;
    }
    std::map<int, LevelInfo> info(levels_.begin(), levels_.end());

    std::string out;
    out += "# Balance\n\n";
    out += "Every mission played headless by the bot, through the top bar's buttons, over several "
           "seeds. \"left\" is the share of the mission clock still on it when the mission was "
           "won (the mean over the won runs, with the range for the reference player).\n\n";
    out += "- idle: buys one Assault at the start, then nothing; it must lose.\n";
    out += "- spam: buys the cheapest unit whenever it can; that is the lesson of missions 0 and "
           "1, which it must win, and from mission 2 on it must lose: each mission then asks for "
           "what its unit card opens (grenadiers against fortifications at 2, smoke against a "
           "massed push at 3, the armored vehicle against armour at 4, adrenaline in a long fight "
           "at 5).\n";
    out += "- reference: buys counters to what is on screen and uses the support strikes; it "
           "must win, with less time to spare as each episode goes on.\n\n";
    out += "Played on the 760 by 500 design area; `--screen 2340x1080` plays on a 19.5:9 phone, "
           "whose view shows more of the field.\n\n";
    out += "Made by `" + command + "`; do not edit by hand.\n\n";
    out += "| Mission | Width | Clock | Money | Income | idle | spam | reference |\n";
    out += "|---|---|---|---|---|---|---|---|\n";
    for (const auto& [m, s] : by) {
        const LevelInfo li = info.count(m) ? info.at(m) : LevelInfo{};
        const auto& tallies = s;  // clang before 16 cannot capture a structured binding
        auto get = [&](BotStrategy k) { return tallies.count(k) ? tallies.at(k) : Tally{}; };
        out += "| " + std::to_string(m) + " | " + std::to_string(li.width) + " | " +
               std::to_string(li.time) + " s | " + std::to_string(li.money) + " | " +
               std::to_string(li.income) + "/s | " + cell(get(BotStrategy::Idle), false) + " | " +
               cell(get(BotStrategy::Spam), false) + " | " +
               cell(get(BotStrategy::Reference), true) + " |\n";
    }
    return out;
}
