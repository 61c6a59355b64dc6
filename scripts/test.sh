#!/usr/bin/env bash
# Builds and runs every test: a Release build, the same built with clang, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then compiles the Android sources, plays
# the web build in headless Chromium, and checks that the asset generators reproduce assets/ exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" "${TOOL_PACKAGES[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each stage says when it starts, so a slow machine's run shows where its time went.
stage() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "Release"
# The Release build is the game as it starts for a player: with its own static SDL, which opens
# the window's and the sound's libraries only when it needs them (scripts/desktop-sdl.sh). The
# clang and sanitizer builds link the system's libSDL2, so that way stays tested too.
sdl=$(bash scripts/desktop-sdl.sh | tail -1)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSC_BUILD_TOOLS=ON "-DSC_SDL_PREFIX=$sdl" >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

stage "clang"
# Android's compiler is clang: the engine, the game and the desktop app are built with clang++
# too, so what g++ forgives (evaluation order, a missing include) shows here, and a seeded
# mission must replay the committed report exactly. CI machines may have two cores, so the
# clang run is the game with the engine's and the enemies' tests (the fixed order of random
# draws), not the whole suite; `bash scripts/test.sh --all-clang` runs every test with clang.
bash scripts/packages.sh clang
cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSC_BUILD_BENCH=OFF >/dev/null
if [ "${1:-}" = "--all-clang" ]; then
  cmake --build build-clang -j "$JOBS"
  ctest --test-dir build-clang --output-on-failure -j "$JOBS"
else
  cmake --build build-clang -j "$JOBS" --target strikecolumn engine_tests game_enemies_tests
  # The game's own log lines go to a file; a failing test prints itself.
  (cd build-clang && ./tests/engine_tests --gtest_brief=1 2>engine_tests.log &&
    ./tests/game_enemies_tests --gtest_brief=1 2>game_enemies_tests.log)
  ctest --test-dir build-clang --output-on-failure \
    -R '^(SeededMissionReplaysTheCommittedReport|ScriptedMission0IsWon)$'
fi

stage "Sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSC_SANITIZE=ON -DSC_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

stage "Fuzzing (each reader of outside files briefly)"
bash scripts/fuzz.sh

stage "Android sources (Java and the JNI bridge, compiled without the SDK)"
bash scripts/check-android.sh

stage "Web (the browser build, played by touch in headless Chromium)"
bash scripts/web-test.sh

stage "Assets regenerate byte for byte"
bash scripts/regen-assets.sh build --check
echo "All tests passed (in $((SECONDS / 60)) min $((SECONDS % 60)) s)."
