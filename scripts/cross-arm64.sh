#!/usr/bin/env bash
# Builds the game and its tests for 64-bit ARM (the phones' processor) with Debian's arm64
# cross compiler and the arm64 SDL2 libraries (multiarch), then runs the tests under
# qemu-user. Plain char is unsigned there, and alignment and floating-point code differ, so
# this is where such faults show. Build folder: build-arm64/.
#   bash scripts/cross-arm64.sh            build and run every test
#   bash scripts/cross-arm64.sh -R Seeded  only the tests whose names match (ctest -R)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO dpkg --add-architecture arm64
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
# The host's jack development files are jack1's; the arm64 mixer's dependencies must match them.
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" g++-aarch64-linux-gnu qemu-user-static \
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64 libpugixml-dev:arm64 \
  libgtest-dev:arm64 libjack-dev:arm64 libjack0:arm64

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "== arm64 build"
# Linked for 16 KB memory pages, as the Android libraries are (SC_PAGE_LDFLAGS, common.sh).
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=scripts/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DSC_BUILD_BENCH=OFF -DSC_BUILD_TOOLS=OFF "${launcher[@]}" \
  "-DCMAKE_EXE_LINKER_FLAGS=$SC_PAGE_LDFLAGS" "-DCMAKE_SHARED_LINKER_FLAGS=$SC_PAGE_LDFLAGS" >/dev/null
cmake --build build-arm64 -j "$JOBS"
file build-arm64/app/strikecolumn | grep -q "ARM aarch64" || { echo "not an arm64 build" >&2; exit 1; }
bash scripts/elf-page-align.sh build-arm64/app/strikecolumn

echo "== arm64 tests under qemu"
start=$(date +%s)
# qemu runs the code some ten times slower: a test gets ten times the usual time limit.
ctest --test-dir build-arm64 --output-on-failure -j "$JOBS" --timeout 1500 "$@"
echo "arm64 tests passed in $(( $(date +%s) - start )) s under qemu."
