/*
 * Reads and writes the saved arrays in GV by slot number, and derives the language, the totals and
 * the completion counts from them. Single-slot access goes through get() and put(), which check
 * the index, while total() and completeCount() walk whole arrays and so need no check. Nothing
 * here writes to storage: callers save afterwards.
 */
#include "screens/Progress.h"

#include <climits>

#include "core/GV.h"
#include "engine/core/Log.h"

namespace {
int settingDefault(int slot) {
    static const int kDefaults[7] = {8, 6, 1, 0, 0, 0, 0};
    return slot >= 0 && slot < 7 ? kDefaults[slot] : 0;
}
}  // namespace

int Progress::get(const std::vector<int>& v, int i, int fallback, const char* what) {
    if (i >= 0 && static_cast<std::size_t>(i) < v.size()) return v[static_cast<std::size_t>(i)];
    // The key joins the array's name and the slot, so each missing slot is reported separately,
    // and reads separately from writes.
    eng::Log::once(std::string("progress-read:") + what + std::to_string(i),
                   std::string("Progress: ") + what + " has no slot " + std::to_string(i) +
                       "; reading " + std::to_string(fallback));
    return fallback;
}

void Progress::put(std::vector<int>& v, int i, int value, const char* what) {
    if (i >= 0 && static_cast<std::size_t>(i) < v.size()) {
        v[static_cast<std::size_t>(i)] = value;
        return;
    }
    eng::Log::once(std::string("progress-write:") + what + std::to_string(i),
                   std::string("Progress: ") + what + " has no slot " + std::to_string(i) +
                       "; the value " + std::to_string(value) + " is not kept");
}

int Progress::level(int m) {
    // Before a level record is even read, mission 0 is open, 10 to 19 too, the rest locked.
    const int fallback = (m == 0 || (m >= 10 && m < 20)) ? 1 : 0;
    return get(GV::levels, m, fallback, "levels");
}
void Progress::setLevel(int m, int state) {
    put(GV::levels, m, state, "levels");
}
int Progress::best(int m) {
    return get(GV::scr_arr, m, 0, "scr_arr");
}
void Progress::setBest(int m, int score) {
    put(GV::scr_arr, m, score, "scr_arr");
}
int Progress::setting(int slot) {
    return get(GV::settings, slot, settingDefault(slot), "settings");
}
void Progress::setSetting(int slot, int value) {
    put(GV::settings, slot, value, "settings");
}
int Progress::language() {
    // A missing slot reads as its default 1, so a short settings array gives English, while a
    // stored value such as 3 gives 0.
    const int l = setting(2);
    return l == 1 || l == 2 ? l : 0;
}

int Progress::total() {
    // Added up in a wider type so the sum cannot wrap on the way: two scores of 2000000000 make
    // 4000000000, which is returned as INT_MAX.
    long long sum = 0;
    for (int v : GV::scr_arr) sum += v;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

int Progress::completeCount() {
    int n = 0;
    // Counts whatever slots the array has, also those past kMissions, unlike campaignComplete().
    for (int v : GV::levels) n += v == 2 ? 1 : 0;
    return n;
}

int Progress::completeInEpisode(int episode) {
    int n = 0;
    // Episode 1 reads missions 10 to 19. A missing slot reads as 0 or 1, never 2, so it cannot
    // count as complete.
    for (int i = 0; i < 10; ++i) n += level(10 * episode + i) == 2 ? 1 : 0;
    return n;
}

bool Progress::campaignComplete() {
    for (int m = 0; m < kMissions; ++m)
        if (level(m) != 2) return false;
    return true;
}
