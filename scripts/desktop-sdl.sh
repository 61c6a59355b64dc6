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
#
# Beside it, SDL_mixer as the game plays it: a shared library from Debian's source with Ogg
# Vorbis and WAVE alone, opened late like Debian's. Debian's is built for every format there is
# and brings 68 libraries with it (a MIDI synthesiser, GLib, JACK, PulseAudio, the codecs), about
# 4 MiB of memory in the window's game; this one brings libvorbisfile. The executable finds it
# first (its run path); where it is missing, the system's is opened.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
source scripts/debian-source.sh
bash scripts/packages.sh "${DESKTOP_SDL_PACKAGES[@]}"
need_debian_sources

SDL_V=$(source_version libsdl2); MIX_V=$(source_version libsdl2-mixer)
CC_V=$(cc --version 2>/dev/null | head -1)
# SDL's own defaults otherwise: every back end it finds, each opened at run time.
SDL_OPTS="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF"
MIX_OPTS="-DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF
 -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF"
for f in CMD FLAC MOD MP3 MIDI OPUS WAVPACK; do MIX_OPTS+=" -DSDL2MIXER_$f=OFF"; done
COMMON="-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-O2"
key=$(printf '%s\n' "$SDL_V" "$MIX_V" "$CC_V" "$SDL_OPTS" "$MIX_OPTS" "$COMMON" | sha256sum |
  cut -c1-16)
root=${SC_SDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikecolumn-sdl}
if library_cache "desktop SDL" "$root" "$key"; then
  echo "$out"
  exit 0
fi
echo "desktop SDL: building into $out (the first time takes a minute or two)" >&2
unpack_sources "$work" libsdl2 libsdl2-mixer
prefix=$work/prefix
CONFIGURE=()
# shellcheck disable=SC2086  # the options are words
cmake_library sdl "$(source_dir "$work" libsdl2)" $COMMON $SDL_OPTS
# The mixer links the system's libSDL2 by name; at run time the game answers to that name.
# shellcheck disable=SC2086
cmake_library mixer "$(source_dir "$work" libsdl2-mixer)" $COMMON $MIX_OPTS
# Its CMake files would offer a second SDL2_mixer to the game's build: only the library stays.
rm -rf "$prefix/lib/cmake/SDL2_mixer" "$prefix/lib/pkgconfig/SDL2_mixer.pc" \
  "$prefix/include/SDL2/SDL_mixer.h" "$prefix/lib/libSDL2_mixer.so" "$prefix/lib/libSDL2_mixer-2.0.so"
printf '%s\n' "$SDL_V" "$MIX_V" >"$prefix/version.txt"
library_cache_done "$prefix"
echo "$out"
