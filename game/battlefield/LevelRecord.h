#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One mission's level: six layers of eight cells per column, and the mission's numbers.
struct LevelRecord {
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
