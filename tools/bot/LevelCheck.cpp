/*
 * Collects the picture names of an atlas once, then measures level texts against that set.
 * checkFile reads a file's bytes and hands them to checkText, which lets LevelRecord decode them
 * first: a text that does not decode gives one fault and nothing more is tested. A decoded record
 * has its six layers tested one by one, then its numbers, and the faults gather in one list. An
 * empty list means that no test failed.
 */
#include "LevelCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "battlefield/LevelRecord.h"

namespace {

// Pads to the width used in the atlas names: 7 becomes "07", so hasTile(7) looks for
// "J_tiles0007".
std::string twoDigits(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Layers are stored column by column, eight cells to a column: value 19 is column 2, row 3, both
// counted from 0.
std::string where(int i) {
    return "value " + std::to_string(i) + " (column " + std::to_string(i / 8) + ", row " +
           std::to_string(i % 8) + ")";
}

}  // namespace

LevelCheck::LevelCheck(const std::string& atlasXmlPath) {
    pugi::xml_document doc;
    auto res = doc.load_file(atlasXmlPath.c_str());
    if (!res) {
        atlasError_ = atlasXmlPath + ": " + res.description();
        return;
    }
    for (auto t : doc.child("TextureAtlas").children("SubTexture"))
        names_.insert(t.attribute("name").as_string());
    if (names_.empty()) atlasError_ = atlasXmlPath + ": no pictures";
}

// The range test comes first because the name has room for two digits only; 0 or 100 never reaches
// the lookup.
bool LevelCheck::hasTile(int v) const {
    return v >= 1 && v <= 99 && names_.count("J_tiles00" + twoDigits(v));
}

bool LevelCheck::hasScenery(int v) const {
    return v >= 1 && v <= 99 && names_.count("ob_" + twoDigits(v) + "_0000");
}

std::vector<std::string> LevelCheck::checkFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {path + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    return checkText(ss.str(), path);
}

std::vector<std::string> LevelCheck::checkText(const std::string& text,
                                               const std::string& label) const {
    std::string fault;
    auto rec = LevelRecord::fromText(text, &fault);
    if (!rec) return {label + ": " + fault};

    std::vector<std::string> faults;
    auto add = [&](const std::string& key, const std::string& what) {
        faults.push_back(label + ": key \"" + key + "\": " + what);
    };
    const std::size_t cells = static_cast<std::size_t>(rec->width) * 8;
    for (int k = 0; k < 6; ++k) {
        const std::string key = "data" + std::to_string(k);
        const auto& d = rec->data[static_cast<std::size_t>(k)];
        if (d.size() != cells) {
            add(key, "holds " + std::to_string(d.size()) + " values, width " +
                         std::to_string(rec->width) + " needs " + std::to_string(cells));
            // With the wrong number of cells the values are not looked at, so the size stays this
            // layer's single fault.
            continue;
        }
        for (std::size_t i = 0; i < d.size(); ++i) {
            const int v = d[i];
            // 0 passes in every layer, whatever the layer holds.
            if (v == 0) continue;
            std::string bad;
            // The layer's number decides what its values mean: 3 holds enemy codes, 0 and 5
            // scenery, and 1, 2 and 4 tiles.
            if (k == 3) {
                if (v < 0 || v > kMaxEnemyCode)
                    bad = "is " + std::to_string(v) + ", enemy codes run from 1 to 16";
            } else if (k == 0 || k == 5) {
                if (!hasScenery(v)) bad = "is " + std::to_string(v) + ", no such scenery object";
            } else if (!hasTile(v)) {
                bad = "is " + std::to_string(v) + ", no such tile";
            }
            if (!bad.empty()) {
                add(key, where(static_cast<int>(i)) + " " + bad);
                break;
            }
        }
    }
    // A clock of 0 is a fault, while money and income may be 0.
    if (rec->time <= 0) add("time", "must be positive (is " + std::to_string(rec->time) + ")");
    if (rec->money < 0) add("money", "must not be negative (is " + std::to_string(rec->money) + ")");
    if (rec->income < 0)
        add("income", "must not be negative (is " + std::to_string(rec->income) + ")");
    return faults;
}
