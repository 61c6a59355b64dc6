#!/usr/bin/env bash
# The designer's loop in the development build, headless and through the screens only: the
# title, the map's editor switch, the editor on mission 0, an enemy painted and the numbers
# changed, save (no dialog program: the loose level is replaced), quit to the map, and the same
# mission started from the map, which must play the edited level.
#
#   bash scripts/editor-loop.sh                 builds the development game in build-dev/ first
#   bash scripts/editor-loop.sh --app PATH      uses an existing strikecolumn built with -DSC_IS_DEV=ON
#   bash scripts/editor-loop.sh --keep DIR      leaves the levels, inputs, logs and report in DIR
set -euo pipefail
cd "$(dirname "$0")/.."

app="" keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --app) app="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "editor-loop: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$app" ]; then
  source scripts/common.sh
  bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
  cmake -S . -B build-dev -DCMAKE_BUILD_TYPE=Release -DSC_IS_DEV=ON -DSC_BUILD_TESTS=OFF \
    -DSC_BUILD_BENCH=OFF >/dev/null
  cmake --build build-dev -j "$JOBS" --target strikecolumn
  app=./build-dev/app/strikecolumn
fi

if [ -n "$keep" ]; then
  work="$keep"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/levels" "$work/data"
# A fresh save, and no display: the save dialog has no program and the loose level is replaced.
export XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
level="$work/levels/level_0.json"
cp assets/levels/level_0.json "$level"

num() { grep -o "\"$1\":[0-9]*" "$2" | head -1 | cut -d: -f2; }
time0=$(num time "$level") money0=$(num money "$level")

# Column 6 of the ground row (no enemy stands near it in mission 0) (the editor's 36 px cells start at the left edge; the ground row's
# centre is 18 px above the ground line, which the 760 by 500 screen has at y 326).
entries=(
  '{"frame":150,"press":"Title.play"}'
  '{"frame":300,"press":"Intro.continue"}'
  '{"frame":420,"press":"Map.episode0"}'
  '{"frame":500,"press":"Map.editor"}'
  '{"frame":510,"press":"Map.mission0"}'
  '{"frame":640,"press":"Redactor.lay3"}'
  '{"frame":641,"press":"Redactor.enemy5"}'
  '{"frame":642,"tap":[234,308]}'
  '{"frame":643,"press":"Redactor.timeUp"}'
  '{"frame":644,"press":"Redactor.moneyUp"}'
  '{"frame":645,"press":"Redactor.save"}'
  '{"frame":660,"press":"Redactor.quit"}'
  '{"frame":800,"press":"Map.mission0"}'
)
(IFS=,; echo "[${entries[*]}]") > "$work/loop.json"
"$app" --headless --seed 1 --frames 930 --level-dir "$work/levels" --input "$work/loop.json" \
  --report "$work/report.json" 2> "$work/loop.log"

fail() {
  echo "editor-loop: $1" >&2
  grep -E "input at frame|Runtime|Redactor|LevelManager" "$work/loop.log" >&2 || true
  exit 1
}
if grep -q 'the button "Map.editor" is not shown' "$work/loop.log"; then
  fail "the map shows no editor switch: is $app built with -DSC_IS_DEV=ON?"
fi
grep -q "Runtime: saved $level" "$work/loop.log" || fail "the editor did not save over $level"
[ "$(num time "$level")" = $((time0 + 5)) ] || fail "the saved clock is not $((time0 + 5))"
[ "$(num money "$level")" = $((money0 + 50)) ] || fail "the saved money is not $((money0 + 50))"
grep -q '"screen": "Game"' "$work/report.json" || fail "the map did not start the mission"
grep -q '"loaded": true' "$work/report.json" || fail "the mission did not load its level"
[ "$(grep -o '"t": [0-9]*' "$work/report.json" | cut -d' ' -f2)" = $((time0 + 5)) ] ||
  fail "the mission's clock is not the edited one"
[ "$(grep -o '"mon": [0-9]*' "$work/report.json" | cut -d' ' -f2)" = $((money0 + 50)) ] ||
  fail "the mission's money is not the edited one"
# The painted soldier (code 5, a kind mission 0 has nowhere else) stands near column 6 of the
# battlefield's 35 px columns.
python3 - "$work/report.json" <<'PY' || fail "the painted enemy is not on the battlefield"
import json, sys
r = json.load(open(sys.argv[1]))
sys.exit(0 if any(e["kind"] == "E_5" and 6 * 35 - 35 <= e["x"] < 7 * 35 + 70
                  for e in r["enemies"]) else 1)
PY
echo "== mission 0 played the level saved in the editor: clock $((time0 + 5)) s, money $((money0 + 50))"
