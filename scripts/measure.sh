#!/usr/bin/env bash
# Measures the game as a player's machine sees it and prints every figure of the performance table
# with its ratio and goal: memory (peak RSS read from /proc), start-up, frame pacing (windowed runs
# under Xvfb), filled pixels, the logic frame and a whole headless mission. docs/performance.md
# holds its output. Usage: measure.sh [BUILD_DIR] (default build-measure, a Release build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" xvfb python3 libgl1-mesa-dri
build=${1:-build-measure}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSC_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$JOBS" --target strikecolumn strikecolumn_bench sc_bare >/dev/null

game=$build/app/strikecolumn
bare=$build/bench/sc_bare
run="python3 scripts/measure_run.py"
input=tests/data/mission0_assault_push.json
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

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
# Headless memory and speed: a whole mission of the game (won by frame 3500, run to 6000; it
# prints when the game had started and when the last frame had run), a frame of the battle for the
# fill; the bare process, the bare process with the textures.
$run "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 6000 --report "$out/r.json" > "$out/headless.json"
for i in 1 2 3 4 5; do
  $run SC_STARTUP_TIMES=1 "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 6000 > "$out/hmission_$i.json"
done
$run "$game" --headless --services none "${mission[@]}" --save-dir "$(fresh)" --frames 2500 --report "$out/battle.json" > /dev/null
$run "$bare" --headless window > "$out/floor.json"
$run "$bare" --headless textures > "$out/floor_tex.json"
# Windowed: nine runs of each start-up (the game's own work, without services; then three with the
# local services, whose sign-in answers after its 250 ms), then memory and CPU with vsync on and off.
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
# The same eight seconds of a mission on the window's renderer and on the software renderer.
for r in default software; do
  drv=(); [ $r = software ] && drv=(SDL_RENDER_DRIVER=software)
  $run DISPLAY=$disp "${drv[@]}" SC_FRAME_COUNTS=1 SDL_RENDER_VSYNC=1 "$game" "${mission[@]}" --save-dir "$(fresh)" --frames 480 > "$out/vsync_on_$r.json"
  $run DISPLAY=$disp "${drv[@]}" SC_FRAME_COUNTS=1 SDL_RENDER_VSYNC=0 "$game" "${mission[@]}" --save-dir "$(fresh)" --frames 480 > "$out/vsync_off_$r.json"
done
$run DISPLAY=$disp "$bare" textures 8 > "$out/bare_tex.json"
$run DISPLAY=$disp "$bare" held 8 > "$out/bare_held.json"
# The benchmarks of the same figures.
SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" \
  --benchmark_filter='Heaviest|FortyMissions|BattlefieldFill|StartupVsBare|HeadlessMission|CpuPerSprite' \
  --benchmark_format=json > "$out/bench.json" 2>/dev/null

python3 - "$out" "$(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD 2>/dev/null || echo ' (with changes)')" <<'PY'
import glob, json, os, statistics, struct, sys
d = sys.argv[1]
def j(name): return json.load(open(os.path.join(d, name)))
def med(pattern, key):
    vals = []
    for f in sorted(glob.glob(os.path.join(d, pattern))):
        r = json.load(open(f))
        v = r["ms"].get(key) if key in r["ms"] else r.get(key)
        if v is not None: vals.append(v)
    return statistics.median(vals) if vals else float("nan")
def rss(r): return max(r["peak_mib"], r["maxrss_mib"])
def png_bytes():
    total = 0
    for p in ["atlas/art.png", "atlas/menu.png", "back/back1.png", "back/back2.png", "font/font_0.png"]:
        w, h = struct.unpack(">II", open("assets/" + p, "rb").read(24)[16:24])
        total += w * h * 4
    return total / 2**20
bench = {b["name"]: b for b in j("bench.json")["benchmarks"]}
def counter(prefix, key):
    for n, b in bench.items():
        if n.startswith(prefix): return b.get(key, float("nan"))
    return float("nan")
rows = []
def row(figure, value, ratio, goal, ok):
    rows.append((figure, value, ratio, goal, "yes" if ok else "NO"))

h, fl, ft = j("headless.json"), j("floor.json"), j("floor_tex.json")
peak, floor, held = rss(h), rss(fl), rss(ft)  # held: the bare process with the pictures decoded in it
decoded = png_bytes(); goal = 1.15 * held
row("Headless peak RSS, a whole mission", f"{peak:.1f} MiB; a bare process holding the same textures {held:.1f} MiB (pictures {decoded:.1f} MiB decoded, bare process without them {floor:.1f} MiB)",
    f"{peak / held:.2f}x", f"<= 1.15x the bare process with the pictures = {goal:.1f} MiB", peak <= goal)
w, bt = j("vsync_on_default.json"), j("bare_tex.json")
wp, bp = rss(w), rss(bt)
bh = rss(j("bare_held.json"))
row("Windowed peak RSS against a bare SDL window holding the same textures (the " + str(bt["counts"].get("set", "?")) + "x set, both)",
    f"{wp:.1f} vs {bp:.1f} MiB; the bare window holding the sound effects too, its sound device open: {bh:.1f} MiB ({wp / bh:.2f}x)",
    f"{wp / bp:.2f}x", "<= 1.05x", wp / bp <= 1.05)
gf, bf, bq = med("start_*.json", "first-frame"), med("bwin_*.json", "first-frame"), med("bdrawn_*.json", "first-frame")
row("Process start to the first presented frame (logo), median of 9", f"{gf:.0f} ms; bare SDL window {bf:.0f} ms (its frame cleared only); the bare window drawing one quad in its frame, as the logo's are drawn, {bq:.0f} ms ({gf / bq:.2f}x)", f"{gf / bf:.2f}x", "<= 1.1x", gf / bf <= 1.1)
gs, bd = med("start_*.json", "first-game-frame"), med("bdec_*.json", "done")
gt, gsvc, gtsvc = med("start_*.json", "first-title-frame"), med("startsvc_*.json", "first-game-frame"), med("startsvc_*.json", "first-title-frame")
row("Start-up to the first frame of the started game (every file loaded; windowed, no services), against a window decoding the same pictures and effects, median of 9",
    f"{gs:.0f} ms vs {bd:.0f} ms. The Title itself shows at {gt:.0f} ms (the fade that leads to it darkens for 0.5 s and holds 0.2 s). With the local services: started {gsvc:.0f} ms, Title {gtsvc:.0f} ms (median of 3)",
    f"{gs / bd:.2f}x", "<= 1.2x", gs / bd <= 1.2)
sr = counter("BM_StartupVsBareDecoding", "ratio")
row("Start-up to the first frame of the started game (headless, in one process), against decoding the same files there",
    f"{counter('BM_StartupVsBareDecoding', 'startup_ms'):.0f} ms vs {counter('BM_StartupVsBareDecoding', 'bare_ms'):.0f} ms", f"{sr:.2f}x", "<= 1.2x", sr <= 1.2)
for r in ["default", "software"]:
    off, on = j(f"vsync_off_{r}.json"), j(f"vsync_on_{r}.json")
    coff, con = off["cpu_s"] / off["wall_s"], on["cpu_s"] / on["wall_s"]
    name = on["counts"].get("renderer-software") and "software" or [k[9:] for k in on["counts"] if k.startswith("renderer-")][0]
    fps_on = on["counts"]["presented"] / on["wall_s"]
    dup = off["counts"]["presented"] - off["counts"]["steps"]
    row(f"CPU with vsync off against vsync on, windowed mission ({name} renderer)",
        f"{coff:.2f} vs {con:.2f} cores; vsync on: {fps_on:.0f} frames a second; vsync off: {off['counts']['presented']} frames presented for {off['counts']['steps']} logic steps",
        f"{coff / con:.2f}x", "<= 1.2x; no frame presented twice", coff / con <= 1.2 and dup <= 0)
fills = [(n.split("/", 1)[1], b["fill_ratio"], b["clear_skipped"]) for n, b in bench.items() if n.startswith("BM_BattlefieldFill")]
bt_r, end_r = j("battle.json"), j("r.json")
game_fill = bt_r["filled_pixels"] / bt_r["screen_pixels"]
end_fill = end_r["filled_pixels"] / end_r["screen_pixels"]
worst = max([f[1] for f in fills] + [game_fill])
row("Filled pixels per frame of a full battlefield, against the screen area",
    "; ".join(f"{s}: {v:.2f}x{' (clear and fill skipped)' if c else ''}" for s, v, c in fills) +
    f"; mission 0 at frame 2500, {len(bt_r['heroes'])} against {len(bt_r['enemies'])} (--report): {game_fill:.2f}x{' (clear and fill skipped)' if bt_r['clear_skipped'] else ''}"
    f". Not a battlefield: the mission's last frame, the {end_r['overlay']} screen over the dimmed battlefield: {end_fill:.2f}x",
    f"{worst:.2f}x", "<= 2.6x, no pass the art covers", worst <= 2.6 and all(c for _, _, c in fills) and bt_r["clear_skipped"])
lf = counter("BM_HeaviestBattleLogicFrame", "median_us")
gr = counter("BM_LogicFrameOverFortyMissions", "growth")
row("Logic frame, heaviest battle (60 units, 150 projectiles and effects), median", f"{lf:.1f} us (first tenth of the 3000 frames {counter('BM_HeaviestBattleLogicFrame', 'first_tenth_us'):.1f} us, last tenth {counter('BM_HeaviestBattleLogicFrame', 'last_tenth_us'):.1f} us); 40 missions in one process: last five {counter('BM_LogicFrameOverFortyMissions', 'last5_us'):.1f} us vs first five {counter('BM_LogicFrameOverFortyMissions', 'first5_us'):.1f} us",
    f"{gr:.2f}x growth", "<= 8 us, no growth", lf <= 8 and gr <= 1.1)
mw, mc = med("hmission_*.json", "wall_s"), med("hmission_*.json", "cpu_s")
started, done = med("hmission_*.json", "game-started"), med("hmission_*.json", "frames-done")
xr = (6000 / 60) / mw
xm = (6000 / 60) / ((done - started) / 1000)  # the few frames before the start are not counted
bm = [(n, b["x_real_time"]) for n, b in bench.items() if n.startswith("BM_HeadlessMission")]
row("Headless mission against real time, start-up included (median of 5)", f"mission 0 to its win, run to frame 6000 (100 s of game): {mw * 1000:.0f} ms ({mc * 1000:.0f} ms of CPU), of which the start-up to the started game {started:.0f} ms; the mission alone (from the started game to the last frame, {done - started:.0f} ms) {xm:.0f}x; bot, start-up included, " +
    ", ".join(f"mission {n.split('/')[1]}: {v:.0f}x" for n, v in bm), f"{xr:.0f}x", ">= 4000x", xr >= 4000)
ps = counter("BM_DisplayListCpuPerSprite", "ns_per_sprite") * 1e9  # seconds per sprite
row("Display list's own CPU per sprite (no rasteriser)", f"{ps:.1f} ns", "-", "its own figure", True)
print(f"Measured at commit {sys.argv[2]}, load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores.")
print()
print("| Figure | Measured | Ratio | Goal | Met |")
print("|---|---|---|---|---|")
for f in rows: print("| " + " | ".join(str(x) for x in f) + " |")
PY
