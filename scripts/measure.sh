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
# Headless memory: a whole mission of the game, the bare process, the bare process with the textures.
$run "$game" --headless --mission 0 --frames 6000 --seed 1 --input $input --report "$out/r.json" > "$out/headless.json"
$run "$bare" --headless window > "$out/floor.json"
$run "$bare" --headless textures > "$out/floor_tex.json"
# Windowed: five runs of each start-up, then memory and CPU with vsync on and off.
for i in 1 2 3 4 5; do
  $run DISPLAY=$disp SC_STARTUP_TIMES=1 "$game" > "$out/start_$i.json"
  $run DISPLAY=$disp "$bare" window > "$out/bwin_$i.json"
  $run DISPLAY=$disp "$bare" decode > "$out/bdec_$i.json"
done
$run DISPLAY=$disp SDL_RENDER_VSYNC=1 "$game" --mission 0 --frames 480 --seed 1 --input $input > "$out/vsync_on.json"
$run DISPLAY=$disp SDL_RENDER_VSYNC=0 "$game" --mission 0 --frames 480 --seed 1 --input $input > "$out/vsync_off.json"
$run DISPLAY=$disp "$bare" textures 8 > "$out/bare_tex.json"
# The benchmarks of the same figures.
SDL_VIDEODRIVER=dummy "$build/bench/strikecolumn_bench" \
  --benchmark_filter='Heaviest|FortyMissions|BattlefieldFill|StartupVsBare|HeadlessMission|CpuPerSprite' \
  --benchmark_format=json > "$out/bench.json" 2>/dev/null

python3 - "$out" <<'PY'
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
peak = max(h["peak_mib"], h["maxrss_mib"]); floor = max(fl["peak_mib"], fl["maxrss_mib"])
held = max(ft["peak_mib"], ft["maxrss_mib"])  # the process floor with the pictures decoded in it
decoded = png_bytes(); goal = 1.15 * held
row("Headless peak RSS, a whole mission", f"{peak:.1f} MiB; a bare process holding the same textures {held:.1f} MiB (pictures {decoded:.1f} MiB decoded, bare process without them {floor:.1f} MiB)",
    f"{peak / held:.2f}x", f"<= 1.15x the bare process with the pictures = {goal:.1f} MiB", peak <= goal)
w, bt = j("vsync_on.json"), j("bare_tex.json")
wp, bp = max(w["peak_mib"], w["maxrss_mib"]), max(bt["peak_mib"], bt["maxrss_mib"])
row("Windowed peak RSS against a bare SDL window holding the same textures", f"{wp:.1f} vs {bp:.1f} MiB", f"{wp / bp:.2f}x", "<= 1.05x", wp / bp <= 1.05)
gf, bf = med("start_*.json", "first-frame"), med("bwin_*.json", "first-frame")
row("Process start to the first presented frame (logo), median of 5", f"{gf:.0f} ms; bare SDL window {bf:.0f} ms", f"{gf / bf:.2f}x", "<= 1.1x", gf / bf <= 1.1)
gs, bd = med("start_*.json", "first-game-frame"), med("bdec_*.json", "done")
row("Start-up to the first frame after \"loded_services\" (windowed), against a window decoding the same pictures and effects, median of 5",
    f"{gs:.0f} ms vs {bd:.0f} ms", f"{gs / bd:.2f}x", "<= 1.2x", gs / bd <= 1.2)
sr = counter("BM_StartupVsBareDecoding", "ratio")
row("Start-up to the first frame after \"loded_services\" (headless, in one process), against decoding the same files there",
    f"{counter('BM_StartupVsBareDecoding', 'startup_ms'):.0f} ms vs {counter('BM_StartupVsBareDecoding', 'bare_ms'):.0f} ms", f"{sr:.2f}x", "<= 1.2x", sr <= 1.2)
off, on = j("vsync_off.json"), j("vsync_on.json")
coff, con = off["cpu_s"] / off["wall_s"], on["cpu_s"] / on["wall_s"]
row("CPU with vsync off against vsync on, windowed mission", f"{coff:.2f} vs {con:.2f} cores", f"{coff / con:.2f}x", "<= 1.2x", coff / con <= 1.2)
fills = [(n.split("/", 1)[1], b["fill_ratio"], b["clear_skipped"]) for n, b in bench.items() if n.startswith("BM_BattlefieldFill")]
r = j_r = json.load(open(os.path.join(d, "r.json")))
game_fill = r["filled_pixels"] / r["screen_pixels"]
worst = max([f[1] for f in fills] + [game_fill])
row("Filled pixels per frame of a full battlefield, against the screen area",
    "; ".join(f"{s}: {v:.2f}x{' (clear and fill skipped)' if c else ''}" for s, v, c in fills) + f"; the mission's last frame (--report): {game_fill:.2f}x{' (clear and fill skipped)' if r['clear_skipped'] else ''}",
    f"{worst:.2f}x", "<= 2.6x, no pass the art covers", worst <= 2.6 and all(c for _, _, c in fills))
lf = counter("BM_HeaviestBattleLogicFrame", "median_us")
gr = counter("BM_LogicFrameOverFortyMissions", "growth")
row("Logic frame, heaviest battle (60 units, 150 projectiles and effects), median", f"{lf:.1f} us; 40 missions in one process: last five {counter('BM_LogicFrameOverFortyMissions', 'last5_us'):.1f} us vs first five {counter('BM_LogicFrameOverFortyMissions', 'first5_us'):.1f} us",
    f"{gr:.2f}x growth", "<= 8 us, no growth", lf <= 8 and gr <= 1.1)
xr = (6000 / 60) / h["wall_s"]
bm = [(n, b["x_real_time"]) for n, b in bench.items() if n.startswith("BM_HeadlessMission")]
row("Headless mission against real time, start-up included", f"mission 0 to its win (100 s of game): {h['wall_s'] * 1000:.0f} ms; bot, " +
    ", ".join(f"mission {n.split('/')[1]}: {v:.0f}x" for n, v in bm), f"{xr:.0f}x", ">= 4000x", xr >= 4000)
ps = counter("BM_DisplayListCpuPerSprite", "ns_per_sprite") * 1e9  # seconds per sprite
row("Display list's own CPU per sprite (no rasteriser)", f"{ps:.1f} ns", "-", "its own figure", True)
print("| Figure | Measured | Ratio | Goal | Met |")
print("|---|---|---|---|---|")
for f in rows: print("| " + " | ".join(str(x) for x in f) + " |")
PY
