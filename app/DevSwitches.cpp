/*
 * Turns the command line into a filled DevSwitches, or into a message about the first fault met.
 * parse walks the arguments once, checking and storing values as it goes, then tests the switches
 * against one another, and last reads the input file and hands its text to parseInputs. checkPaths
 * is a separate look at the disk that needs the assets folder and changes no switch. On failure
 * these return false with the error set; parse then leaves its output partly filled, while
 * parseInputs leaves its own untouched.
 */
#include "DevSwitches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <unistd.h>

#include "engine/core/OutsideInput.h"

namespace {
// Accepts the text only if all of it is one number that fits T. from_chars skips no spaces and
// takes no plus sign, and for an unsigned T no minus sign either. Empty or overflowing text leaves
// out as it was, but "12x" stores 12 before the leftover x makes the result false, so callers must
// not use out after a failure.
template <class T>
bool number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// The names accepted without a screen in front. "card.ok" has to be listed because
// screenButtonName refuses a name that starts with a small letter.
const std::set<std::string> kButtons = {"unit0",    "unit1",    "unit2", "unit3",
                                        "unit4",    "unit5",    "unit6", "support0",
                                        "support1", "support2", "pause",
                                        "card.ok"};  // the OK of the unit card shown

// "<Screen>.<button>": a screen's name (a capital, then letters and digits), a dot, and the
// button's name (letters, digits, underscores).
bool screenButtonName(const std::string& s) {
    // The first dot splits the name, so "Title.play" splits at 5. A name with nothing before or
    // after the dot, such as "Title.", is refused here.
    const auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    // The cast matters: isupper and isalnum are undefined for a negative char, which a byte of
    // non-ASCII text can be.
    if (!std::isupper(static_cast<unsigned char>(s[0]))) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (i == dot) continue;
        // Underscores pass only after the dot: "Title.play_2" is accepted, "My_Screen.play" is
        // not. A second dot fails here too, being neither a letter nor a digit.
        if (!(std::isalnum(c) || (i > dot && c == '_'))) return false;
    }
    return true;
}
}  // namespace

// A string literal, so the pointer stays valid for the whole run and nobody frees it. The ranges
// in the text are written by hand and must be changed together with the checks in parse.
const char* DevSwitches::usage() {
    return "usage: strikecolumn [switches]\n"
           "  --screen WxH            emulate a device screen of W by H pixels\n"
           "  --safe-area L,T,R,B     with --screen: edges kept by a display cutout or bars\n"
           "  --mission N             start mission N (0-19) directly, without the map\n"
           "  --editor N              open the level editor on mission N (0-19)\n"
           "  --save-to FILE          answer the editor's save dialog with FILE\n"
           "  --headless              no window and no sound device\n"
           "  --frames F              run F logic frames, then exit\n"
           "  --seed S                seed of the random source\n"
           "  --input FILE            timed inputs: [{\"frame\":30,\"tap\":[x,y]},"
           " {\"frame\":31,\"press\":\"unit0\"}, {\"frame\":90,\"press\":\"Title.play\"}]\n"
           "  --screenshot FILE       a PNG of the last frame at exit\n"
           "  --screenshot-every N DIR  a PNG every N frames into DIR\n"
           "  --report FILE           the game's state as JSON at exit\n"
           "  --level-dir DIR         read level_0.json .. level_19.json from DIR (in the\n"
           "                          development build also its loose levels, which the\n"
           "                          level editor saves there)\n"
           "  --deploy-settings FILE  store pages and service identifiers from FILE\n"
           "  --open-screen NAME      fade to the full screen NAME once the game has started\n"
           "  --open-overlay NAME     then open the overlay NAME\n"
           "  --language N            language for this run: 1 English, 2 Russian\n"
           "  --list-screens          print the registered screens (name, full or overlay)\n"
           "  --services none|local   online services: none, or a local cloud folder (default)\n"
           "  --cloud-dir DIR         the local services' cloud folder (default: cloud/ in the\n"
           "                          save folder)\n"
           "  --services-delay MS     how long the local services take to answer (default 250)\n"
           "  --save-dir DIR          keep the save in DIR instead of the user's data folder\n"
           "  --analytics-log         the analytics tracker logs each hit instead of sending\n"
           "  --demo-scene            the engine's demonstration scene\n"
           "  --version               print the game's version and exit\n";
}

// When a switch is repeated, the later value replaces the earlier one. --help and --version only
// set their flags, so the arguments after them are still parsed and can still fail.
bool DevSwitches::parse(int argc, char** argv, DevSwitches& o, std::string& error) {
    // Tests that count values follow position i. With argc 3, a switch at 1 has its one value at
    // 2, while a switch at 2 fails because 2 + 1 reaches argc. It counts arguments and does not
    // look at them, so each branch has to check what they hold.
    auto need = [&](int& i, int count, const std::string& sw) {
        if (i + count >= argc) {
            error = sw + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        }
        return true;
    };
    // Starts past the program's name. A branch that takes values moves i over them itself, so the
    // next round begins at the following switch.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--demo-scene") {
            o.demoScene = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--screen") {
            if (!need(i, 1, a)) return false;
            const std::string v = argv[++i];
            // "800x480" splits at 3 into 800 and 480. Both parts must be whole numbers, so
            // "800x480x2" fails on its second part. The size is stored only after both have
            // passed.
            const auto xpos = v.find_first_of("xX");
            int w = 0, h = 0;
            if (xpos == std::string::npos || !number(v.substr(0, xpos), w) ||
                !number(v.substr(xpos + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--screen takes WxH with whole numbers from 16 to 16384, not \"" + v + "\"";
                return false;
            }
            o.screenW = w;
            o.screenH = h;
        } else if (a == "--safe-area") {
            if (!need(i, 1, a)) return false;
            const std::string v = argv[++i];
            std::array<int, 4> in{};
            std::size_t at = 0;
            bool ok = true;
            // Takes the fields left, top, right, bottom, the first three up to a comma and the
            // fourth up to the end. For "0,24,0,16" the fields start at 0, 2, 5 and 7. A missing
            // comma ends the loop with ok false, and a fifth field fails because the fourth would
            // then read as "4,5".
            for (int k = 0; k < 4 && ok; ++k) {
                const std::size_t end = k < 3 ? v.find(',', at) : v.size();
                ok = end != std::string::npos && number(v.substr(at, end - at), in[k]) &&
                     in[k] >= 0 && in[k] <= 4096;
                at = end + 1;
            }
            if (!ok || std::count(v.begin(), v.end(), ',') != 3) {
                error = "--safe-area takes L,T,R,B, four whole numbers of pixels from 0 to 4096, "
                        "not \"" + v + "\"";
                return false;
            }
            o.safeArea = in;
        } else if (a == "--mission" || a == "--editor") {
            if (!need(i, 1, a)) return false;
            int n = -1;
            const std::string v = argv[++i];
            // Mission 0 is a real mission, which is why mission and editor are optionals and 0
            // cannot stand for "not given".
            if (!number(v, n) || n < 0 || n > 19) {
                error = a + " takes a mission number from 0 to 19, not \"" + v + "\"";
                return false;
            }
            (a == "--mission" ? o.mission : o.editor) = n;
        } else if (a == "--save-to") {
            if (!need(i, 1, a)) return false;
            o.saveTo = argv[++i];
            // need is satisfied by an argument that is present but empty, such as a quoted empty
            // string, so emptiness is tested separately.
            if (o.saveTo.empty()) {
                error = "--save-to needs a file path";
                return false;
            }
        } else if (a == "--frames") {
            if (!need(i, 1, a)) return false;
            std::int64_t f = -1;
            const std::string v = argv[++i];
            // 0 is accepted; DevSession::finished() is then true from frame 0.
            if (!number(v, f) || f < 0) {
                error = "--frames takes a whole number of frames, not \"" + v + "\"";
                return false;
            }
            o.frames = f;
        } else if (a == "--seed") {
            if (!need(i, 1, a)) return false;
            std::uint64_t s = 0;
            const std::string v = argv[++i];
            if (!number(v, s)) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return false;
            }
            o.seed = s;
        } else if (a == "--input") {
            if (!need(i, 1, a)) return false;
            // Only the path is kept here. The file is read after the loop, once the switches are
            // known to agree.
            o.inputFile = argv[++i];
        } else if (a == "--screenshot") {
            if (!need(i, 1, a)) return false;
            o.screenshot = argv[++i];
        } else if (a == "--screenshot-every") {
            if (!need(i, 2, a)) return false;
            const std::string v = argv[++i];
            // Parsed straight into the output, so a refused value such as 0 is already stored when
            // parse returns false.
            if (!number(v, o.screenshotEvery) || o.screenshotEvery < 1) {
                error = "--screenshot-every takes a number of frames from 1 up, not \"" + v + "\"";
                return false;
            }
            o.screenshotDir = argv[++i];
            // rfind from position 0 is a "starts with" test. Without it, "--screenshot-every 10
            // --headless" would take --headless as the folder and the run would lose that switch.
            if (o.screenshotDir.empty() || o.screenshotDir.rfind("--", 0) == 0) {
                error = "--screenshot-every needs a folder after the number of frames, not \"" +
                        o.screenshotDir + "\"";
                return false;
            }
        } else if (a == "--report") {
            if (!need(i, 1, a)) return false;
            o.report = argv[++i];
        } else if (a == "--deploy-settings") {
            if (!need(i, 1, a)) return false;
            o.deploySettings = argv[++i];
            // Through the checked reader: a pipe, a folder or a device in its place is refused
            // at once, never waited on.
            std::string why;
            // The contents are dropped here; this only proves that the file can be read within the
            // size limit, and the path is what is kept.
            if (!eng::readOutsideFile(o.deploySettings, eng::kMaxFileBytes, &why)) {
                error = "--deploy-settings: cannot read " + o.deploySettings + ": it " + why;
                return false;
            }
        } else if (a == "--open-screen" || a == "--open-overlay") {
            if (!need(i, 1, a)) return false;
            const std::string v = argv[++i];
            // The name is not compared with the registered screens here, only required to be
            // non-empty.
            if (v.empty()) {
                error = a + " needs a screen name";
                return false;
            }
            (a == "--open-screen" ? o.openScreen : o.openOverlay) = v;
        } else if (a == "--language") {
            if (!need(i, 1, a)) return false;
            int n = 0;
            const std::string v = argv[++i];
            if (!number(v, n) || n < 1 || n > 2) {
                error = "--language takes 1 (English) or 2 (Russian), not \"" + v + "\"";
                return false;
            }
            o.language = n;
        } else if (a == "--list-screens") {
            o.listScreens = true;
        } else if (a == "--level-dir") {
            if (!need(i, 1, a)) return false;
            o.levelDir = argv[++i];
        } else if (a == "--services") {
            if (!need(i, 1, a)) return false;
            const std::string v = argv[++i];
            if (v != "none" && v != "local") {
                error = "--services takes none or local, not \"" + v + "\"";
                return false;
            }
            o.services = v;
        } else if (a == "--cloud-dir") {
            if (!need(i, 1, a)) return false;
            o.cloudDir = argv[++i];
        } else if (a == "--save-dir") {
            if (!need(i, 1, a)) return false;
            o.saveDir = argv[++i];
        } else if (a == "--services-delay") {
            if (!need(i, 1, a)) return false;
            int ms = -1;
            const std::string v = argv[++i];
            if (!number(v, ms) || ms < 0 || ms > 60000) {
                error = "--services-delay takes milliseconds from 0 to 60000, not \"" + v + "\"";
                return false;
            }
            o.servicesDelayMs = ms;
        } else if (a == "--analytics-log") {
            o.analyticsLog = true;
        } else {
            // A stray value ends up here as well: in "--mission 3 4" the 4 is reported as an
            // unknown switch.
            error = "unknown switch \"" + a + "\"";
            return false;
        }
    }
    // The tests between switches wait until the loop is over because switches may come in any
    // order. An area of 0,0,0,0 equals the default and so passes without --screen.
    if (o.safeArea != std::array<int, 4>{} && !o.emulatesDevice()) {
        error = "--safe-area needs --screen: it is part of an emulated device's screen";
        return false;
    }
    const auto& in = o.safeArea;
    // Integer division rounds the limit down: a width of 1000 allows 333 on each side, leaving at
    // least 334 between them. Without --screen the sizes and the edges are all 0 here, so nothing
    // is refused.
    if (in[0] > o.screenW / 3 || in[2] > o.screenW / 3 || in[1] > o.screenH / 3 ||
        in[3] > o.screenH / 3) {
        error = "--safe-area: an edge may keep at most a third of the screen's side";
        return false;
    }
    // Must come before the --headless test below, which would otherwise refuse --list-screens
    // --headless for want of --frames. A frame count given by the user is kept.
    if (o.listScreens) {
        o.headless = true;
        if (!o.frames) o.frames = 600;  // enough to start the game
    }
    if (!o.openScreen.empty() && o.mission) {
        error = "--open-screen and --mission both choose the first screen; give one";
        return false;
    }
    if (o.mission && o.editor) {
        error = "--mission and --editor each choose the first screen; give one of them";
        return false;
    }
    // The demonstration scene is exempt and may run headless without a frame count.
    if (o.headless && !o.frames && !o.demoScene) {
        error = "--headless needs --frames F (a headless run has no window to close)";
        return false;
    }
    // Done last, so that contradictory switches are reported before a file of up to kMaxInputBytes
    // (16 MiB) is read. why carries the reader's reason first, then the parser's.
    if (!o.inputFile.empty()) {
        std::string why;
        const auto text = eng::readOutsideFile(o.inputFile, kMaxInputBytes, &why);
        if (!text) {
            error = "--input: cannot read " + o.inputFile + ": it " + why;
            return false;
        }
        if (!parseInputs(*text, o.inputs, why)) {
            error = "--input " + o.inputFile + ": " + why;
            return false;
        }
    }
    return true;
}

namespace {
// A file the run will write at its end: its folder must exist and be writable, and the path
// must not be a folder itself.
bool writablePath(const std::string& sw, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // Passing an error_code keeps the filesystem calls from throwing; a query that fails counts as
    // false.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = sw + " " + path + " is a folder, not a file";
        return false;
    }
    // A bare "shot.png" has no parent path, so the current folder is tested in its place;
    // "out/shot.png" tests "out".
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) {
        error = sw + " " + path + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    // Creating a file needs write permission on its folder. Nothing is created or opened by this
    // test.
    if (::access(folder.c_str(), W_OK) != 0) {
        error = sw + " " + path + ": the folder " + folder.string() + " cannot be written";
        return false;
    }
    // Overwriting depends on the existing file's own permission, which a writable folder does not
    // guarantee.
    if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) {
        error = sw + " " + path + " cannot be written";
        return false;
    }
    return true;
}
}  // namespace

// Stops at the first fault. An empty path means that its switch was not given, and its test is
// skipped.
bool DevSwitches::checkPaths(const std::string& assetsDir, std::string& error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        error = "the game's assets are missing: no folder " + assetsDir;
        return false;
    }
    if (!levelDir.empty() && !fs::is_directory(levelDir, ec)) {
        error = "--level-dir " + levelDir + " is not a folder";
        return false;
    }
    if (!screenshot.empty() && !writablePath("--screenshot", screenshot, error)) return false;
    if (!report.empty() && !writablePath("--report", report, error)) return false;
    if (!screenshotDir.empty()) {
        const fs::path dir(screenshotDir);
        // A folder that does not exist yet is accepted; only something else already standing at
        // that path is refused. exists has to be asked too, since a missing path is also "not a
        // directory".
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
            error = "--screenshot-every " + screenshotDir + " is a file, not a folder";
            return false;
        }
    }
    return true;
}

// All or nothing: entries gather in a local list, and out is replaced only when each one has
// passed. An empty array is valid and gives an empty list.
bool DevSwitches::parseInputs(const std::string& text, std::vector<Input>& out,
                              std::string& error) {
    std::string why;
    const auto doc = eng::parseJson(text, &why);
    if (doc.is_discarded()) {
        error = "not JSON (" + why + ")";
        return false;
    }
    if (!doc.is_array()) {
        error = "not a JSON array";
        return false;
    }
    std::vector<Input> inputs;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string at = "entry " + std::to_string(i) + ": ";
        // contains must precede the lookups, because [] on a const JSON object is undefined for a
        // missing key. The frame must be written as an integer: 30.0 is a floating-point value and
        // is refused.
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
            e["frame"].get<std::int64_t>() < 0) {
            error = at + "needs \"frame\" as a whole number from 0 up";
            return false;
        }
        Input in;
        in.frame = e["frame"].get<std::int64_t>();
        const bool tap = e.contains("tap"), press = e.contains("press");
        // Equal flags mean that both keys are there or neither is; both cases are refused.
        if (tap == press) {
            error = at + "needs exactly one of \"tap\" or \"press\"";
            return false;
        }
        if (tap) {
            const auto& p = e["tap"];
            // Fractions are allowed, and the position is not checked against any screen size here.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                error = at + "\"tap\" takes [x, y] in design pixels";
                return false;
            }
            in.x = p[0].get<double>();
            in.y = p[1].get<double>();
        } else {
            // The string test comes first because get<std::string> throws on another type. For a
            // "<Screen>.<button>" name only the form is checked, so a misspelt screen still
            // passes.
            if (!e["press"].is_string() || (!kButtons.count(e["press"].get<std::string>()) &&
                                            !screenButtonName(e["press"].get<std::string>()))) {
                error = at +
                        "\"press\" takes unit0..unit6, support0..support2, pause, card.ok "
                        "or <Screen>.<button> (e.g. Title.play)";
                return false;
            }
            in.isTap = false;
            in.button = e["press"].get<std::string>();
        }
        inputs.push_back(in);
    }
    // Entries may be listed in any order. The sort is stable so that entries for the same frame
    // keep their order in the file, as when a tap and a press both name frame 30.
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const Input& a, const Input& b) { return a.frame < b.frame; });
    out = std::move(inputs);
    return true;
}
