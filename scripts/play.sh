#!/usr/bin/env bash
# Builds the game and plays it in a window. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}"
# The game's own static SDL starts quicker (scripts/desktop-sdl.sh); where it cannot be built (no
# source package to be had) the game links the system's libSDL2, the same library.
sdl=$(bash scripts/desktop-sdl.sh | tail -1) ||
  { sdl=""; echo "play.sh: the game links the system's libSDL2" >&2; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DSC_SDL_PREFIX=$sdl" >/dev/null
cmake --build build -j "$JOBS" --target strikecolumn
# Without arguments the game starts at its title, as a player starts it; --mission N goes
# straight to a mission.
exec ./build/app/strikecolumn "$@"
