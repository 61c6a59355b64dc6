#!/usr/bin/env bash
# Every desktop key in a real window: the game runs on a virtual X server (Xvfb) under a small
# window manager (fullscreen needs one), xdotool presses the keys, and the game's reports and
# its screen trace say what each did. Screenshots of the resized window (bars beside and above
# the picture) are left in the work folder (default build/desktop-keys) to look at.
#   bash scripts/desktop-keys.sh [--app PATH] [--work DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
app=build/app/strikecolumn
work=build/desktop-keys
while [ $# -gt 0 ]; do
  case "$1" in
    --app) app=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) echo "usage: $0 [--app PATH] [--work DIR]" >&2; exit 2 ;;
  esac
done
bash scripts/packages.sh "${WINDOW_TEST_PACKAGES[@]}"
if [ ! -x "$app" ]; then
  bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$JOBS" --target strikecolumn
fi
rm -rf "$work"
xvfb-run -a -s "-screen 0 1600x900x24" \
  python3 scripts/desktop_keys.py --app "$app" --work "$work" --wm openbox
