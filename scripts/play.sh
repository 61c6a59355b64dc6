#!/usr/bin/env bash
# Builds the game and plays it in a window. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS" --target strikecolumn
# Without arguments the game starts at its title, as a player starts it; --mission N goes
# straight to a mission.
exec ./build/app/strikecolumn "$@"
