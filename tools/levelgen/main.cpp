// The level generator: reads the campaign's design table and writes the twenty level records.
//   sc_levelgen [--design FILE] [--manifest FILE] [--out DIR] [--check]
// --check writes nothing and fails if a packed level differs from what the table gives.
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/OutsideInput.h"

#include "LevelBuilder.h"
#include "LevelDesign.h"

#ifndef SC_SOURCE_DIR
// A build that does not define the source root falls back to ".", so the default paths then
// resolve only when the tool runs from the top of the source tree.
#define SC_SOURCE_DIR "."
#endif

namespace {

// Opens in binary so the bytes arrive unaltered, which the exact comparison under --check depends
// on. On failure `out` is left untouched.
bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = SC_SOURCE_DIR;
    std::string design = root + "/tools/levelgen/campaign.txt";
    std::string manifest = root + "/assets/manifest.json";
    std::string out = root + "/assets/levels";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the option's argument by moving `i` onto it through the reference capture, so the
        // loop's own ++i then steps past it.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "sc_levelgen: " << a << " needs a value\n";
                std::exit(1);
            }
            return argv[++i];
        };
        if (a == "--design") design = value();
        else if (a == "--manifest") manifest = value();
        else if (a == "--out") out = value();
        else if (a == "--check") check = true;
        else {
            std::cerr << "usage: sc_levelgen [--design FILE] [--manifest FILE] [--out DIR] "
                         "[--check]\n";
            return 1;
        }
    }

    std::string text, mtext, error;
    if (!readFile(design, &text)) {
        std::cerr << "sc_levelgen: cannot read " << design << "\n";
        return 1;
    }
    if (!readFile(manifest, &mtext)) {
        std::cerr << "sc_levelgen: cannot read " << manifest << "\n";
        return 1;
    }
    std::map<int, LevelBuilder::Scenery> scenery;
    try {
        std::string why;
        const auto m = eng::parseJson(mtext, &why);
        // A syntax error becomes an exception so that it shares one report with the missing keys
        // and wrong types that the lookups below throw.
        if (m.is_discarded()) throw std::runtime_error(why);
        std::map<std::string, int> widths;
        for (const auto& t : m.at("textures")) widths[t.at("name")] = t.at("w");
        for (const auto& s : m.at("scenery")) {
            LevelBuilder::Scenery sc;
            sc.code = s.at("code");
            sc.rows = s.at("rows");
            sc.episode = s.at("episode");
            // Scenery with no texture of its name is taken as 35 wide, one column. The division
            // rounds up: 35 gives 69 / 35 = 1, 36 gives 70 / 35 = 2.
            const int w = widths.count(s.at("name")) ? widths[s.at("name")] : 35;
            sc.columns = (w + 34) / 35;
            scenery[sc.code] = sc;
        }
    } catch (const std::exception& e) {
        std::cerr << "sc_levelgen: " << manifest << ": " << e.what() << "\n";
        return 1;
    }

    const auto missions = LevelDesign::parse(text, &error);
    if (!error.empty()) {
        std::cerr << "sc_levelgen: " << error << "\n";
        return 1;
    }
    LevelBuilder builder(scenery);
    int differ = 0;
    for (const auto& d : missions) {
        // Without --check each level is written as soon as it is built, so a mission that fails
        // here leaves the earlier files already replaced.
        auto rec = builder.build(d, &error);
        if (!rec) {
            std::cerr << "sc_levelgen: mission " << d.mission << ": " << error << "\n";
            return 1;
        }
        const std::string path = out + "/level_" + std::to_string(d.mission) + ".json";
        const std::string body = rec->toEditorText() + "\n";
        if (check) {
            std::string old;
            // An unreadable level counts as different, and the loop carries on so that one run
            // names every level that differs.
            if (!readFile(path, &old) || old != body) {
                std::cerr << "sc_levelgen: " << path << " differs from the design table\n";
                ++differ;
            }
            continue;
        }
        std::ofstream f(path, std::ios::binary);
        f << body;
        // The stream does not create folders, so an absent output directory ends up here.
        if (!f) {
            std::cerr << "sc_levelgen: cannot write " << path << "\n";
            return 1;
        }
    }
    if (!check) std::cout << "sc_levelgen: " << missions.size() << " levels written to " << out << "\n";
    // Status 2 is kept for differences, apart from 1 for errors.
    return differ ? 2 : 0;
}
