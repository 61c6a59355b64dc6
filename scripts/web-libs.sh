#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_mixer as static WebAssembly
# libraries, and pugixml's source) from Debian's source packages with emscripten, into a cache
# folder outside the clone, keyed by the source versions, the compiler and the options, so a
# second build skips it. Prints the cache folder on its last line.
#   bash scripts/web-libs.sh            (SC_WEB_CACHE overrides the cache's parent folder)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${WEB_PACKAGES[@]}"
export NODE_PATH=/usr/share/nodejs

source scripts/debian-source.sh
need_debian_sources
SDL_V=$(source_version libsdl2); IMG_V=$(source_version libsdl2-image)
MIX_V=$(source_version libsdl2-mixer); PUGI_V=$(source_version pugixml)
EMCC_V=$(emcc --version 2>/dev/null | head -1)
# Everything that changes the built libraries goes into the key.
SDL_OPTS="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF"
IMG_OPTS="-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON
 -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF"
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  IMG_OPTS+=" -DSDL2IMAGE_$f=OFF"
done
MIX_OPTS="-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF
 -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF"
for f in CMD FLAC MOD MP3 MIDI OPUS WAVPACK; do MIX_OPTS+=" -DSDL2MIXER_$f=OFF"; done
COMMON="-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-O2"
key=$(printf '%s\n' "$SDL_V" "$IMG_V" "$MIX_V" "$PUGI_V" "$EMCC_V" "$SDL_OPTS" "$IMG_OPTS" "$MIX_OPTS" "$COMMON" |
  sha256sum | cut -c1-16)
root=${SC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikecolumn-web}
if library_cache "web libraries" "$root" "$key"; then
  echo "$out"
  exit 0
fi
echo "web libraries: building into $out (the first time takes some minutes)" >&2
unpack_sources "$work" libsdl2 libsdl2-image libsdl2-mixer pugixml
srcdir() { source_dir "$work" "$1"; }
prefix=$work/prefix
CONFIGURE=(emcmake)
build() {  # name source options...
  local name=$1 dir=$2; shift 2
  cmake_library "$name" "$dir" $COMMON -DCMAKE_PREFIX_PATH="$prefix" "$@"
}
build sdl2 "$(srcdir libsdl2)" $SDL_OPTS
build image "$(srcdir libsdl2-image)" $IMG_OPTS -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build mixer "$(srcdir libsdl2-mixer)" $MIX_OPTS -DSDL2_DIR="$prefix/lib/cmake/SDL2"
mkdir -p "$prefix/src/pugixml"
cp "$(srcdir pugixml)"/src/pugi* "$prefix/src/pugixml/"
printf '%s\n' "$SDL_V" "$IMG_V" "$MIX_V" "$PUGI_V" "$EMCC_V" >"$prefix/versions.txt"
library_cache_done "$prefix"
echo "$out"
