#!/usr/bin/env bash
# Measures the game as a player's machine sees it and prints every figure of the performance table
# with its ratio and goal: memory (peak RSS read from /proc), start-up, frame pacing (windowed runs
# under Xvfb), the CPU of a still screen, filled pixels, the logic frame and a whole headless
# mission. docs/performance.md holds its output. Usage: measure.sh [BUILD_DIR] (default
# build-measure, a Release build).
# Every ratio is taken in pairs run one right after the other (A B A B ...): each pair gives its
# own ratio, and the table shows their median with the lowest and highest, so that a busy moment
# on the machine spoils one pair, not the figure. PAIRS sets how many (default 5, at least 5).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" xvfb python3 libgl1-mesa-dri
build=${1:-build-measure}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
sdl=$(bash scripts/desktop-sdl.sh | tail -1)  # the game's own static SDL, as scripts/play.sh builds it
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSC_BUILD_TESTS=OFF "-DSC_SDL_PREFIX=$sdl" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$JOBS" --target strikecolumn strikecolumn_bench sc_bare >/dev/null

game=$build/app/strikecolumn
bare=$build/bench/sc_bare
run="python3 scripts/measure_run.py"
input=tests/data/mission0_assault_push.json
out=${MEASURE_OUT:-$(mktemp -d)}  # MEASURE_OUT keeps the runs' figures in that folder
mkdir -p "$out"
trap '[ -n "${MEASURE_OUT:-}" ] || rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

# A display of our own for the windowed runs.
for n in $(seq 91 140); do [ -e /tmp/.X11-unix/X$n ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy

echo "measuring (a few minutes)..." >&2
# Every run keeps its save in a folder of its own, and the headless runs play without services, as
# the seeded replay does (the same frames every time).
fresh() { mktemp -d -p "$out" save.XXXX; }
mission=(--mission 0 --seed 1 --input $input)
pairs=${PAIRS:-5}
[ "$pairs" -ge 5 ] || pairs=5
# Headless memory, in pairs: a whole mission of the game (won by frame 3500, run to 6000), then the
# bare process holding the same textures. The headless speed: a whole mission five times (it
# prints when the game had started and when the last frame had run); a frame of the battle for
# the fill; the bare process without the textures, once, for the table's text.
for i in $(seq "$pairs"); do
  $run "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 6000 --report "$out/r_$i.json" > "$out/headless_$i.json"
  $run "$bare" --headless textures > "$out/floor_tex_$i.json"
done
for i in 1 2 3 4 5; do
  $run SC_STARTUP_TIMES=1 "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 6000 > "$out/hmission_$i.json"
done
$run "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 2500 --report "$out/battle.json" > /dev/null
$run "$bare" --headless window > "$out/floor.json"
# Windowed start-up, nine pairs of each: the game's own work (without services) against the bare
# window; then three with the local services, whose sign-in answers after its 250 ms.
# A returning player's start: one save folder, made by a first run that is not counted (it also
# fills the driver's shader cache, as any earlier run of the game would have).
returning=$(fresh)
$run DISPLAY=$disp SC_STARTUP_TIMES=1 "$game" --services none --save-dir "$returning" > /dev/null
for i in $(seq 9); do
  $run DISPLAY=$disp SC_STARTUP_TIMES=1 "$game" --services none --save-dir "$returning" > "$out/start_$i.json"
  $run DISPLAY=$disp "$bare" window > "$out/bwin_$i.json"
  $run DISPLAY=$disp "$bare" drawn > "$out/bdrawn_$i.json"
  $run DISPLAY=$disp "$bare" decode > "$out/bdec_$i.json"
done
for i in 1 2 3; do
  $run DISPLAY=$disp SC_STARTUP_TIMES=1 "$game" --save-dir "$returning" > "$out/startsvc_$i.json"
done
# In pairs: the same eight seconds of a mission with vsync off and on, on the window's renderer and
# on the software renderer, and the bare window holding the textures for as long (memory).
for i in $(seq "$pairs"); do
  for r in default software; do
    drv=(); [ $r = software ] && drv=(SDL_RENDER_DRIVER=software)
    $run DISPLAY=$disp "${drv[@]}" SC_FRAME_COUNTS=1 SDL_RENDER_VSYNC=1 "$game" "${mission[@]}" --save-dir "$(fresh)" --frames 480 > "$out/vsync_on_${r}_$i.json"
    $run DISPLAY=$disp "${drv[@]}" SC_FRAME_COUNTS=1 SDL_RENDER_VSYNC=0 "$game" "${mission[@]}" --save-dir "$(fresh)" --frames 480 > "$out/vsync_off_${r}_$i.json"
  done
  $run DISPLAY=$disp "$bare" textures 8 > "$out/bare_tex_$i.json"
done
$run DISPLAY=$disp "$bare" held 8 > "$out/bare_held.json"
# A still screen against a bare window presenting at vsync, in pairs: the CPU from logic frame 300
# (the title's animations have settled, the map and the pause have been shown) to the end of
# frame 720, and the bare window's CPU over five seconds of frames.
for i in $(seq "$pairs"); do
  for s in title map pause; do
    case $s in
      title) sw=() ;;
      map) sw=(--open-screen Map) ;;
      pause) sw=(--mission 1 --open-overlay Pause) ;;
    esac
    $run DISPLAY=$disp SC_CPU_FROM_FRAME=300 "$game" --services none "${sw[@]}" --save-dir "$(fresh)" --frames 720 > "$out/still_${s}_$i.json"
    $run DISPLAY=$disp "$bare" window 5 > "$out/still_bare_${s}_$i.json"
  done
done
# The logic frame at 400 units against 100: the battles of 10, 100 and 400 units (and 400 at the
# same density) each held in a process of its own and played in turns on one core, 20 frames each
# a round (`scripts/battle-pairs.py`): every round is a pair timed within some 3 ms, so a change of
# the machine's speed, which here comes within a second, falls on both of its halves (separate
# runs of the benchmark, even one right after the other, put a second or more between the halves
# of a pair). 100 rounds are the benchmark's 2000 frames; as many fresh sets as pairs elsewhere.
# The same rounds hold the heaviest battle twice, in a fresh process and in one 35 missions old:
# the growth over a long session, timed in turns as well.
# Between the sets, the heaviest battle's benchmark on its own: its median over those runs, spread
# over the minutes of the sets, so that one slow moment of the machine does not make the figure
# (two runs of the same code, minutes apart, gave 9.0 us and 10.6 us).
for i in $(seq "$pairs"); do
  python3 scripts/battle-pairs.py "$build/bench/strikecolumn_bench" "$out/units_pairs_$i.json" 100 1
  SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" --benchmark_filter='Heaviest' \
    --benchmark_format=json > "$out/heaviest_$i.json" 2>/dev/null
done
# The benchmarks of the same figures; the start-up against decoding and the growth over forty
# missions are each a ratio within one process, repeated (their spread is shown).
SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" \
  --benchmark_filter='BattlefieldFill|HeadlessMission|CpuPerSprite' \
  --benchmark_format=json > "$out/bench.json" 2>/dev/null
SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" \
  --benchmark_filter='StartupVsBare' --benchmark_repetitions="$pairs" \
  --benchmark_format=json > "$out/bench_startup.json" 2>/dev/null
SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" \
  --benchmark_filter='FortyMissions' --benchmark_repetitions=3 \
  --benchmark_format=json > "$out/bench_forty.json" 2>/dev/null

python3 - "$out" "$(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD 2>/dev/null || echo ' (with changes)')" <<'PY'
import glob, json, os, re, statistics, struct, sys
d = sys.argv[1]
def j(name): return json.load(open(os.path.join(d, name)))
def runs(pattern):
    """The runs of a numbered series (name_1.json, name_2.json, ...) in the order they ran."""
    files = glob.glob(os.path.join(d, pattern))
    files.sort(key=lambda f: int(re.search(r"_(\d+)\.json$", f).group(1)))
    return [json.load(open(f)) for f in files]
def stamp(r, key):
    v = r["ms"].get(key) if key in r["ms"] else r.get(key)
    return float("nan") if v is None else v
def med(pattern, key):
    vals = [v for v in (stamp(r, key) for r in runs(pattern)) if v == v]
    return statistics.median(vals) if vals else float("nan")
def paired(a_pattern, b_pattern, fa, fb):
    """The median of the per-pair ratios fa(A_i) / fb(B_i), with the lowest and the highest."""
    rs = [fa(a) / fb(b) for a, b in zip(runs(a_pattern), runs(b_pattern))]
    rs = [r for r in rs if r == r]
    if not rs: return float("nan"), float("nan"), float("nan"), 0
    return statistics.median(rs), min(rs), max(rs), len(rs)
def spread(p): return f"{p[0]:.2f}x ({p[3]} pairs: {p[1]:.2f}-{p[2]:.2f})"
def rss(r): return max(r["peak_mib"], r["maxrss_mib"])
def settled_cpu(r):
    """Cores used between the marks the run printed (cpu-from, cpu-to)."""
    c, m = r["counts"], r["ms"]
    if "cpu-to-us" not in c or "cpu-from-us" not in c: return float("nan")
    return (c["cpu-to-us"] - c["cpu-from-us"]) / 1000 / (m["cpu-to"] - m["cpu-from"])
def png_bytes():
    total = 0
    for p in ["atlas/art.png", "atlas/menu.png", "back/back1.png", "back/back2.png", "font/font_0.png"]:
        w, h = struct.unpack(">II", open("assets/" + p, "rb").read(24)[16:24])
        total += w * h * 4
    return total / 2**20
def load_bench(name):
    return [b for b in j(name)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
bench = {b["name"]: b for b in load_bench("bench.json")}
def counter(prefix, key, table=None):
    for n, b in (table or bench).items():
        if n.startswith(prefix): return b.get(key, float("nan"))
    return float("nan")
def repeated(name, prefix, key):
    """A counter over the repetitions of one benchmark: median, lowest, highest, count."""
    vals = [b[key] for b in load_bench(name) if b["name"].startswith(prefix) and key in b]
    if not vals: return float("nan"), float("nan"), float("nan"), 0
    return statistics.median(vals), min(vals), max(vals), len(vals)
def reps(p): return f"{p[0]:.2f}x ({p[3]} runs: {p[1]:.2f}-{p[2]:.2f})"
rows = []
def row(figure, value, ratio, goal, ok):
    rows.append((figure, value, ratio, goal, "yes" if ok else "NO"))

h, fl = runs("headless_*.json")[0], j("floor.json")
peak, floor, held = med("headless_*.json", "peak_mib"), rss(fl), med("floor_tex_*.json", "peak_mib")
pm = paired("headless_*.json", "floor_tex_*.json", rss, rss)
decoded = png_bytes()
row("Headless peak RSS, a whole mission", f"{peak:.1f} MiB; a bare process holding the same textures {held:.1f} MiB (pictures {decoded:.1f} MiB decoded, bare process without them {floor:.1f} MiB)",
    spread(pm), "<= 1.15x the bare process with the pictures", pm[0] <= 1.15)
bt = runs("bare_tex_*.json")[0]
wm = paired("vsync_on_default_*.json", "bare_tex_*.json", rss, rss)
wp, bp = med("vsync_on_default_*.json", "peak_mib"), med("bare_tex_*.json", "peak_mib")
bh = rss(j("bare_held.json"))
row("Windowed peak RSS against a bare SDL window holding the same textures (the " + str(bt["counts"].get("set", "?")) + "x set, both)",
    f"{wp:.1f} vs {bp:.1f} MiB; the bare window holding the sound effects too, its sound device open: {bh:.1f} MiB ({wp / bh:.2f}x)",
    spread(wm), "<= 1.05x", wm[0] <= 1.05)
first = lambda k: (lambda r: stamp(r, k))
gf, bf, bq = med("start_*.json", "first-frame"), med("bwin_*.json", "first-frame"), med("bdrawn_*.json", "first-frame")
sf = paired("start_*.json", "bwin_*.json", first("first-frame"), first("first-frame"))
sq = paired("start_*.json", "bdrawn_*.json", first("first-frame"), first("first-frame"))
row("Process start to the first presented frame (logo), 9 pairs", f"{gf:.0f} ms; bare SDL window {bf:.0f} ms (its frame cleared only); the bare window drawing one quad in its frame, as the logo's are drawn, {bq:.0f} ms ({spread(sq)})", spread(sf), "<= 1.1x", sf[0] <= 1.1)
gs, bd = med("start_*.json", "first-game-frame"), med("bdec_*.json", "done")
gt, gsvc, gtsvc = med("start_*.json", "first-title-frame"), med("startsvc_*.json", "first-game-frame"), med("startsvc_*.json", "first-title-frame")
sg = paired("start_*.json", "bdec_*.json", first("first-game-frame"), first("done"))
row("Start-up to the first frame of the started game (every file loaded; windowed, no services), against a window decoding the same pictures and effects, 9 pairs",
    f"{gs:.0f} ms vs {bd:.0f} ms. The Title itself shows at {gt:.0f} ms (the fade that leads to it darkens for 0.5 s and holds 0.2 s). With the local services: started {gsvc:.0f} ms, Title {gtsvc:.0f} ms (median of 3)",
    spread(sg), "<= 1.2x", sg[0] <= 1.2)
sr = repeated("bench_startup.json", "BM_StartupVsBareDecoding", "ratio")
row("Start-up to the first frame of the started game (headless, in one process), against decoding the same files there",
    f"{counter('BM_StartupVsBareDecoding', 'startup_ms', {b['name']: b for b in load_bench('bench_startup.json')}):.0f} ms vs {counter('BM_StartupVsBareDecoding', 'bare_ms', {b['name']: b for b in load_bench('bench_startup.json')}):.0f} ms (the first repetition)", reps(sr), "<= 1.2x", sr[0] <= 1.2)
cores = lambda r: r["cpu_s"] / r["wall_s"]
for r in ["default", "software"]:
    on_runs, off_runs = runs(f"vsync_on_{r}_*.json"), runs(f"vsync_off_{r}_*.json")
    on, off = on_runs[0], off_runs[0]
    pc = paired(f"vsync_off_{r}_*.json", f"vsync_on_{r}_*.json", cores, cores)
    coff, con = statistics.median(map(cores, off_runs)), statistics.median(map(cores, on_runs))
    name = on["counts"].get("renderer-software") and "software" or [k[9:] for k in on["counts"] if k.startswith("renderer-")][0]
    fps_on = statistics.median(x["counts"]["presented"] / x["wall_s"] for x in on_runs)
    dup = max(x["counts"]["presented"] - x["counts"]["steps"] for x in off_runs)
    row(f"CPU with vsync off against vsync on, windowed mission ({name} renderer)",
        f"{coff:.2f} vs {con:.2f} cores; vsync on: {fps_on:.0f} frames a second; vsync off: {off['counts']['presented']} frames presented for {off['counts']['steps']} logic steps (the first pair)",
        spread(pc), "<= 1.2x; no frame presented twice", pc[0] <= 1.2 and dup <= 0)
names = {"title": "the title once its animations have settled", "map": "the map", "pause": "a paused mission"}
for s_ in ["title", "map", "pause"]:
    pc = paired(f"still_{s_}_*.json", f"still_bare_{s_}_*.json", settled_cpu, settled_cpu)
    g = statistics.median(map(settled_cpu, runs(f"still_{s_}_*.json")))
    b = statistics.median(map(settled_cpu, runs(f"still_bare_{s_}_*.json")))
    row(f"CPU of a still screen, {names[s_]} (from logic frame 300 to 720, windowed), against a bare SDL window presenting at vsync",
        f"{g:.3f} vs {b:.3f} cores", spread(pc), "<= 1.5x", pc[0] <= 1.5)
fills = [(n.split("/", 1)[1], b["fill_ratio"], b["clear_skipped"]) for n, b in bench.items() if n.startswith("BM_BattlefieldFill")]
bt_r, end_r = j("battle.json"), j("r_1.json")
game_fill = bt_r["filled_pixels"] / bt_r["screen_pixels"]
end_fill = end_r["filled_pixels"] / end_r["screen_pixels"]
worst = max([f[1] for f in fills] + [game_fill])
row("Filled pixels per frame of a full battlefield, against the screen area (a count, not a time: one run)",
    "; ".join(f"{s}: {v:.2f}x{' (clear and fill skipped)' if c else ''}" for s, v, c in fills) +
    f"; mission 0 at frame 2500, {len(bt_r['heroes'])} against {len(bt_r['enemies'])} (--report): {game_fill:.2f}x{' (clear and fill skipped)' if bt_r['clear_skipped'] else ''}"
    f". Not a battlefield: the mission's last frame, the {end_r['overlay']} screen over the dimmed battlefield: {end_fill:.2f}x",
    f"{worst:.2f}x", "<= 2.6x, no pass the art covers", worst <= 2.6 and all(c for _, _, c in fills) and bt_r["clear_skipped"])
# Each round: the median frame of a few milliseconds of each battle, all timed within one round.
rounds = [r for f in sorted(glob.glob(os.path.join(d, "units_pairs_*.json"))) for r in json.load(open(f))["rounds"]]
def round_ratios(a, b):
    """The median of the rounds' ratios b / a, the quartiles, the lowest and the highest, the count."""
    rs = sorted(r[b] / r[a] for r in rounds if r.get(a, 0) > 0 and r.get(b, 0) > 0)
    if not rs: return (float("nan"),) * 5 + (0,)
    return statistics.median(rs), rs[len(rs) // 4], rs[(3 * len(rs)) // 4], rs[0], rs[-1], len(rs)
def round_spread(p): return f"{p[0]:.2f}x ({p[5]} pairs: quartiles {p[1]:.2f}-{p[2]:.2f}, {p[3]:.2f}-{p[4]:.2f} in all)"
# The heaviest battle's runs between the sets: the one of median time gives the figure.
heavy = sorted((b for f in sorted(glob.glob(os.path.join(d, "heaviest_*.json")))
                for b in json.load(open(f))["benchmarks"] if b["name"].startswith("BM_HeaviestBattleLogicFrame")),
               key=lambda b: b["median_us"])
hb = {"BM_HeaviestBattleLogicFrame": heavy[len(heavy) // 2]} if heavy else {}
lf = counter("BM_HeaviestBattleLogicFrame", "median_us", hb)
# The growth: the heaviest battle in a process 35 missions old against the same battle in a fresh
# one, in turns (the forty missions of one process, first five against last five, are seconds
# apart, and the machine's speed changes within one: 0.92x to 1.39x over runs of the same code).
ag = round_ratios("60", "60_aged")
gr = repeated("bench_forty.json", "BM_LogicFrameOverFortyMissions", "growth")
l5 = repeated("bench_forty.json", "BM_LogicFrameOverFortyMissions", "last5_us")
f5 = repeated("bench_forty.json", "BM_LogicFrameOverFortyMissions", "first5_us")
hs = f"{len(heavy)} runs between the sets of the rounds: {heavy[0]['median_us']:.1f}-{heavy[-1]['median_us']:.1f} us" if heavy else "no runs"
r60 = statistics.median(r["60"] for r in rounds) if rounds else float("nan")
row("Logic frame, heaviest battle (60 units, 150 projectiles and effects), median", f"{lf:.1f} us, the median of {hs} (its first tenth of the 3000 frames {counter('BM_HeaviestBattleLogicFrame', 'first_tenth_us', hb):.1f} us, last tenth {counter('BM_HeaviestBattleLogicFrame', 'last_tenth_us', hb):.1f} us; in the rounds, 20 frames at a time after the other battles, {r60:.1f} us); growth: the same battle after 35 missions in its process against a fresh process, in turns; 40 missions in one process alone: last five {l5[0]:.1f} us vs first five {f5[0]:.1f} us, {reps(gr)}",
    f"{lf:.1f} us; growth {round_spread(ag)}", "<= 8 us, no growth", lf <= 8 and ag[0] <= 1.1)
u_ratio, d_ratio = round_ratios("100", "400"), round_ratios("100", "400_dense")
u_med = {n: statistics.median(r[n] for r in rounds) for n in ("10", "100", "400", "400_dense")} if rounds else {}
row("Logic frame at 400 units against 100 (projectiles and effects in the heaviest battle's proportion), median of the pairs",
    f"10 units {u_med['10']:.1f} us; 100 units {u_med['100']:.1f} us; 400 units {u_med['400']:.1f} us; "
    f"at the same density (a screen of field per 100 units) 400 units {u_med['400_dense']:.1f} us "
    "(medians of the rounds; each round plays 20 frames of every battle, in turns, on one core)",
    f"{round_spread(u_ratio)}; same density {round_spread(d_ratio)}", "<= 4.4x", u_ratio[0] <= 4.4)
mw, mc = med("hmission_*.json", "wall_s"), med("hmission_*.json", "cpu_s")
started, done = med("hmission_*.json", "game-started"), med("hmission_*.json", "frames-done")
xr = (6000 / 60) / mw
xm = (6000 / 60) / ((done - started) / 1000)  # the few frames before the start are not counted
bm = [(n, b["x_real_time"]) for n, b in bench.items() if n.startswith("BM_HeadlessMission")]
row("Headless mission against real time, start-up included (median of 5)", f"mission 0 to its win, run to frame 6000 (100 s of game): {mw * 1000:.0f} ms ({mc * 1000:.0f} ms of CPU), of which the start-up to the started game {started:.0f} ms; the mission alone (from the started game to the last frame, {done - started:.0f} ms) {xm:.0f}x; bot, start-up included, " +
    ", ".join(f"mission {n.split('/')[1]}: {v:.0f}x" for n, v in bm), f"{xr:.0f}x", ">= 3000x", xr >= 3000)
ps = counter("BM_DisplayListCpuPerSprite", "ns_per_sprite") * 1e9  # seconds per sprite
row("Display list's own CPU per sprite (no rasteriser)", f"{ps:.1f} ns", "-", "its own figure", True)
print(f"Measured at commit {sys.argv[2]}, load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores.")
print()
print("| Figure | Measured | Ratio | Goal | Met |")
print("|---|---|---|---|---|")
for f in rows: print("| " + " | ".join(str(x) for x in f) + " |")
PY
