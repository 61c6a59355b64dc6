// The balance bot: plays missions headless through the top bar, one line per mission played,
// and optionally writes the balance table.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "BalanceTable.h"
#include "CampaignRun.h"
#include "MissionRun.h"
#include "battlefield/LevelRecord.h"
#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/MySaveGame.h"
#include "screens/ScreenManager.h"

#ifndef SC_SOURCE_DIR
// Used when the build does not define the source folder: the default assets folder is then
// "./assets", relative to where the bot is started.
#define SC_SOURCE_DIR "."
#endif

namespace {

void usage() {
    std::cerr << "usage: sc_bot (--mission N | --all) [--strategy idle|spam|reference]\n"
                 "       sc_bot --campaign [--pref DIR] [--seed S] [--screens DIR]\n"
                 "              [--seed S] [--seeds K] [--table FILE] [--jobs J]\n"
                 "              [--assets DIR] [--levels DIR]\n"
                 "  --mission N   play mission N (0 to 19)\n"
                 "  --all         play every mission\n"
                 "  --campaign    from a fresh install through the title, the map and every\n"
                 "                mission to the ending, as a player taps through the screens\n"
                 "  --pref DIR    the save's folder for --campaign (new or empty; default: a new\n"
                 "                temporary folder, kept and named at the end)\n"
                 "  --strategy    one strategy (default: reference for --mission, all three for "
                 "--all)\n"
                 "  --seed S      first seed (default 1); --seeds K plays seeds S to S+K-1\n"
                 "  --screen WxH  the device screen (default 760x500)\n"
                 "  --withhold B  never press the top-bar button B (unit2, support0 ...): the\n"
                 "                mission played without the tool it brings\n"
                 "  --table FILE  write the balance table (Markdown)\n"
                 "  --jobs J      missions played at once in separate processes (default 1)\n"
                 "  --trace       the battle's state once a second, on stderr\n"
                 "  --screens DIR pictures of the start and of the battle into DIR\n"
                 "  --verbose     the game's debug log, on stderr\n"
                 "  --soak N      N missions one after another in this process (0 to 19 in\n"
                 "                turn, a new seed each), the resident memory after the 10th\n"
                 "                and the last; fails if it grew by more than 5 %\n"
                 "  --read-save DIR   the save record in DIR as the game reads it, on one line\n"
                 "                (\"absent\" when there is none); exit 3 if it does not decode\n"
                 "  --read-level FILE a level file as the game reads it; exit 3 if it does not\n";
}

// The record a start of the game would read from the folder, strictly: anything the game would
// have to mend or set aside is a fault here.
int readSave(const std::string& dir) {
    const std::string path = dir + "/MySaveWEN03.json";
    // A missing save is a normal answer, not a failure: it prints "absent" and exits with 0. Exit
    // 3 is kept for a save that exists but cannot be used.
    if (!std::filesystem::exists(path)) {
        std::cout << "absent" << std::endl;
        return 0;
    }
    const auto text = eng::AssetManager::readFile(path);
    std::map<std::string, std::string> values;
    // Set beforehand because decode() is not reached when the file gives no text; otherwise
    // decode() has the chance to replace it with its own reason.
    std::string why = "it cannot be read";
    if (!text || !eng::KeyValueStore::decode(*text, values, &why)) {
        std::cerr << "sc_bot: " << path << " does not decode: " << why << "\n";
        return 3;
    }
    auto it = values.find("myJson");
    if (it == values.end()) {
        std::cerr << "sc_bot: " << path << " holds no record\n";
        return 3;
    }
    const nlohmann::json rec = eng::parseJson(it->second, &why);
    if (rec.is_discarded()) {
        std::cerr << "sc_bot: the record in " << path << " is not JSON: " << why << "\n";
        return 3;
    }
    // The record is applied to a reset state, so that what is printed below comes from the save
    // and the game's defaults.
    GV::resetState();
    const std::string faults = MySaveGame::apply(rec);
    if (!faults.empty()) {
        std::cerr << "sc_bot: the record in " << path << " is not whole: " << faults << "\n";
        return 3;
    }
    // Prints the state as the game would save it again after loading, not the text found in the
    // file.
    nlohmann::json out = MySaveGame::record();
    // The store's other keys get a "store:" prefix, so they cannot be taken for fields of the
    // record or overwrite one.
    for (const auto& [k, v] : values)
        if (k != "myJson") out["store:" + k] = v;
    std::cout << out.dump() << std::endl;
    return 0;
}

int readLevel(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        std::cout << "absent" << std::endl;
        return 0;
    }
    const auto text = eng::AssetManager::readFile(path);
    std::string why = "it cannot be read";
    // An unread file and an undecodable one both end as an empty optional, so one test below
    // serves both, with the matching reason in `why`.
    auto rec = text ? LevelRecord::fromText(*text, &why) : std::nullopt;
    if (!rec) {
        std::cerr << "sc_bot: " << path << " does not read as a level: " << why << "\n";
        return 3;
    }
    // Written back from the decoded record, so the output shows the values the game holds rather
    // than the file's own layout.
    std::cout << rec->toJson().dump() << std::endl;
    return 0;
}

// The process's resident memory in KiB (VmRSS), 0 if it cannot be read.
long residentKiB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    // rfind with position 0 tests only the start of the line. The number begins after the six
    // characters of "VmRSS:"; strtol skips the blanks before it and stops at the unit.
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Plays `count` missions in one process, as a long session would, and watches its memory: the
// game is booted and torn down for each mission, so anything kept from one to the next shows.
int soak(int count, std::uint64_t seed, const std::string& assets, const std::string& levels) {
    // The reading after the 10th mission is the base for the growth, so what the first missions
    // load and keep is not counted as growth.
    long at10 = 0, peak = 0;
    int won = 0, lost = 0, errors = 0;
    for (int i = 1; i <= count; ++i) {
        MissionRun::Setup s;
        // Missions go round in turn: i = 1 plays mission 0, i = 20 plays 19 and i = 21 plays 0
        // again, with a seed that has moved on by 20.
        s.mission = (i - 1) % 20;
        s.strategy = BotStrategy::Reference;
        s.seed = seed + static_cast<std::uint64_t>(i - 1);
        s.assetsDir = assets;
        s.levelsDir = levels;
        const MissionResult r = MissionRun::play(s);
        if (r.outcome == MissionResult::Outcome::Won)
            ++won;
        else if (r.outcome == MissionResult::Outcome::Lost)
            ++lost;
        else {
            ++errors;
            std::cerr << "sc_bot: mission " << s.mission << " seed " << s.seed << ": " << r.error
                      << "\n";
        }
        const long rss = residentKiB();
        peak = std::max(peak, rss);
        if (i == 10) at10 = rss;
        // Reports at the base reading, at each hundredth mission and at the end, which keeps a
        // long run's output short.
        if (i == 10 || i % 100 == 0 || i == count)
            std::cout << "mission " << i << ": resident " << rss << " KiB" << std::endl;
    }
    const long last = residentKiB();
    // From 200000 KiB to 212000 KiB is +6 % and fails. Without a base reading, after fewer than 10
    // missions or where the memory cannot be read, the growth stays 0.
    const double growth = at10 > 0 ? 100.0 * double(last - at10) / double(at10) : 0;
    std::cout << "soak: " << count << " missions (" << won << " won, " << lost << " lost, "
              << errors << " errors); resident after the 10th " << at10 << " KiB, at the end "
              << last << " KiB (" << (growth >= 0 ? "+" : "") << growth << " %), peak " << peak
              << " KiB" << std::endl;
    // A mission in error fails the soak before memory is considered; a lost mission does not,
    // since only the process is on trial here.
    if (errors) return 2;
    if (count >= 10 && growth > 5.0) {
        std::cerr << "sc_bot: the resident memory grew by more than 5 % from the 10th mission\n";
        return 2;
    }
    return 0;
}

// Carries a result from a child process to its parent in playAll. The keys must match those in
// fromJson, and a field added to MissionResult has to be added in both, or it falls back to its
// default whenever more than one job is used.
nlohmann::json toJson(const MissionResult& r) {
    return {{"mission", r.mission},     {"strategy", strategyName(r.strategy)},
            {"seed", r.seed},           {"outcome", static_cast<int>(r.outcome)},
            {"error", r.error},         {"clock", r.clock},
            {"left", r.secondsLeft},    {"score", r.score},
            {"units", r.unitsBought},   {"spent", r.moneySpent},
            {"strikes", r.strikesUsed}, {"bought", r.bought},
            {"struck", r.struck},
            {"played", r.playedSeconds}};
}

// at() throws when a key is missing, and playAll turns that into an error result for the run.
MissionResult fromJson(const nlohmann::json& j) {
    MissionResult r;
    r.mission = j.at("mission");
    // Dereferenced without a test: the name must be one that strategyFromName knows, which holds
    // for names written by toJson.
    r.strategy = *strategyFromName(j.at("strategy").get<std::string>());
    r.seed = j.at("seed");
    r.outcome = static_cast<MissionResult::Outcome>(j.at("outcome").get<int>());
    r.error = j.at("error");
    r.clock = j.at("clock");
    r.secondsLeft = j.at("left");
    r.score = j.at("score");
    r.unitsBought = j.at("units");
    r.moneySpent = j.at("spent");
    r.strikesUsed = j.at("strikes");
    r.bought = j.at("bought");
    r.struck = j.at("struck");
    r.playedSeconds = j.at("played");
    return r;
}

// Plays the runs, up to `jobs` at once in child processes (the game's state is global, so one
// process plays one mission at a time). Results come back in the order of `runs`.
std::vector<MissionResult> playAll(const std::vector<MissionRun::Setup>& runs, int jobs) {
    // Sized in advance so that each result can be put at its run's index, whatever order the
    // children finish in.
    std::vector<MissionResult> out(runs.size());
    // A --jobs value of 0 or 1 plays here, without child processes, and prints each line as soon
    // as its mission ends.
    if (jobs <= 1) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            out[i] = MissionRun::play(runs[i]);
            std::cout << out[i].line() << std::endl;
        }
        return out;
    }
    // What the parent needs to know of a child: which run it plays, and the read end of the pipe
    // its result comes through.
    struct Child {
        std::size_t index;
        int fd;
    };
    std::map<pid_t, Child> running;
    std::size_t next = 0, printed = 0;
    std::vector<bool> done(runs.size(), false);
    // Waits until one child has ended, then takes its result. The pipe still holds the bytes after
    // the writer has gone, so reading them this late loses nothing.
    auto reap = [&]() {
        int status = 0;
        pid_t pid = wait(&status);
        if (pid <= 0) return;
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::string text;
        char buf[4096];
        // Reads until the end of the stream, which comes once every copy of the write end is
        // closed.
        ssize_t n;
        while ((n = read(it->second.fd, buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
        close(it->second.fd);
        MissionResult r;
        try {
            const nlohmann::json j = eng::parseJson(text);
            // A child that died before writing leaves an empty text; throwing here sends it the
            // same way as a result with a missing key.
            if (j.is_discarded()) throw std::runtime_error("no result");
            r = fromJson(j);
        } catch (...) {
            // The run is named from its setup, since the child told nothing. The outcome needs no
            // line because a new MissionResult starts as Error.
            r.mission = runs[it->second.index].mission;
            r.strategy = runs[it->second.index].strategy;
            r.seed = runs[it->second.index].seed;
            r.error = "the run ended without a result (exit status " + std::to_string(status) + ")";
        }
        out[it->second.index] = r;
        done[it->second.index] = true;
        running.erase(it);
        // Lines come out in the order of the runs: if run 2 ends first it is held back until 0 and
        // 1 are done, and then all three may be printed at once.
        while (printed < runs.size() && done[printed])
            std::cout << out[printed++].line() << std::endl;
    };
    // Fills the free places, then waits for one child to end, and repeats until no run is left to
    // start and none is still going. With 3 jobs and 5 runs, three start at once and the fourth
    // starts after the first one ends.
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                perror("pipe");
                std::exit(1);
            }
            // fork() copies unwritten output into the child too; emptying the buffer first keeps
            // those lines from being printed twice.
            std::cout.flush();
            pid_t pid = fork();
            if (pid == 0) {
                // The child only writes, so it gives up its copy of the read end.
                close(fds[0]);
                const std::string text = toJson(MissionRun::play(runs[next])).dump();
                std::size_t off = 0;
                // write() may take only part of the text, so the rest is offered again from where
                // it stopped. If the pipe fails, the text stays short and the parent reports the
                // run as one without a result.
                while (off < text.size()) {
                    ssize_t w = write(fds[1], text.data() + off, text.size() - off);
                    if (w <= 0) break;
                    off += std::size_t(w);
                }
                close(fds[1]);
                // _exit leaves at once, without running the exit handlers and static destructors
                // that the child inherited from the parent.
                _exit(0);
            }
            // The parent must close its own copy of the write end before reading, or the read in
            // reap() would never see the end of the stream. It also keeps children started later
            // from inheriting it.
            close(fds[1]);
            // A large result would fill the pipe before the child exits; results are small.
            running[pid] = {next, fds[0]};
            ++next;
        }
        reap();
    }
    return out;
}

// Plays the campaign, prints what was met on stdout and turns it into an exit code: 0 when all
// went through, 1 when no save folder could be made, 2 when the campaign stopped, the ending did
// not show or the second start did not show every mission complete.
int playCampaign(std::uint64_t seed, const std::string& assets, const std::string& levels,
                 std::string pref, const std::string& screens) {
    if (pref.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sc-campaign-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself with a unique ending, so the text must
        // be writable; afterwards it holds the real folder name.
        if (!mkdtemp(tmpl.data())) {
            std::cerr << "sc_bot: no temporary folder for the save\n";
            return 1;
        }
        pref = tmpl;
    }
    CampaignRun::Setup s;
    s.seed = seed;
    s.assetsDir = assets;
    s.levelsDir = levels;
    s.prefDir = pref;
    s.shotsDir = screens;
    if (!screens.empty()) std::filesystem::create_directories(screens);
    const auto r = CampaignRun::play(s);
    std::cout << "screens met:";
    for (const auto& n : r.screensMet) std::cout << " " << n;
    // Tells a build without an ending screen from a campaign that failed to reach it; only the
    // second counts as a failure below.
    const bool hasEnding = ScreenManager::canShow("End");
    std::cout << "\nending shown: "
              << (r.endingShown ? "yes"
                  : hasEnding   ? "no"
                                : "no (this build has no ending screen)")
              << "\n";
    // The game services as the result screen called them: achievements in the order first
    // reported, and the leaderboard's submissions.
    std::vector<std::string> achievements;
    int submissions = 0, cloudSaves = 0;
    std::string lastTotal = "none";
    for (const auto& c : r.serviceCalls) {
        // Each call is one text, the name and then its argument. The 18 is the length of
        // "unlockAchievement " with its blank, and the 12 below that of "submitScore ", so
        // "submitScore 900" leaves "900".
        if (c.rfind("unlockAchievement ", 0) == 0) {
            const std::string n = c.substr(18);
            // An achievement may be reported more than once; it is listed at its first report
            // only.
            if (std::find(achievements.begin(), achievements.end(), n) == achievements.end())
                achievements.push_back(n);
        } else if (c.rfind("submitScore ", 0) == 0) {
            ++submissions;
            // Overwritten by each submission, so the last one remains; "none" means there was no
            // submission.
            lastTotal = c.substr(12);
        } else if (c == "trySaveGame") {
            ++cloudSaves;
        }
    }
    std::cout << "achievements reported:";
    for (const auto& a : achievements) std::cout << " " << a;
    std::cout << "\nleaderboard: " << submissions << " submissions, last total " << lastTotal
              << "; cloud saves asked: " << cloudSaves;
    std::cout << "\nsecond start on the same save shows every mission complete: "
              << (r.secondStartShowsAllComplete ? "yes" : "no") << "\n";
    std::cout << "save folder: " << pref << "\n";
    std::cout << "record: " << r.record << std::endl;
    // Tested after the summary is printed, so a campaign that stopped halfway still shows how far
    // it came and where its save is.
    if (!r.error.empty()) {
        std::cerr << "sc_bot: the campaign stopped: " << r.error << "\n";
        return 2;
    }
    if (hasEnding && !r.endingShown) {
        std::cerr << "sc_bot: the ending was not shown after the last mission\n";
        return 2;
    }
    return r.secondStartShowsAllComplete ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: no window and no sound card, unless the environment names drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every mission boots the game again: its atlas pages are decoded once per process.
    eng::AssetManager::keepDecodedPictures(true);
    // ...and only those it draws (its pictures of a mission), when it draws them.
    eng::AssetManager::decodeOnFirstDraw(true);
    // -1 stands for "no mission given". It cannot come from the command line, because number()
    // refuses negative values.
    int mission = -1, seeds = 1, jobs = 1, soakCount = 0;
    bool all = false, trace = false, verbose = false, campaign = false;
    std::string pref;
    std::uint64_t seed = 1;
    std::string strategy, table, assets = std::string(SC_SOURCE_DIR) + "/assets", levels;
    std::string screens, withheld, command = "sc_bot";
    int screenW = 760, screenH = 500;
    // The whole command is kept for the balance table, which receives it together with the
    // results.
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as a
        // switch. A switch at the very end has no value and ends the program with 1.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "sc_bot: " << a << " needs a value\n";
                std::exit(1);
            }
            return argv[++i];
        };
        auto number = [&]() -> long {
            const std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // The whole text has to be digits: "12x" stops at the x and is refused, as are an
            // empty text and a negative number.
            if (v.empty() || *end || n < 0) {
                std::cerr << "sc_bot: " << a << " needs a whole number, not \"" << v << "\"\n";
                std::exit(1);
            }
            return n;
        };
        if (a == "--mission")
            mission = static_cast<int>(number());
        else if (a == "--all")
            all = true;
        else if (a == "--campaign")
            campaign = true;
        else if (a == "--pref")
            pref = value();
        else if (a == "--strategy")
            strategy = value();
        else if (a == "--withhold")
            withheld = value();
        else if (a == "--screen") {
            const std::string v = value();
            // Both numbers must be found and lie between 1 and 8192: "1024x768" gives 1024 and
            // 768, while "1024" alone fills only one and is refused.
            if (std::sscanf(v.c_str(), "%dx%d", &screenW, &screenH) != 2 || screenW < 1 ||
                screenH < 1 || screenW > 8192 || screenH > 8192) {
                std::cerr << "sc_bot: --screen needs WxH, not \"" << v << "\"\n";
                return 1;
            }
        }
        else if (a == "--seed")
            seed = static_cast<std::uint64_t>(number());
        else if (a == "--seeds")
            seeds = static_cast<int>(number());
        else if (a == "--table")
            table = value();
        else if (a == "--jobs")
            jobs = static_cast<int>(number());
        else if (a == "--assets")
            assets = value();
        else if (a == "--levels")
            levels = value();
        else if (a == "--trace")
            trace = true;
        else if (a == "--screens")
            screens = value();
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--soak")
            soakCount = static_cast<int>(number());
        else if (a == "--read-save")
            return readSave(value());
        else if (a == "--read-level")
            return readLevel(value());
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "sc_bot: unknown switch " << a << "\n";
            usage();
            return 1;
        }
    }
    // Soak comes before campaign, and campaign before single missions: when several are given the
    // first in this order runs and the others are ignored. --read-save and --read-level act even
    // earlier, as soon as the loop meets them, so switches after them are not read.
    if (soakCount > 0) {
        eng::Log::setQuiet(!verbose);
        return soak(soakCount, seed, assets, levels);
    }
    if (campaign) {
        eng::Log::setQuiet(!verbose);
        return playCampaign(seed, assets, levels, pref, screens);
    }
    // Exactly one of --mission and --all must be given. With neither, both sides are true; with
    // both, both sides are false; either way they are equal and the usage is shown.
    if ((mission < 0) == !all || mission > 19 || seeds < 1) {
        usage();
        return 1;
    }
    // The game's log (missing screens and the like) is for the game's developers, not here.
    eng::Log::setQuiet(!verbose);
    std::vector<BotStrategy> strategies;
    // A strategy named by the user replaces the defaults, for --all as well as for a single
    // mission.
    if (!strategy.empty()) {
        auto s = strategyFromName(strategy);
        if (!s) {
            std::cerr << "sc_bot: unknown strategy \"" << strategy << "\"\n";
            return 1;
        }
        strategies.push_back(*s);
    } else if (all) {
        strategies = {BotStrategy::Idle, BotStrategy::Spam, BotStrategy::Reference};
    } else {
        strategies = {BotStrategy::Reference};
    }

    // The list is built by mission, then strategy, then seed, and playAll keeps that order. --all
    // with two seeds and the default strategies makes 20 * 3 * 2 = 120 runs.
    std::vector<MissionRun::Setup> runs;
    for (int m = all ? 0 : mission; m <= (all ? 19 : mission); ++m)
        for (auto st : strategies)
            for (int k = 0; k < seeds; ++k) {
                MissionRun::Setup s;
                s.mission = m;
                s.strategy = st;
                // Every mission and strategy gets the same seeds, so their results can be
                // compared: --seed 7 --seeds 3 plays 7, 8 and 9.
                s.seed = seed + static_cast<std::uint64_t>(k);
                s.assetsDir = assets;
                s.levelsDir = levels;
                s.trace = trace;
                s.shotsDir = screens;
                s.withheld = withheld;
                s.screenW = screenW;
                s.screenH = screenH;
                runs.push_back(s);
            }
    const auto results = playAll(runs, jobs);

    bool error = false;
    BalanceTable bt;
    for (const auto& r : results) {
        // Runs in error go into the table too. They also set the exit code to 2, whereas a lost
        // mission is an ordinary result.
        bt.add(r);
        if (r.outcome == MissionResult::Outcome::Error) error = true;
    }
    if (!table.empty()) {
        // The same default folder as in MissionRun::play, so the table describes the level files
        // that were played.
        const std::string dir = levels.empty() ? assets + "/levels" : levels;
        for (int m = all ? 0 : mission; m <= (all ? 19 : mission); ++m) {
            const auto text =
                eng::AssetManager::readFile(dir + "/level_" + std::to_string(m) + ".json");
            // A level that cannot be read or decoded is passed over without a message, and the
            // table is written without its level data.
            if (auto rec = text ? LevelRecord::fromText(*text, nullptr) : std::nullopt)
                bt.setLevel(m, {rec->width, rec->time, rec->money, rec->income});
        }
        std::ofstream f(table);
        f << bt.markdown(command);
        // A stream that could not be opened stays failed through the output above, so this one
        // test covers the opening as well.
        if (!f) {
            std::cerr << "sc_bot: cannot write " << table << "\n";
            return 1;
        }
    }
    return error ? 2 : 0;
}
