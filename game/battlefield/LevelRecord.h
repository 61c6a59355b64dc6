#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One mission's level: six layers of eight cells per column, and the mission's numbers.
struct LevelRecord {
    // What a record may hold, so that the mission's sums stay far inside an int: the clock is
    // shown as minutes:seconds with two-digit minutes (0 is a level without a clock), and the
    // money after the longest clock at the highest income is below 10^8.
    static constexpr int kMinTime = 0, kMaxTime = 5999;
    static constexpr int kMinMoney = 0, kMaxMoney = 1000000;
    static constexpr int kMinIncome = 0, kMaxIncome = 1000;
    // Far beyond any campaign level (about 200 columns), low enough that writing the record out
    // can never exhaust memory.
    static constexpr int kMaxWidth = 100000;

    std::array<std::vector<int>, 6> data;  // data0 .. data5
    int time = 0;
    int width = 1;
    int type = 1;
    int money = 0;
    int income = 0;

    // The value at column c, row r of layer k; 0 past the end of the array.
    int cell(int k, int c, int r) const;

    // Reads a record; on a fault returns nullopt and says which key and what is wrong.
    static std::optional<LevelRecord> fromJson(const nlohmann::json& j, std::string* error);
    static std::optional<LevelRecord> fromText(const std::string& text, std::string* error);
    nlohmann::json toJson() const;
    // The editor's text form: one line per data key, then type, width, time, income, money.
    std::string toEditorText() const;
};
