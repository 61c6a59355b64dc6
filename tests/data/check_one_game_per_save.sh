#!/usr/bin/env bash
# Two starts of the desktop game on one save folder. While the first runs, the second says that
# the game is already running, exits with 2 before its video starts (so no window opens: it is
# given a video driver that does not exist, which would stop it with another message once it
# got that far) and leaves the save as the first one wrote it. Once the first has been killed,
# the folder is free again.
# Usage: check_one_game_per_save.sh APP WORK   (SC_EMULATOR may name a cross build's emulator)
set -euo pipefail
app=$1 work=$2
run=${SC_EMULATOR:-}
rm -rf "$work"
mkdir -p "$work/save"
export SDL_AUDIODRIVER=dummy
fail() { echo "one-game-per-save: $*" >&2; exit 1; }

SDL_VIDEODRIVER=dummy $run "$app" --headless --frames 100000000 --services none \
  --save-dir "$work/save" 2> "$work/first.log" &
first=$!
trap 'kill -9 "$first" 2>/dev/null || true' EXIT
# The first start writes its save once it holds the folder.
for _ in $(seq 1 600); do
  [ -s "$work/save/MySaveWEN03.json" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first game ended early: $(cat "$work/first.log")"
  sleep 0.05
done
[ -s "$work/save/MySaveWEN03.json" ] || fail "the first game wrote no save"
before=$(cksum < "$work/save/MySaveWEN03.json")

second() {  # a window on the same folder, then a headless run
  set +e
  SDL_VIDEODRIVER=no-such-driver $run "$app" --frames 60 --save-dir "$work/save" "$@" \
    > "$work/second.out" 2> "$work/second.log"
  echo $?
  set -e
}
for mode in window headless; do
  if [ $mode = window ]; then rc=$(second); else rc=$(second --headless); fi
  [ "$rc" = 2 ] || fail "the second game ($mode) exited with $rc: $(cat "$work/second.log")"
  grep -q "already running on the save folder $work/save" "$work/second.log" ||
    fail "the second game ($mode) did not say why: $(cat "$work/second.log")"
  ! grep -q "SDL could not start" "$work/second.log" ||
    fail "the second game ($mode) went on to start its video"
  [ "$(cksum < "$work/save/MySaveWEN03.json")" = "$before" ] ||
    fail "the second game ($mode) changed the first one's save"
done
kill -0 "$first" 2>/dev/null || fail "the first game did not keep running"

# Killed, the first game lets go of the folder: the next start plays on it.
kill -9 "$first"
wait "$first" 2>/dev/null || true
trap - EXIT
SDL_VIDEODRIVER=dummy $run "$app" --headless --frames 30 --services none \
  --save-dir "$work/save" 2> "$work/third.log" || fail "a start after the first ended failed: $(cat "$work/third.log")"
echo "one game per save folder: the second start was refused, the third played"
