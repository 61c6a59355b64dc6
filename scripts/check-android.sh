#!/usr/bin/env bash
# What of the Android build can be checked without the Android SDK and NDK: the game's Java
# classes compile (against compile-only stand-ins in android/check/stubs), and the native
# entry point and the JNI bridge compile against the JDK's jni.h. It does not build an APK
# (android/README.md says how).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh openjdk-17-jdk-headless "${BUILD_PACKAGES[@]}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== Java"
javac -Xlint:all -Werror -d "$out/classes" --release 17 \
  $(find android/check/stubs -name '*.java') $(find android/app/src/main/java -name '*.java')

echo "== native bridge"
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
# SDL declares its Android calls only when building for Android.
printf '#include <SDL.h>\nextern "C" void* SDL_AndroidGetJNIEnv(void);\nextern "C" void* SDL_AndroidGetActivity(void);\n' > "$out/android_sdl.h"
# The NDK's compiler is clang: with clang too when it is installed (scripts/test.sh has it).
compilers=(g++)
command -v clang++ >/dev/null && compilers+=(clang++)
for cxx in "${compilers[@]}"; do
  for f in app/android/*.cpp; do
    "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -include "$out/android_sdl.h" \
      -I"$jdk/include" -I"$jdk/include/linux" $(pkg-config --cflags sdl2) -I. -Igame "$f"
  done
done
echo "Android sources check out."
