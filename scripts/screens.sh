#!/usr/bin/env bash
# Renders every screen the game has registered (full screens and overlays), plus a mission's
# unit card and its briefing, in English and in Russian, at 760x500 and at 1083x500 (a 19.5:9
# phone), into docs/screens/ (or OUT). Every run starts from a fresh save in a temporary folder,
# so the player's own progress is never touched. Re-run it after screens are added.
#   bash scripts/screens.sh            # builds what it needs first
#   BUILD=build-x OUT=/tmp/shots bash scripts/screens.sh
#   ONLY="Map Settings" bash scripts/screens.sh   # only the pictures whose names begin so
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
BUILD=${BUILD:-build}
OUT=${OUT:-docs/screens}
APP=$BUILD/app/strikecolumn
if [ ! -d "$BUILD" ]; then
  bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target strikecolumn >/dev/null
bash scripts/packages.sh pngquant  # palette PNGs keep the committed pictures small
mkdir -p "$OUT"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Overlays that belong to a running mission are opened over one that shows no unit card.
# "Complete" is shown once its count-up has finished (below).
MISSION_OVERLAYS=" Pause Fail "
SKIP=" Complete "
OVER_MISSION=10
FRAMES=300

run=0
shot() {  # shot FILE SWITCH...   (SAVE=name starts from that prepared save instead of a fresh one)
  local file=$1
  shift
  if [ -n "${ONLY:-}" ]; then
    local want=0 p
    for p in $ONLY; do [[ "$file" == "$p"* ]] && want=1; done
    [ $want = 1 ] || return 0
  fi
  run=$((run + 1))
  local from=()
  if [ -n "${SAVE:-}" ]; then
    cp -r "$tmp/$SAVE" "$tmp/save$run"
    from=(--save-dir "$tmp/save$run")
  fi
  XDG_DATA_HOME="$tmp/save$run" "$APP" --headless --seed 1 "$@" "${from[@]}" --screenshot "$OUT/$file" \
    2>>"$tmp/log" || { echo "screens.sh: $file failed; see the log:" >&2; cat "$tmp/log" >&2; exit 1; }
  made+=("$OUT/$file")
  echo "$OUT/$file"
}
made=()

# Saves with some progress, for the campaign map: "jungle" has missions 0-5 of the Jungle won
# and 6 open; "city" has the whole Jungle won (the City unlocked) and missions 10-13 won.
save() {  # save NAME LEVELS SCORES CITY
  local levels=$2 scores=$3 total=0
  for s in ${scores//,/ }; do total=$((total + s)); done
  mkdir -p "$tmp/$1"
  printf '{"myJson":"{\\"achArr\\":[0,0,0,0,0,0,0],\\"infoArr\\":[1,1,1,1,1,1,1,1,1,1],\\"levels\\":[%s],\\"scr\\":%d,\\"scr_arr\\":[%s],\\"settings\\":[8,6,1,1,%d,0,0]}"}' \
    "$levels" "$total" "$scores" "$4" >"$tmp/$1/MySaveWEN03.json"
}
z20=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
save jungle 2,2,2,2,2,2,1,0,0,0,1,1,1,1,1,1,1,1,1,1,$z20 \
  420,385,510,290,455,330,0,0,0,0,0,0,0,0,0,0,0,0,0,0,$z20 0
save city 2,2,2,2,2,2,2,2,2,2,2,2,2,2,1,1,1,1,1,1,$z20 \
  420,385,510,290,455,330,480,365,505,440,395,460,310,425,0,0,0,0,0,0,$z20 1

mapfile -t registered < <(XDG_DATA_HOME="$tmp/list" "$APP" --list-screens 2>/dev/null)
[ ${#registered[@]} -gt 0 ] || { echo "screens.sh: the game lists no screens" >&2; exit 1; }

for size in 760x500 1083x500; do
  w=${size%x*}
  for lang in 1 2; do
    tag=$([ $lang = 1 ] && echo en || echo ru)
    common=(--screen "$size" --language "$lang")
    for entry in "${registered[@]}"; do
      name=${entry%% *}
      kind=${entry##* }
      if [[ "$SKIP" == *" $name "* ]]; then
        continue
      elif [ "$kind" = full ]; then
        shot "${name}_${tag}_${w}.png" "${common[@]}" --frames $FRAMES --open-screen "$name"
      elif [[ "$MISSION_OVERLAYS" == *" $name "* ]]; then
        shot "${name}_${tag}_${w}.png" "${common[@]}" --frames $FRAMES --mission $OVER_MISSION \
          --open-overlay "$name"
      else
        shot "${name}_${tag}_${w}.png" "${common[@]}" --frames $FRAMES --open-overlay "$name"
      fi
    done
    # The map with progress: the episodes, then the missions of the Jungle and of the City.
    SAVE=city shot "Map_progress_${tag}_${w}.png" "${common[@]}" --frames $FRAMES --open-screen Map
    for ep in 0 1; do
      echo "[{\"frame\":200,\"press\":\"Map.episode$ep\"}]" >"$tmp/ep.json"
      SAVE=$([ $ep = 0 ] && echo jungle || echo city) shot "Map_missions${ep}_${tag}_${w}.png" \
        "${common[@]}" --frames 320 --open-screen Map --input "$tmp/ep.json"
    done
    # The desktop's own achievements and leaderboard panels over the map with progress.
    for panel in achievements leaderboard; do
      echo "[{\"frame\":200,\"press\":\"Map.$panel\"}]" >"$tmp/panel.json"
      SAVE=city shot "Map_${panel}_${tag}_${w}.png" "${common[@]}" --frames 320 --open-screen Map \
        --input "$tmp/panel.json"
    done
    # Restore with the answer of the (local) cloud shown.
    echo '[{"frame":200,"press":"Restore.restore"}]' >"$tmp/restore.json"
    shot "Restore_answer_${tag}_${w}.png" "${common[@]}" --frames 320 --open-overlay Restore \
      --input "$tmp/restore.json"
    # A won mission (the win recorded as at the end of a mission), its count-up finished.
    shot "Complete_${tag}_${w}.png" "${common[@]}" --frames 900 --mission $OVER_MISSION \
      --open-overlay Complete
    # Mission 0 on a first start: the Assault card over the battlefield, then, after its OK
    # (centred 161 px below the card's middle, which rests 20 px above the screen's), the briefing.
    shot "mission_0_card_${tag}_${w}.png" "${common[@]}" --frames 200 --mission 0
    echo "[{\"frame\":200,\"tap\":[$((w / 2)),391]}]" >"$tmp/ok.json"
    shot "mission_0_briefing_${tag}_${w}.png" "${common[@]}" --frames 240 --mission 0 \
      --input "$tmp/ok.json"
  done
done
# A dense phone (2400x1080: 2.16 device pixels per design pixel) with the 2x pictures, beside
# the same screen drawn from the 1x set: the game beside a copy of its assets without the 2x
# files, which falls back to the 1x ones.
plain=$tmp/plain
mkdir -p "$plain/assets"
cp "$APP" "$plain/"
for d in assets/*; do
  if [ -d "$d" ]; then
    mkdir -p "$plain/$d"
    for f in "$d"/*; do
      case $f in *@2x*) ;; *) ln -s "$PWD/$f" "$plain/$f" ;; esac
    done
  else
    ln -s "$PWD/$d" "$plain/$d"
  fi
done
for set in 2x 1x; do
  app=$APP
  [ $set = 1x ] && app=$plain/strikecolumn
  APP=$app shot "Title_2400x1080_$set.png" --screen 2400x1080 --frames $FRAMES
  echo '[{"frame":150,"tap":[555,391]}]' >"$tmp/ok.json"
  APP=$app shot "mission_12_battle_2400x1080_$set.png" --screen 2400x1080 --frames 1500 \
    --mission 12 --input "$tmp/ok.json"
done
# Palette pictures: a third of the size, no visible change at this art's flat colours.
for f in "${made[@]}"; do
  pngquant --force --skip-if-larger --quality 85-98 --ext .png "$f" || true
done
