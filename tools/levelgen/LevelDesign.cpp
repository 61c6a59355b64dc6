/*
 * Reads the campaign table into one LevelDesign per mission line and answers questions about enemy
 * codes. parse goes line by line: a mission line opens a design, and the group lines after it are
 * added to that design. The first fault ends the parse with an empty result and a message naming
 * the line. LevelBuilder uses the same code questions to space and place the units.
 */
#include "LevelDesign.h"

#include <map>
#include <sstream>

namespace {

// Kinds by the names the game gives them; the value is the level code that creates them.
const std::map<std::string, int>& codes() {
    // "_" is a gap: LevelBuilder places nothing for code 0 but still moves one column on.
    static const std::map<std::string, int> m = {
        {"E1", 1},  {"E2", 2},   {"E3", 3},   {"E4", 4},   {"E5", 5},   {"E7", 6},
        {"E8", 7},  {"E9", 8},   {"E10", 9},  {"E11", 10}, {"E12", 11}, {"E13", 12},
        {"E14", 13}, {"E15", 14}, {"E16", 15}, {"mine", 16}, {"_", 0}};
    return m;
}

// The whole word must be a number: for "12a" stoi uses 2 of 3 characters, so the result is false
// although *out is already 12. Overflow throws and also gives false. Signs are accepted, so
// callers check the range.
bool toInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        *out = std::stoi(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

}  // namespace

// Columns a piece takes up, which LevelBuilder adds up to find a group's width: E3, E1, E1 need 2
// + 1 + 1 = 4.
int LevelDesign::span(int code) {
    switch (code) {
        case 3: return 2;                          // pillbox
        case 9: return 3;                          // bunker
        case 4: case 5: case 12: case 13: return 3;  // cars, trucks, jeeps, launchers
        case 6: return 4;                          // spawner building
        case 14: case 15: return 5;                // large spawner, tank
        case 8: case 11: return 4;                 // helicopters keep apart in the air
        default: return 1;
    }
}

// Pillbox and bunker (3 and 9) are left out, so parse lets them stand on a platform.
bool LevelDesign::standsOnGround(int code) {
    return code == 4 || code == 5 || code == 6 || code == 12 || code == 13 || code == 14 ||
           code == 15;
}

bool LevelDesign::flies(int code) { return code == 8 || code == 11; }

bool LevelDesign::isSoldier(int code) { return code == 1 || code == 2 || code == 7 || code == 10; }

// Text without missions also gives an empty result; a caller tells it from a failure by the error
// string, which is cleared on success.
std::vector<LevelDesign> LevelDesign::parse(const std::string& text, std::string* error) {
    std::vector<LevelDesign> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = "campaign.txt line " + std::to_string(lineNo) + ": " + what;
        return std::vector<LevelDesign>{};
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        if (w[0] == "mission") {
            LevelDesign d;
            d.line = lineNo;
            if (w.size() < 2 || !toInt(w[1], &d.mission)) return fail("mission needs its number");
            // The condition amounts to i < w.size(), so a last word without a partner still enters
            // the loop and is reported: "mission 3 width" stops at "width".
            for (std::size_t i = 2; i + 1 < w.size() + 1; i += 2) {
                if (i + 1 >= w.size()) return fail("\"" + w[i] + "\" needs a value");
                if (w[i] == "styles") {
                    std::istringstream st(w[i + 1]);
                    for (std::string s; std::getline(st, s, ',');) d.styles.push_back(s);
                    continue;
                }
                int v = 0;
                if (!toInt(w[i + 1], &v)) return fail("\"" + w[i] + "\" needs a whole number");
                if (w[i] == "width") d.width = v;
                else if (w[i] == "time") d.time = v;
                else if (w[i] == "money") d.money = v;
                else if (w[i] == "income") d.income = v;
                else return fail("unknown mission setting \"" + w[i] + "\"");
            }
            if (d.width <= 25) return fail("a level must be wider than the screen (> 25 columns)");
            if (d.time <= 0) return fail("the clock must be positive");
            out.push_back(d);
            continue;
        }
        if (out.empty()) return fail("a group before the first mission line");
        Group g;
        g.line = lineNo;
        if (!toInt(w[0], &g.column)) return fail("a group starts with its column");
        std::size_t i = 1;
        if (i < w.size() && w[i].rfind("up", 0) == 0) {
            // "up3:ruin" gives raise 3 and style "ruin". Without a colon the style stays empty,
            // and LevelBuilder takes the next of the mission's styles in turn.
            std::string h = w[i].substr(2), style;
            if (auto colon = h.find(':'); colon != std::string::npos) {
                style = h.substr(colon + 1);
                h.erase(colon);
            }
            if (!toInt(h, &g.raise) || g.raise < 1 || g.raise > 5)
                return fail("\"" + w[i] + "\": a platform is 1 to 5 rows high");
            g.style = style;
            ++i;
        }
        for (; i < w.size(); ++i) {
            std::string name = w[i];
            int count = 1;
            // "E1x3" becomes three E1 pieces, and "_x4" leaves four columns open. A word that
            // begins with x is kept whole, so the lookup below reports it as unknown.
            if (auto x = name.find('x'); x != std::string::npos && x > 0) {
                if (!toInt(name.substr(x + 1), &count) || count < 1)
                    return fail("\"" + w[i] + "\": a count follows the x");
                name.erase(x);
            }
            auto it = codes().find(name);
            if (it == codes().end()) return fail("unknown enemy \"" + name + "\"");
            if (g.raise > 0 && (standsOnGround(it->second) || flies(it->second)))
                return fail(name + " cannot stand on a platform");
            for (int k = 0; k < count; ++k) g.pieces.push_back({it->second, name});
        }
        if (g.pieces.empty()) return fail("a group needs at least one enemy");
        out.back().groups.push_back(g);
    }
    if (error) error->clear();
    return out;
}
