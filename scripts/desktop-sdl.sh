#!/usr/bin/env bash
# Builds SDL2 as a static library for the desktop game, from Debian's source package, into a
# cache folder outside the clone keyed by the source version, the compiler and the options, so a
# second build skips it. Prints the folder (a CMake prefix for -DSC_SDL_PREFIX) on its last line.
#   bash scripts/desktop-sdl.sh        (SC_SDL_CACHE overrides the cache's parent folder)
#
# Debian's own libSDL2 is linked against the X, Wayland, sound-server and input libraries, so any
# program that links it maps and relocates some 47 libraries before main(), about 11 ms at each
# start. Built with SDL's defaults, the same source opens those libraries itself when a window or
# a sound device is first opened: the game then asks the loader for the C library alone, and a
# headless run, which opens neither, never loads them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
source scripts/debian-source.sh
bash scripts/packages.sh "${DESKTOP_SDL_PACKAGES[@]}"
need_debian_sources

SDL_V=$(source_version libsdl2)
CC_V=$(cc --version 2>/dev/null | head -1)
# SDL's own defaults otherwise: every back end it finds, each opened at run time.
SDL_OPTS="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF"
COMMON="-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-O2"
key=$(printf '%s\n' "$SDL_V" "$CC_V" "$SDL_OPTS" "$COMMON" | sha256sum | cut -c1-16)
root=${SC_SDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikecolumn-sdl}
if library_cache "desktop SDL" "$root" "$key"; then
  echo "$out"
  exit 0
fi
echo "desktop SDL: building into $out (the first time takes a minute or two)" >&2
unpack_sources "$work" libsdl2
prefix=$work/prefix
# shellcheck disable=SC2086  # the options are words
cmake -S "$(source_dir "$work" libsdl2)" -B "$work/build" -G "Unix Makefiles" $COMMON $SDL_OPTS \
  -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/sdl.log" 2>&1 || { tail -30 "$work/sdl.log" >&2; exit 1; }
cmake --build "$work/build" -j "$JOBS" >>"$work/sdl.log" 2>&1 || { tail -30 "$work/sdl.log" >&2; exit 1; }
cmake --install "$work/build" >>"$work/sdl.log" 2>&1
echo "$SDL_V" >"$prefix/version.txt"
library_cache_done "$prefix"
echo "$out"
