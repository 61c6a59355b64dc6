#!/usr/bin/env bash
# Builds the game and plays it in a window. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS" --target strikecolumn
# The title and campaign map screens are not in the game yet: without arguments, play starts
# straight at the first mission (pass --mission N for another one).
if [ $# -eq 0 ]; then set -- --mission 0; fi
exec ./build/app/strikecolumn "$@"
