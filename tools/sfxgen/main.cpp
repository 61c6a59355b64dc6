// Makes the game's sound effects and music: <assetsDir>/sound/sound_01.ogg .. sound_22.ogg,
// mus_1.ogg and mus_2.ogg.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Level.h"
#include "Music.h"
#include "OggWriter.h"

namespace {

constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.3f;
// Effects add their number and the tracks 101 and 102, so serials stay distinct while effect
// numbers stay below 101.
constexpr int kSerialBase = 0x5C0A0000;  // fixed, so the files are the same on every run
// Applies to the effects only; Loop::finish limits the tracks itself.
constexpr double kCeiling = 0.85;        // leaves room for the codec's overshoot

int fail(const std::string& what) {
    std::fprintf(stderr, "sc_gen_sfx: %s\n", what.c_str());
    return 1;
}

}  // namespace

// Stops at the first failure with exit code 1; files already written stay in place.
int main(int argc, char** argv) {
    using namespace sfx;
    if (argc != 2) return fail("usage: sc_gen_sfx <assetsDir>");
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sound";
    std::error_code ec;
    // With ec this reports failure instead of throwing, and a directory that already exists is no
    // error.
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
    std::string err;

    for (const EffectRecipe& r : effectRecipes()) {
        Buf b = r.make();
        // Nothing below 45 Hz: a phone cannot play it and it would only eat headroom.
        Svf hp;
        hp.set(45, 0.7);
        // Filtering comes before levelling because it changes the loudness that normalise
        // measures.
        for (double& v : b) v = hp.run(v).hp;
        trimTail(b, -60, 0.1);
        // Fades come after the trim, which sets where the sound ends.
        fadeEdges(b, 0.0005, 0.012);
        // Last, so the level holds for the samples as written.
        normalise(b, r.targetDb, kCeiling);
        char name[32];
        std::snprintf(name, sizeof name, "sound_%02d.ogg", r.number);
        std::printf("%s  %5.2f s  loudest %6.1f dB  peak %5.1f dB  %s\n", name,
                    double(b.size()) / kRate, loudestWindowDb(b), peakDb(b), r.what);
        const std::vector<float> f(b.begin(), b.end());
        if (!writeOgg((dir / name).string(), f, 1, kRate, kEffectQuality, kSerialBase + r.number,
                      &err))
            return fail(err);
    }

    const struct {
        const char* name;
        Stereo (*make)();
        int serial;
    } tracks[] = {{"mus_1.ogg", battleMarch, kSerialBase + 101},
                  {"mus_2.ogg", menuTheme, kSerialBase + 102}};
    for (const auto& t : tracks) {
        // The tracks come levelled and limited from Loop::finish, and a filter or fade here would
        // break the join between end and start.
        const Stereo s = t.make();
        std::vector<float> f(s.left.size() * 2);
        for (std::size_t i = 0; i < s.left.size(); ++i) {
            // Left then right for each frame, the order writeOgg reads.
            f[2 * i] = float(s.left[i]);
            f[2 * i + 1] = float(s.right[i]);
        }
        std::printf("%s  %5.2f s  loudest %6.1f dB  peak %5.1f dB\n", t.name,
                    double(s.left.size()) / kRate, loudestWindowDb(s.left), peakDb(s.left));
        if (!writeOgg((dir / t.name).string(), f, 2, kRate, kMusicQuality, t.serial, &err))
            return fail(err);
    }
    return 0;
}
