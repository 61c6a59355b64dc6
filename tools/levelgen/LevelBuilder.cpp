#include "LevelBuilder.h"

#include <algorithm>

namespace {
constexpr int kRows = 8;
constexpr int kGround = 7;     // the cell row on the ground line
constexpr int kAirRow = 1;     // helicopters start high and then bob
constexpr int kCell = 35;      // design pixels per column

// The widest view the levels are made for: a 21:9 phone, whose design area is 1167 pixels
// wide. When the level's last column has been built the camera stands still, and nobody
// fights across the target line 760 pixels from the view's left edge; an enemy beyond it
// then could never be reached, and the mission never won.
constexpr int kWidestView = 1167;

// Battlefield x of that line once the camera has stopped, in a level of `width` columns:
// the last column streams in when the view's left edge has passed 36 + 35 x (width - the
// columns built at the start).
int lastReach(int width, int view) {
    const int startColumns = view / kCell + 2;
    return 36 + kCell * (width - startColumns) + 760;
}

// How far right of its cell's left edge an enemy of the code stands.
int standOffset(int code) {
    switch (code) {
        case 3: case 9: return 36;                              // pillbox, bunker
        case 4: case 5: case 12: case 13: case 15: return 50;   // vehicles, tank
        case 6: case 14: return 55;                             // spawner buildings
        case 8: case 11: return 0;                              // helicopters
        default: return 18;                                     // soldiers
    }
}

// The episode's scenery: behind the units (any size) and in front of them (low pieces only,
// so they frame the view without hiding the fight).
const std::vector<int> kBehind[2] = {{1, 2, 2, 1, 13, 10, 11, 6, 7, 4, 12, 1, 2, 13},
                                     {15, 16, 18, 19, 20, 22, 25, 26, 27, 28, 15, 27, 16}};
const std::vector<int> kFront[2] = {{3, 4, 5, 3, 8, 12, 9, 6}, {17, 21, 23, 24, 29, 21, 19}};
// Front tiles on the ground: a crate or sandbags the units pass behind.
const std::vector<int> kFrontTiles[2] = {{9, 15, 9}, {30, 23, 32}};
}  // namespace

const LevelBuilder::Style* LevelBuilder::style(const std::string& name) {
    static const std::map<std::string, Style> styles = {
        // jungle
        {"mound", {2, 1, 3, 8, 5, 4, 6, 15}},
        {"stilts", {10, 10, 10, 10, 14, 0, 14, 15}},
        {"ruin", {12, 12, 12, 11, 13, 13, 13, 15}},
        {"logs", {16, 16, 16, 16, 11, 0, 11, 9}},
        {"crates", {9, 9, 9, 9, 9, 9, 9, 15}},
        // city
        {"slab", {18, 17, 19, 23, 20, 20, 20, 23}},
        {"brick", {22, 22, 22, 22, 33, 21, 34, 23}},
        {"rubble", {25, 25, 25, 25, 26, 26, 26, 28}},
        {"scaffold", {31, 31, 31, 31, 24, 0, 24, 30}},
        {"office", {17, 17, 17, 17, 27, 27, 27, 23}},
        {"shacks", {22, 22, 22, 22, 29, 29, 29, 30}},
    };
    auto it = styles.find(name);
    return it == styles.end() ? nullptr : &it->second;
}

std::uint64_t LevelBuilder::next() {
    // splitmix64: the same sequence on every machine and compiler.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelBuilder::pick(int n) { return n <= 1 ? 0 : static_cast<int>(next() % std::uint64_t(n)); }

int& LevelBuilder::cell(int layer, int column, int row) {
    return rec_.data[static_cast<std::size_t>(layer)]
                    [static_cast<std::size_t>(column * kRows + row)];
}

void LevelBuilder::platform(const Style& s, int first, int last, int topRow) {
    for (int c = first; c <= last; ++c) {
        const bool l = c == first, r = c == last;
        cell(2, c, topRow) = (l && r) ? s.single : l ? s.topLeft : r ? s.topRight : s.top;
        for (int row = topRow + 1; row < kRows; ++row) {
            const int v = (l && r) ? s.mid : l ? s.left : r ? s.right : s.mid;
            if (v) cell(1, c, row) = v;
        }
        busy_[static_cast<std::size_t>(c)] = std::max(busy_[static_cast<std::size_t>(c)], 2);
    }
}

std::optional<LevelRecord> LevelBuilder::build(const LevelDesign& d, std::string* error) {
    auto fail = [&](int line, const std::string& what) -> std::optional<LevelRecord> {
        if (error) *error = "campaign.txt line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    const int episode = d.mission < 10 ? 0 : 1;
    rec_ = LevelRecord{};
    rec_.width = d.width;
    rec_.time = d.time;
    rec_.money = d.money;
    rec_.income = d.income;
    rec_.type = d.mission < 10 ? 1 : d.mission < 20 ? 2 : 3;
    for (auto& layer : rec_.data) layer.assign(static_cast<std::size_t>(d.width * kRows), 0);
    busy_.assign(static_cast<std::size_t>(d.width), 0);
    rng_ = 0x5C0FFEEull * 31 + static_cast<std::uint64_t>(d.mission);

    std::vector<std::string> styles = d.styles;
    if (styles.empty())
        styles = episode == 0 ? std::vector<std::string>{"mound", "stilts", "ruin"}
                              : std::vector<std::string>{"slab", "brick", "rubble"};
    for (const auto& s : styles)
        if (!style(s)) return fail(d.line, "unknown platform style \"" + s + "\"");

    int styleTurn = 0;
    for (const auto& g : d.groups) {
        int span = 0;
        for (const auto& p : g.pieces) span += LevelDesign::span(p.code);
        // A platform reaches one column past its soldiers on each side.
        const int first = g.column - (g.raise ? 1 : 0);
        const int last = g.column + span - 1 + (g.raise ? 1 : 0);
        // The last columns stay clear: the camera stops when the final column is built, and an
        // enemy there would stand at the very edge of the view.
        if (first < 1 || last > d.width - 5)
            return fail(g.line, "the group at column " + std::to_string(g.column) +
                                    " must lie within columns 1 to " + std::to_string(d.width - 5));
        for (int c = first; c <= last; ++c)
            if (busy_[static_cast<std::size_t>(c)])
                return fail(g.line, "the group at column " + std::to_string(g.column) +
                                        " overlaps an earlier one at column " + std::to_string(c));
        {
            int c = g.column;
            for (const auto& p : g.pieces) {
                if (p.code && p.code != 16 &&
                    kCell * c + standOffset(p.code) >= lastReach(d.width, kWidestView)) {
                    int need = d.width;
                    while (kCell * c + standOffset(p.code) >= lastReach(need, kWidestView)) ++need;
                    return fail(g.line, p.name + " at column " + std::to_string(c) +
                                            " is out of reach on a wide screen once the camera "
                                            "stops: move it left or make the level at least " +
                                            std::to_string(need) + " columns wide");
                }
                c += LevelDesign::span(p.code);
            }
        }
        const int topRow = kRows - g.raise;
        if (g.raise) {
            const Style* s = style(g.style.empty() ? styles[std::size_t(styleTurn++) % styles.size()]
                                                   : g.style);
            if (!s) return fail(g.line, "unknown platform style \"" + g.style + "\"");
            platform(*s, first, last, topRow);
            int c = g.column;
            for (const auto& p : g.pieces) {
                if (p.code) {
                    cell(3, c, topRow - 1) = p.code;
                    if (LevelDesign::isSoldier(p.code)) cell(4, c, topRow - 1) = s->parapet;
                }
                c += LevelDesign::span(p.code);
            }
        } else {
            int c = g.column;
            for (const auto& p : g.pieces) {
                if (p.code) cell(3, c, LevelDesign::flies(p.code) ? kAirRow : kGround) = p.code;
                c += LevelDesign::span(p.code);
            }
        }
        for (int c = first; c <= last; ++c)
            busy_[static_cast<std::size_t>(c)] = std::max(busy_[static_cast<std::size_t>(c)], 1);
    }
    decorate(d);
    if (error) error->clear();
    return rec_;
}

void LevelBuilder::decorate(const LevelDesign& d) {
    const int episode = d.mission < 10 ? 0 : 1;
    const int w = d.width;
    auto fits = [&](int code) { return scenery_.count(code) && scenery_.at(code).rows <= kRows; };

    // Behind: a loose row of trees and buildings along the whole level.
    for (int c = pick(3); c < w - 1;) {
        const int code = kBehind[episode][std::size_t(pick(int(kBehind[episode].size())))];
        if (!fits(code)) {
            ++c;
            continue;
        }
        const auto& s = scenery_.at(code);
        cell(0, c, kRows - s.rows) = code;
        c += s.columns + 1 + pick(4);
    }

    // In front: low pieces on the ground, only where no enemy stands, so the fight stays clear.
    auto clear = [&](int from, int to) {
        for (int c = std::max(from, 0); c <= std::min(to, w - 1); ++c)
            if (busy_[static_cast<std::size_t>(c)]) return false;
        return true;
    };
    for (int c = 3 + pick(5); c < w - 1;) {
        const int code = kFront[episode][std::size_t(pick(int(kFront[episode].size())))];
        if (!fits(code)) {
            ++c;
            continue;
        }
        const auto& s = scenery_.at(code);
        if (s.rows <= 2 && clear(c - 1, c + s.columns)) {
            cell(5, c, kRows - s.rows) = code;
            c += s.columns + 6 + pick(8);
        } else {
            ++c;
        }
    }
    // Front tiles: now and then a crate or sandbags on the ground, clear of the groups.
    for (int c = 8 + pick(6); c < w - 2;) {
        if (clear(c - 1, c + 1) && cell(5, c, kGround) == 0 && cell(5, c - 1, kGround) == 0) {
            cell(4, c, kGround) =
                kFrontTiles[episode][std::size_t(pick(int(kFrontTiles[episode].size())))];
            c += 14 + pick(12);
        } else {
            ++c;
        }
    }
}
