#pragma once
#include <string>
#include <vector>

#include "MissionRun.h"

// The balance table: every mission's numbers and how each strategy fared over its seeds, as a
// Markdown document.
class BalanceTable {
public:
    struct LevelInfo {
        int width = 0, time = 0, money = 0, income = 0;
    };
    void add(const MissionResult& r) { results_.push_back(r); }
    void setLevel(int mission, const LevelInfo& info);
    std::string markdown(const std::string& command) const;

private:
    std::vector<MissionResult> results_;
    std::vector<std::pair<int, LevelInfo>> levels_;
};
