// sc_gen_art <assetsDir>            draws and packs every picture of the game
// sc_gen_art --contact <outDir>     renders the contact sheets for review
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "Registry.h"
#include "Render.h"

namespace {

// Runs the modules in name order, so the order in which they were registered does not affect the
// result. The checks do not stop at the first bad picture: one run prints every repeated name and
// every non-positive size, and any of them makes the result false.
bool runModules() {
    auto mods = art::modules();
    std::sort(mods.begin(), mods.end(),
              [](const art::Module& a, const art::Module& b) { return a.name < b.name; });
    for (const auto& m : mods) {
        // Set before the call, so the registry holds this module's name while its function adds
        // pictures.
        art::registry().currentGroup = m.name;
        m.fn();
    }
    std::set<std::string> seen;
    bool ok = true;
    for (const auto& s : art::registry().sprites) {
        if (!seen.insert(s.name).second) {
            std::fprintf(stderr, "sc_gen_art: picture %s is drawn twice\n", s.name.c_str());
            ok = false;
        }
        if (s.w <= 0 || s.h <= 0) {
            std::fprintf(stderr, "sc_gen_art: picture %s has no size\n", s.name.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--contact") == 0) {
        if (!runModules()) return 1;
        return art::writeContact(argv[2]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: sc_gen_art <assetsDir> | sc_gen_art --contact <outDir>\n");
        return 2;
    }
    // A failed check exits with 1 before the writer is called; otherwise the exit code is whatever
    // the writer returns.
    if (!runModules()) return 1;
    return art::writeAssets(argv[1]);
}
