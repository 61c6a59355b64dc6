#!/usr/bin/env bash
# The level editor's whole loop, headless: paint a level in the editor, save it through the
# save dialog's answer (--save-to), then play the saved file (--level-dir) until it is won.
#
#   bash scripts/editor-demo.sh                 builds the game in build/ first
#   bash scripts/editor-demo.sh --app PATH      uses an existing strikecolumn
#   bash scripts/editor-demo.sh --keep DIR      leaves the level, inputs, report and pictures in DIR
set -euo pipefail
cd "$(dirname "$0")/.."

app="" keep=""
# A cross-built game runs under its emulator (the tests set SC_EMULATOR="qemu-aarch64-static -L /").
run=${SC_EMULATOR:-}
while [ $# -gt 0 ]; do
  case "$1" in
    --app) app="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "editor-demo: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$app" ]; then
  source scripts/common.sh
  bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$JOBS" --target strikecolumn
  app=./build/app/strikecolumn
fi

if [ -n "$keep" ]; then
  work="$keep"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/blank" "$work/out" "$work/data"
# The player's own save is never touched.
export XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

mission=3
# The editor starts from a blank one-column level of this mission.
zeros="0,0,0,0,0,0,0,0"
{
  echo "{"
  for k in 0 1 2 3 4 5; do echo "\"data$k\":[$zeros],"; done
  echo "\"type\":1,"; echo "\"width\":1,"; echo "\"time\":120,"; echo "\"income\":15,"
  echo "\"money\":300"
  echo "}"
} > "$work/blank/level_$mission.json"

# Editor input on the 760 by 500 design area: a cell of column c and row r (0 top, 7 on the
# ground) has its centre at x = 36c + 18, y = 56 + 36r.
frame=120
entries=()
press() { entries+=("{\"frame\":$frame,\"press\":\"Redactor.$1\"}"); frame=$((frame + 1)); }
cell() { entries+=("{\"frame\":$frame,\"tap\":[$((36 * $1 + 18)),$((56 + 36 * $2))]}"); frame=$((frame + 1)); }
press lay1; press tile1
for c in $(seq 0 19); do cell "$c" 7; done      # a row of ground blocks ...
press tile0
for c in 3 7 11 15 19; do cell "$c" 7; done     # ... with gaps
press lay3; press enemy1
cell 12 7; cell 17 7                            # two riflemen
press lay0; press object3
cell 6 4                                        # a tree behind them
for i in 1 2 3 4 5 6; do press moneyUp; done    # 600 to start with
press timeDown                                  # 115 s on the clock
press save
(IFS=,; echo "[${entries[*]}]") > "$work/paint.json"

$run "$app" --headless --seed 1 --frames $((frame + 30)) --editor "$mission" \
  --level-dir "$work/blank" --input "$work/paint.json" --save-to "$work/out/level_$mission.json" \
  --screenshot "$work/painted.png" 2> "$work/editor.log"
saved="$work/out/level_$mission.json"
if [ ! -s "$saved" ]; then
  echo "editor-demo: the editor saved nothing" >&2
  cat "$work/editor.log" >&2
  exit 1
fi
echo "== saved $saved"
cat "$saved"; echo
# What was painted is in the file: 19 columns (the last block is in column 18), two riflemen
# (code 1 in data3), the tree (object 3 in data0) and the changed numbers.
riflemen=$(grep '^"data3"' "$saved" | grep -o '[0-9]*' | grep -cx 1 || true)
if ! grep -qx '"width":19,' "$saved" || ! grep -qx '"money":600' "$saved" ||
   ! grep -qx '"time":115,' "$saved" || [ "$riflemen" != 2 ] ||
   ! grep '^"data0"' "$saved" | grep -q ',3,'; then
  echo "editor-demo: the saved level is not what was painted" >&2
  exit 1
fi

# Play the saved file: close the unit card of the mission's first visit (its OK button), then an
# assault every two seconds while the money lasts.
entries=('{"frame":200,"tap":[380,380]}')
for f in $(seq 240 120 6000); do entries+=("{\"frame\":$f,\"press\":\"unit0\"}"); done
(IFS=,; echo "[${entries[*]}]") > "$work/play.json"
$run "$app" --headless --seed 1 --frames 7200 --mission "$mission" --level-dir "$work/out" \
  --input "$work/play.json" --report "$work/report.json" --screenshot "$work/played.png" \
  2> "$work/play.log"
outcome=$(grep -o '"outcome": *"[a-z]*"' "$work/report.json" | grep -o '"[a-z]*"$' | tr -d '"')
echo "== mission $mission played from the saved file: $outcome"
if [ "$outcome" != "complete" ]; then
  echo "editor-demo: the painted level was not won" >&2
  tail -20 "$work/play.log" >&2
  exit 1
fi
