#pragma once
#include <string>
#include <vector>

// One mission as the designer writes it in campaign.txt: the level's numbers and, column by
// column, the groups of enemies, where they stand and what they stand on.
struct LevelDesign {
    // One enemy (or mine) of a group, by its level code.
    struct Piece {
        int code = 0;   // data3 value: 1..15 enemies, 16 a ground mine, 0 an empty column
        std::string name;
    };
    struct Group {
        int column = 0;
        int raise = 0;        // rows of platform under the group; 0 on the ground
        std::string style;    // the platform's look; empty: the mission's own
        std::vector<Piece> pieces;
        int line = 0;         // in campaign.txt, for messages
    };
    int mission = -1;
    int width = 0, time = 0, money = 0, income = 0;
    std::vector<std::string> styles;  // platform looks this mission draws from
    std::vector<Group> groups;
    int line = 0;

    // Columns a piece takes on the ground (vehicles and buildings are wider than a soldier).
    static int span(int code);
    static bool standsOnGround(int code);  // vehicles, buildings, tanks: always on the ground line
    static bool flies(int code);
    static bool isSoldier(int code);

    // Reads every mission of a design table. On a fault returns nothing and says where.
    static std::vector<LevelDesign> parse(const std::string& text, std::string* error);
};
