#!/usr/bin/env bash
# The web build: the game as a page that plays in a phone's browser. Installs what it needs,
# builds the libraries (cached outside the clone, scripts/web-libs.sh) and the game into
# build-web/, then serves it on 127.0.0.1 (gzip where the browser accepts it) and prints the
# address to open.
#   bash scripts/web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/packages.sh "${WEB_PACKAGES[@]}"
export NODE_PATH=/usr/share/nodejs
libs=$(bash scripts/web-libs.sh | tail -1)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O2: the smaller, quicker build; one configuration, only the game's target.
emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DSC_WEB_LIBS="$libs" -DSC_BUILD_TESTS=OFF -DSC_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-web -j "$JOBS" --target strikecolumn
echo "web build: build-web/app/ (index.html, strikecolumn.js, .wasm, .data)"
[ "$build_only" = 1 ] && exit 0
exec python3 scripts/web_serve.py build-web/app --port "$port"
