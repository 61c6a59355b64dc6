// The game's own figures: the logic frame of the heaviest battle, its growth over many missions
// in one process, the pixels a full battlefield frame fills, start-up against bare decoding, and
// a whole headless mission against real time.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MissionRun.h"
#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "core/Unit.h"
#include "effects/Effect.h"
#include "effects/GravityObj.h"
#include "enemies/EnBase.h"
#include "enemies/GrMine.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "heroes/HeroBase.h"
#include "support/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A wide level with no columns of its own, endless money and no income: the battle is the one the
// benchmark keeps up.
const char* kOpenField = R"({"data0":[],"data1":[],"data2":[],"data3":[],"data4":[],"data5":[],)"
                         R"("time":999,"width":300,"type":2,"money":100000,"income":0})";

constexpr int kHeroes = 30, kEnemies = 30, kShotsAndEffects = 150;
// Enemies of every kind that stands and fights: soldiers, forts, vehicles, buildings, aircraft.
// A ground mine (level code 16) is none of them: it adds no enemy, so drawn among them it kept
// being laid, and on a field that never scrolls the mines piled up (1 to 12 over a run), which
// no mission does. The battle keeps its own mines instead.
const int kEnemyCodes[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};
// Ground mines on the field at any time: as many as the most any level lays (two), laid at
// set-up and laid again ahead of the heroes when one goes off, as new ones would scroll in.
constexpr int kMines = 2;
const char* const kEffects[] = {"Expl_1_", "Expl_2_", "Expl_3_", "Fire", "R_Fire"};

// One screen of the field: the width a front of the battle spreads over.
constexpr int kFrontWidth = 760;

// What the battle's rules did over some frames, per frame.
struct Tally {
    double hits = 0;       // units that lost life (a kill counts)
    double lifeLost = 0;   // life points taken
    double deaths = 0;     // units killed
    double debris = 0;     // pieces of debris flying
    double attacking = 0;  // units with a target
    double units = 0;
};

// Booted game on the open field, with the battle topped up to its size before every frame.
class Battle {
  public:
    // A battle of `units` units, half heroes and half enemies, with projectiles and effects in
    // the same proportion as the heaviest battle's (150 to 60 units). With `fronts` above one,
    // the field is that many screens wide and the battle spreads over it: every unit, mine and
    // effect is laid on one of the fronts in turn, each front as dense as the one-front battle.
    // The screen is as wide as the field, so that every front is in reach (units engage only
    // what is within a screen of the view's left edge).
    explicit Battle(int units = kHeroes + kEnemies, int fronts = 1)
        : heroes_(units / 2), enemies_(units - units / 2),
          shots_(units * kShotsAndEffects / (kHeroes + kEnemies)), fronts_(fronts) {
        eng::Log::setQuiet(true);
        Harness::Options o;
        if (fronts_ > 1) {
            o.desktop = false;  // a device screen is laid out to any width
            o.screenW = kFrontWidth * fronts_;
        }
        h = std::make_unique<Harness>(o);
        GV::assets->addJson("level_15", kOpenField);
        h->startMission(15);
        h->step();
        layMines();
    }
    ~Battle() {
        h.reset();
        eng::Log::setQuiet(false);
    }
    void layMines() {
        for (int n = mines(); n < kMines * fronts_; ++n)
            GrMine::make(frontCentre(n) + 35 * Amath::random(0, 12) -
                         static_cast<int>(GV::game->_stage->x));
    }
    void topUp() {
        Game& g = *GV::game;
        layMines();
        while (g.heroes.length() < heroes_) {
            auto hero = createHero(Amath::random(0, 6));
            if (hero && fronts_ > 1) hero->x = hero->x + kFrontWidth * (laid_++ % fronts_);
        }
        for (int i = 0; g.enemies.length() < enemies_ && i < 100 + enemies_; ++i) {
            const int code = kEnemyCodes[Amath::random(0, std::size(kEnemyCodes) - 1)];
            const int cellX = frontCentre(laid_++) + 35 * Amath::random(0, 12) -
                              static_cast<int>(g._stage->x);
            createFromLevelCode(code, cellX, GV::grY - 35 * Amath::random(1, 3));
        }
        while (g.objs.length() + g.effects.length() < shots_)
            Effect::make(frontCentre(laid_++) + Amath::random(-300, 300) -
                             static_cast<int>(g._stage->x),
                         GV::grY - Amath::random(0, 200),
                         kEffects[Amath::random(0, std::size(kEffects) - 1)], 24);
    }
    // Where the one-front battle centres its cells, on the front `turn` falls on.
    int frontCentre(int turn) const {
        return fronts_ > 1 ? kFrontWidth / 2 + kFrontWidth * (turn % fronts_) : GV::cent_X;
    }
    // Frames played on past the timed ones, with what the rules did in each counted (the
    // counting touches every unit, so it is kept out of the timed frames).
    Tally tally(int frames) {
        Tally t;
        struct Seen {
            std::weak_ptr<IGameObject> o;
            const Unit* u;
            int life;
        };
        std::vector<Seen> seen;
        for (int f = 0; f < frames; ++f) {
            topUp();
            seen.clear();
            for (const auto* list : {&GV::game->heroes, &GV::game->enemies})
                for (const auto& o : list->objects)
                    if (o && o->toUnit() && !o->toUnit()->_isFree)
                        seen.push_back({o, o->toUnit(), o->toUnit()->_life});
            h->step();
            for (const auto& s : seen) {
                const auto alive = s.o.lock();
                const bool dead = !alive || s.u->_isFree || s.u->_life <= 0;
                const int lost = dead ? std::max(s.life, 0) : s.life - s.u->_life;
                t.hits += lost > 0 || dead;
                t.lifeLost += std::max(lost, 0);
                t.deaths += dead;
            }
            for (const auto& o : GV::game->effects.objects)
                if (dynamic_cast<GravityObj*>(o.get())) ++t.debris;
            for (const auto* list : {&GV::game->heroes, &GV::game->enemies})
                for (const auto& o : list->objects)
                    if (o && o->toUnit() && !o->toUnit()->_isFree) {
                        ++t.units;
                        t.attacking += o->toUnit()->_isAttack;
                    }
        }
        for (double* v : {&t.hits, &t.lifeLost, &t.deaths, &t.debris, &t.attacking, &t.units})
            *v /= frames;
        return t;
    }
    // The battle under way: two seconds of it before anything is timed.
    void warmUp() {
        for (int i = 0; i < 120; ++i) {
            topUp();
            h->step();
        }
    }
    // One frame of the battle topped up to its size: the time of the step alone.
    double timedStep() {
        topUp();
        lastUnits = units();
        lastShots = shotsAndEffects();
        const auto t0 = Clock::now();
        h->step();
        return since(t0);
    }
    int lastUnits = 0, lastShots = 0;  // what the last timed step played
    int units() const { return GV::game->heroes.length() + GV::game->enemies.length(); }
    // Every display object under the battlefield's stage.
    int displayObjects() const { return count(*GV::game->_stage); }
    static int count(const eng::DisplayObject& o) {
        int n = 1;
        if (const auto* c = o.asContainer())
            for (int i = 0; i < c->numChildren(); ++i) n += count(*c->getChildAt(i));
        return n;
    }
    int shotsAndEffects() const { return GV::game->objs.length() + GV::game->effects.length(); }
    // Ground mines among the objects: a mine stays until a hero steps on it.
    int mines() const {
        int n = 0;
        for (const auto& o : GV::game->objs.objects)
            if (dynamic_cast<GrMine*>(o.get())) ++n;
        return n;
    }
    std::unique_ptr<Harness> h;

  private:
    int heroes_, enemies_, shots_, fronts_;
    int laid_ = 0;  // units and effects laid on the wide field: the next goes to the next front
};

// One logic frame of a battle of 60 units and 150 projectiles and effects: the time of the step
// alone (the top-up before it is not counted).
void BM_HeaviestBattleLogicFrame(benchmark::State& state) {
    Battle b;
    b.warmUp();
    std::vector<double> frames;
    const int objectsAtStart = b.displayObjects();
    const int shotsAtStart = GV::game->objs.length();
    const int minesAtStart = b.mines();
    const double clipsAtStart = double(GV::animationClock->size()), tweensAtStart = double(GV::tweens->size());
    for (auto _ : state) {
        const double s = b.timedStep();
        state.SetIterationTime(s);
        frames.push_back(s);
    }
    state.counters["median_us"] = median(frames) * 1e6;
    // The first and the last tenth of the frames: what piles up as one battle goes on.
    const std::size_t tenth = frames.size() / 10;
    state.counters["first_tenth_us"] =
        median(std::vector<double>(frames.begin(), frames.begin() + tenth)) * 1e6;
    state.counters["last_tenth_us"] =
        median(std::vector<double>(frames.end() - tenth, frames.end())) * 1e6;
    state.counters["display_objects_start"] = objectsAtStart;
    state.counters["projectiles_start"] = shotsAtStart;
    state.counters["projectiles_end"] = GV::game->objs.length();
    state.counters["mines_start"] = minesAtStart;
    state.counters["mines_end"] = b.mines();
    state.counters["animations_start"] = clipsAtStart;
    state.counters["animations_end"] = double(GV::animationClock->size());
    // Clips the clock leaves out of its walk after the last frame: between two frame changes,
    // paused, or ended on their last frame.
    state.counters["animations_resting_end"] = double(GV::animationClock->resting());
    state.counters["tweens_start"] = tweensAtStart;
    state.counters["tweens_end"] = double(GV::tweens->size());
    state.counters["display_objects_end"] = b.displayObjects();
    state.counters["units"] = b.lastUnits;
    state.counters["shots_effects"] = b.lastShots;
}
BENCHMARK(BM_HeaviestBattleLogicFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The logic frame of battles of 10, 100 and 400 units: a frame whose cost grows faster than the
// battle shows a per-object scan of a whole list.
//
// Both report what the rules did per frame, counted over 300 frames played on after the timed
// ones: units hit, life taken, units killed, debris flying, and units with a target, each also
// per unit of the battle; a battle whose frame costs more per unit does more per unit.
void frameByUnits(benchmark::State& state, int fronts) {
    Battle b(static_cast<int>(state.range(0)), fronts);
    b.warmUp();
    std::vector<double> frames;
    for (auto _ : state) {
        const double s = b.timedStep();
        state.SetIterationTime(s);
        frames.push_back(s);
    }
    state.counters["median_us"] = median(frames) * 1e6;
    state.counters["units"] = b.lastUnits;
    state.counters["per_unit_us"] = b.lastUnits ? median(frames) * 1e6 / b.lastUnits : 0;
    const Tally t = b.tally(300);
    const double n = t.units > 0 ? t.units : 1;
    state.counters["hits"] = t.hits;
    state.counters["hits_per_unit"] = t.hits / n;
    state.counters["life_lost"] = t.lifeLost;
    state.counters["life_lost_per_unit"] = t.lifeLost / n;
    state.counters["deaths"] = t.deaths;
    state.counters["deaths_per_unit"] = t.deaths / n;
    state.counters["debris"] = t.debris;
    state.counters["debris_per_unit"] = t.debris / n;
    state.counters["attacking_share"] = t.attacking / n;
    state.counters["animations"] = double(GV::animationClock->size());
    state.counters["tweens"] = double(GV::tweens->size());
    state.counters["display_objects"] = b.displayObjects();
    state.counters["shots_effects"] = b.shotsAndEffects();
}
void BM_LogicFrameByUnits(benchmark::State& state) {
    frameByUnits(state, 1);
}
BENCHMARK(BM_LogicFrameByUnits)
    ->Arg(10)
    ->Arg(100)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The same battles at the same density: the field is a screen wide for every hundred units
// (four screens for 400), so each unit has as many neighbours at every size and a frame that
// costs more per unit shows the engine's own growth, not the rules' work on a crowded field.
void BM_LogicFrameByUnitsSameDensity(benchmark::State& state) {
    frameByUnits(state, std::max(1, static_cast<int>(state.range(0)) / 100));
}
BENCHMARK(BM_LogicFrameByUnitsSameDensity)
    ->Arg(100)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// One short heavy battle in a fresh game: the median of its frames after the first second.
double playShortMission() {
    Battle b;
    std::vector<double> frames;
    for (int i = 0; i < 240; ++i) {
        b.topUp();
        const auto t0 = Clock::now();
        b.h->step();
        if (i >= 60) frames.push_back(since(t0));
    }
    return median(frames);
}

// Forty missions in one process, each a short heavy battle: the median logic frame of the last
// five against the first five shows anything that grows from mission to mission.
void BM_LogicFrameOverFortyMissions(benchmark::State& state) {
    std::vector<double> perMission;
    for (auto _ : state) {
        perMission.clear();
        for (int m = 0; m < 40; ++m) perMission.push_back(playShortMission());
    }
    const std::vector<double> first(perMission.begin(), perMission.begin() + 5);
    const std::vector<double> last(perMission.end() - 5, perMission.end());
    state.counters["first5_us"] = median(first) * 1e6;
    state.counters["last5_us"] = median(last) * 1e6;
    state.counters["growth"] = median(last) / median(first);
}
BENCHMARK(BM_LogicFrameOverFortyMissions)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pixels one frame of a full battlefield writes, against the screen's, at three screen
// widths; and the rendering time on the headless software renderer.
void BM_BattlefieldFill(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), hgt = static_cast<int>(state.range(1));
    eng::Log::setQuiet(true);
    Harness::Options o;
    o.desktop = false;
    o.screenW = w;
    o.screenH = hgt;
    Harness h(o);
    GV::assets->addJson("level_15", kOpenField);
    h.startMission(15);
    for (int i = 0; i < 240; ++i) {
        if (i % 20 == 0 && GV::game->heroes.length() < kHeroes) createHero(i / 20 % 7);
        h.step();
    }
    eng::RenderStats s;
    for (auto _ : state) s = h.display().render();
    state.counters["fill_ratio"] = s.outputPixels ? s.filledPixels / s.outputPixels : 0;
    state.counters["clear_skipped"] = s.clearSkipped;
    state.counters["quads"] = s.quads;
    eng::Log::setQuiet(false);
}
BENCHMARK(BM_BattlefieldFill)
    ->Args({760, 500})
    ->Args({1280, 720})
    ->Args({780, 360})
    ->Unit(benchmark::kMillisecond);

// Start-up of the shipped game (no kept pictures) up to the first frame after the services have
// reported, against reading and decoding the same picture files and parsing the same levels one
// after the other in this process.
void BM_StartupVsBareDecoding(benchmark::State& state) {
    eng::Log::setQuiet(true);
    const std::string assets = std::string(SC_SOURCE_DIR) + "/assets/";
    std::vector<double> startup, bare;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            Harness::Options o;
            o.keepDecodedPictures = false;
            o.boot = false;
            Harness h(o);
            while (!h.main()._isGameInit) h.step();
            h.display().render();
            startup.push_back(since(t0));
        }
        t0 = Clock::now();
        for (const char* png : {"atlas/art.png", "atlas/menu.png", "back/back1.png",
                                "back/back2.png", "font/font_0.png"}) {
            SDL_Surface* s = IMG_Load((assets + png).c_str());
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
        for (int n = 0; n < 20; ++n) {
            auto text = eng::AssetManager::readFile(assets + "levels/level_" + std::to_string(n) +
                                                    ".json");
            auto j = nlohmann::json::parse(text ? *text : "null", nullptr, false);
            benchmark::DoNotOptimize(j);
        }
        bare.push_back(since(t0));
    }
    eng::AssetManager::keepDecodedPictures(false);
    state.counters["startup_ms"] = median(startup) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(startup) / median(bare);
    eng::Log::setQuiet(false);
}
BENCHMARK(BM_StartupVsBareDecoding)->Iterations(9)->Unit(benchmark::kMillisecond);

// A whole mission played by the reference bot, start-up included, as the shipped game loads:
// game seconds per real second.
void BM_HeadlessMission(benchmark::State& state) {
    eng::Log::setQuiet(true);
    eng::AssetManager::keepDecodedPictures(false);
    eng::AssetManager::decodeOnFirstDraw(true);  // as a headless run of the game does
    MissionRun::Setup s;
    s.mission = static_cast<int>(state.range(0));
    s.strategy = BotStrategy::Reference;
    s.seed = 1;
    s.assetsDir = std::string(SC_SOURCE_DIR) + "/assets";
    double played = 0, wall = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const MissionResult r = MissionRun::play(s);
        wall += since(t0);
        played += r.playedSeconds;
    }
    eng::AssetManager::keepDecodedPictures(false);
    eng::AssetManager::decodeOnFirstDraw(false);
    state.counters["game_s"] = played / state.iterations();
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
    eng::Log::setQuiet(false);
}
BENCHMARK(BM_HeadlessMission)->Arg(0)->Arg(9)->Arg(19)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// One battle of `units` units (over `fronts` screens) kept in this process, played on request,
// so that two battles in two processes can be timed in turns a few milliseconds apart: a change
// of the machine's speed then falls on both halves of a pair. After its warm-up it prints
// "ready"; then each line it reads holds a count of frames, which it plays (topped up, as the
// benchmarks) and answers with the median of their times in microseconds, and what the battle
// holds after them. A count of zero, a line that is not a count, or the end of the input ends it.
// With `age` above zero the process first plays that many short missions, as the forty of
// BM_LogicFrameOverFortyMissions do: its battle against the same battle in a fresh process shows
// what a long session leaves behind, each pair timed within milliseconds.
int runBattleStepper(int units, int fronts, int age) {
    if (units < 1 || units > 2000 || fronts < 1 || fronts > 16 || age < 0 || age > 200) {
        std::fprintf(stderr,
                     "battle stepper: units 1 to 2000, fronts 1 to 16 and missions before it 0 to "
                     "200, not %d, %d and %d\n",
                     units, fronts, age);
        return 2;
    }
    for (int m = 0; m < age; ++m) playShortMission();
    Battle b(units, fronts);
    b.warmUp();
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<double> frames;
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        char* end = nullptr;
        const long n = std::strtol(line, &end, 10);
        if (end == line || n <= 0 || n > 100000) break;
        frames.clear();
        for (long i = 0; i < n; ++i) frames.push_back(b.timedStep());
        // The median, then what the battle holds: units, projectiles and effects, display
        // objects, clips and tweens on the clocks.
        std::printf("%.4f %d %d %d %zu %zu\n", median(frames) * 1e6, b.lastUnits, b.lastShots,
                    b.displayObjects(), GV::animationClock->size(), GV::tweens->size());
        std::fflush(stdout);
    }
    return 0;
}

namespace {

// A window grown across the 2x rule and back, as the shipped game loads (no kept pictures) and
// paced as the window's loop is, a step every 1/60 s: the longest a single step takes while the
// other set loads (the hitch a player may see), the time the steps took in all, and how many
// steps the loading spans; both ways.
void BM_PictureSetSwitch(benchmark::State& state) {
    eng::Log::setQuiet(true);
    std::vector<double> longest, whole, steps;
    for (auto _ : state) {
        Harness::Options o;
        o.keepDecodedPictures = false;
        o.window = true;
        Harness h(o);
        for (auto [w, hh] : {std::pair{1520, 1000}, std::pair{760, 500}}) {
            h.resizeWindow(w, hh);
            double most = 0, all = 0;
            int n = 0;
            do {
                const auto t0 = Clock::now();
                h.step();
                const double s = since(t0);
                most = std::max(most, s);
                all += s;
                ++n;
                if (s < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - s) * 1000));
            } while (GV::assets->switchingContentSet() && n < 100);
            longest.push_back(most);
            whole.push_back(all);
            steps.push_back(n);
        }
    }
    state.counters["longest_step_ms"] = median(longest) * 1e3;
    state.counters["switch_ms"] = median(whole) * 1e3;
    state.counters["steps"] = median(steps);
    eng::Log::setQuiet(false);
}
BENCHMARK(BM_PictureSetSwitch)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
