#!/usr/bin/env bash
# The online services on the desktop, end to end, headless:
#  1. a player with four missions complete wins mission 0 with the local services: the first
#     achievement, the total score and the cloud saved game land in the cloud folder;
#  2. a new install (a fresh save folder, the same cloud folder) taps the title's Restore button,
#     then "Restore progress", and gets that progress back, in the game and in its local save;
#  3. the new install's map shows the restored missions.
# Usage: bash scripts/services-demo.sh [work folder]   (default: a new temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" jq >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS" --target strikecolumn >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
APP=./build/app/strikecolumn
W=${1:-$(mktemp -d)}
mkdir -p "$W/save1" "$W/save2" "$W/cloud"
rm -rf "$W/save2"/* "$W/cloud"/*
fail() { echo "FAILED: $*" >&2; exit 1; }

# A player with missions 1 to 4 complete, mission 0 still to win.
levels='[1,2,2,2,2,1,0,0,0,0,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]'
zeros40=$(jq -cn '[range(40)|0]')
record=$(jq -cn --argjson l "$levels" --argjson z "$zeros40" \
  '{settings:[8,6,1,1,0,0,0],levels:$l,scr_arr:($z|.[1]=300|.[2]=300|.[3]=300|.[4]=300),
    scr:1200,achArr:[0,0,0,0,0,0,0],infoArr:[1,1,1,1,1,1,1,1,1,1]}')
jq -n --arg r "$record" '{myJson:$r}' > "$W/save1/MySaveWEN03.json"

echo "== run 1: win mission 0 with the local services"
"$APP" --headless --mission 0 --seed 1 --frames 6000 \
  --input tests/data/mission0_assault_push.json \
  --save-dir "$W/save1" --cloud-dir "$W/cloud" --report "$W/run1.json" 2> "$W/run1.log"
[ "$(jq -r .outcome "$W/run1.json")" = complete ] || fail "mission 0 was not won"
grep -q "SAVE SUCCESS" "$W/run1.log" || fail "no cloud save in run 1 (see $W/run1.log)"
ach1=$(jq -r '.services.achievementIds[0]' "$W/run1.json")
jq -e --arg a "$ach1" '.unlocked | fromjson | index($a) != null' "$W/cloud/achievements.json" >/dev/null \
  || fail "achievement 1 is not in $W/cloud/achievements.json"
total=$(jq -r '.services.progress.scr' "$W/run1.json")
jq -e --arg t "$total" '[.[]] | index($t) != null' "$W/cloud/leaderboard.json" >/dev/null \
  || fail "the total score $total is not in $W/cloud/leaderboard.json"
[ -f "$W/cloud/savedgame-PLXSave.json" ] || fail "no saved game PLXSave in $W/cloud"
echo "   won; total score $total; cloud folder:"
ls -1 "$W/cloud" | sed 's/^/     /'
echo "   achievements: $(jq -r .unlocked "$W/cloud/achievements.json")"
echo "   leaderboard:  $(jq -c . "$W/cloud/leaderboard.json")"

echo "== run 2: a new install restores through the Restore screen"
# The title's Restore button, then "Restore progress" once the board has slid in.
echo '[{"frame":180,"press":"Title.restore"},{"frame":220,"press":"Restore.restore"}]' \
  > "$W/restore-presses.json"
"$APP" --headless --seed 1 --frames 420 --input "$W/restore-presses.json" \
  --save-dir "$W/save2" --cloud-dir "$W/cloud" --report "$W/run2.json" \
  --screenshot "$W/restored.png" 2> "$W/run2.log"
! grep -q "is not shown; skipped" "$W/run2.log" || fail "run 2 missed a button (see $W/run2.log)"
text=$(jq -r '.services.restoreText' "$W/run2.json")
[ "$text" = "Progress restored" ] || fail "the Restore screen says \"$text\" (see $W/run2.log)"
want=$(jq -c '.services.progress.levels' "$W/run1.json")
got=$(jq -c '.services.progress.levels' "$W/run2.json")
[ "$want" = "$got" ] || fail "restored levels $got, not $want"
saved=$(jq -r .myJson "$W/save2/MySaveWEN03.json" | jq -c .levels)
[ "$saved" = "$want" ] || fail "the local save holds $saved, not $want"
ls "$W/save2"/MySaveWEN03-before-restore-*.json >/dev/null 2>&1 || fail "no backup of the replaced progress"
echo "   the Restore screen says \"$text\"; missions complete: $(jq '[.[]|select(.==2)]|length' <<< "$got")"
echo "   report: $W/run2.json  screenshot: $W/restored.png"

echo "== run 3: the new install's map"
echo '[{"frame":150,"press":"Title.play"},{"frame":240,"press":"Map.episode0"}]' > "$W/map-presses.json"
"$APP" --headless --seed 1 --frames 300 --input "$W/map-presses.json" --services none \
  --save-dir "$W/save2" --report "$W/run3.json" --screenshot "$W/map.png" 2> "$W/run3.log"
[ "$(jq -r .screen "$W/run3.json")" = Map ] || fail "run 3 did not reach the map (see $W/run3.log)"
[ "$(jq -c .progress.levels "$W/run3.json")" = "$want" ] || fail "the map's levels are not the restored ones"
echo "   the map: $W/map.png"
echo "Services demo passed."
