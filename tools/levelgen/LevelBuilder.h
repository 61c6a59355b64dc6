#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LevelDesign.h"
#include "battlefield/LevelRecord.h"

// Turns one mission's design into its level record: the designer's groups on their platforms,
// then the episode's scenery behind and in front, all drawn from a generator seeded by the
// mission number, so the same table always gives the same bytes.
class LevelBuilder {
public:
    // A scenery object as the art describes it: rows it stands tall, columns it covers.
    struct Scenery {
        int code = 0, rows = 1, columns = 1, episode = 1;
    };
    explicit LevelBuilder(std::map<int, Scenery> scenery) : scenery_(std::move(scenery)) {}

    std::optional<LevelRecord> build(const LevelDesign& d, std::string* error);

private:
    // A platform's look: its top row (on data2) and the rows under it (on data1).
    struct Style {
        int topLeft, top, topRight, single;  // top row
        int left, mid, right;                // rows below; 0 leaves the cell open
        int parapet;                         // front tile that covers a soldier's legs
    };
    static const Style* style(const std::string& name);

    int& cell(int layer, int column, int row);
    void platform(const Style& s, int first, int last, int topRow);
    void decorate(const LevelDesign& d);
    std::uint64_t next();
    int pick(int n);  // 0 .. n-1

    std::map<int, Scenery> scenery_;
    LevelRecord rec_;
    std::vector<int> busy_;   // per column: 1 a group stands here, 2 a platform
    std::uint64_t rng_ = 0;
};
