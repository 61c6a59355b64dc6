#!/usr/bin/env bash
# What of the Android build can be checked without the Android SDK and NDK (android/README.md
# says how the APK and the bundle are built):
#   - the game's Java classes compile, against compile-only stand-ins (android/check/stubs);
#   - the services bridge runs on the desktop JVM against a Play that answers as Play does
#     (stale or current saves, conflicts, one write per resolve, bytes off the UI thread, a
#     listener's exception answered as the request's error), and with the game's C++ client
#     loaded into the JVM, so both halves meet through their real JNI names and signatures;
#   - the release key's checks stop on every missing or wrong setting (real keystores);
#   - the manifest and the resources link with aapt against API 29's framework resources
#     (Debian's android-framework-res; Debian has no aapt2), attributes newer than API 29
#     checked from the list below;
#   - every Java name the native code reaches through JNI is kept by the R8 rules;
#   - the native bridge and every source whose Android build differs compile with
#     -Wall -Wextra -Werror, under g++ and clang (the NDK's compiler);
#   - a small arm64 shared library made with the Android link flags is aligned for 16 KB pages
#     (and so is the arm64 build's game, when scripts/cross-arm64.sh has made one).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${ANDROID_CHECK_PACKAGES[@]}" "${BUILD_PACKAGES[@]}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== Java"
javac -Xlint:all -Werror -d "$out/classes" --release 17 \
  $(find android/check/stubs -name '*.java') $(find android/app/src/main/java -name '*.java')
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")

echo "== services bridge, run against a Play that answers (android/check/services)"
# The bridge's rule for a stale save, then the bridge itself: Play's classes the run needs are
# fakes with the real signatures, and nativeAnswer reaches the check through a JNI library.
javac -Xlint:all -Werror -cp "$out/classes" -d "$out/classes" --release 17 \
  android/check/services/RevisionCheck.java
java -cp "$out/classes" com.strikecolumn.game.RevisionCheck
javac -Xlint:all -Werror -cp "$out/classes" -d "$out/fakes" --release 17 \
  $(find android/check/services/fakes -name '*.java')
javac -Xlint:all -Werror -cp "$out/fakes:$out/classes" -d "$out/run" --release 17 \
  android/check/services/BridgeRun.java
gcc -shared -fPIC -Wall -Wextra -Werror -I"$jdk/include" -I"$jdk/include/linux" \
  android/check/services/answers.c -o "$out/libanswers.so"
timeout 120 java -cp "$out/run:$out/fakes:$out/classes" com.strikecolumn.game.BridgeRun \
  "$out/libanswers.so"
# Both halves: the game's C++ client (app/android, engine/services) loaded into the JVM. SDL
# declares its Android calls only when building for Android; native_run.cpp stands in for them.
printf '#include <SDL.h>\nextern "C" void* SDL_AndroidGetJNIEnv(void);\nextern "C" void* SDL_AndroidGetActivity(void);\n' > "$out/android_sdl.h"
javac -Xlint:all -Werror -cp "$out/run:$out/fakes:$out/classes" -d "$out/run" --release 17 \
  android/check/services/NativeRun.java
g++ -std=c++20 -O1 -shared -fPIC -Wall -Wextra -Werror -include "$out/android_sdl.h" \
  -I"$jdk/include" -I"$jdk/include/linux" $(pkg-config --cflags sdl2) -I. -Igame \
  android/check/services/native_run.cpp app/android/AndroidServices.cpp \
  engine/services/BridgedServices.cpp engine/services/GameServicesClient.cpp engine/core/Log.cpp \
  $(pkg-config --libs sdl2) -o "$out/libnative.so"
timeout 120 java -cp "$out/run:$out/fakes:$out/classes" com.strikecolumn.game.NativeRun \
  "$out/libnative.so"

echo "== release key"
mkdir -p "$out/keys"
keytool -genkeypair -keystore "$out/keys/store.p12" -storetype PKCS12 -storepass storepass \
  -alias game -keyalg RSA -keysize 2048 -validity 3650 -dname "CN=Strike Column check" >/dev/null 2>&1
keytool -genkeypair -keystore "$out/keys/store.jks" -storetype JKS -storepass storepass \
  -keypass keypass -alias game -keyalg RSA -keysize 2048 -validity 3650 \
  -dname "CN=Strike Column check" >/dev/null 2>&1
javac -Xlint:all -Werror -d "$out/signing" --release 17 \
  android/signing/src/main/java/ReleaseSigning.java android/check/signing/ReleaseSigningCheck.java
java -cp "$out/signing" ReleaseSigningCheck "$out/keys"
# The plugin that puts ReleaseSigning on the app's build script classpath, against Gradle's two
# interfaces it implements (stand-ins: Gradle itself is not installed here).
mkdir -p "$out/gradle-api/org/gradle/api"
printf 'package org.gradle.api;\npublic interface Plugin<T> { void apply(T target); }\n' > "$out/gradle-api/org/gradle/api/Plugin.java"
printf 'package org.gradle.api;\npublic interface Project {}\n' > "$out/gradle-api/org/gradle/api/Project.java"
javac -Xlint:all -Werror -d "$out/plugin" --release 17 "$out/gradle-api/org/gradle/api/Plugin.java" \
  "$out/gradle-api/org/gradle/api/Project.java" android/signing/src/main/java/*.java
grep -q "implementationClass = 'ReleaseSigningPlugin'" android/signing/build.gradle
grep -q "includeBuild('signing')" android/settings.gradle
grep -q "id 'strikecolumn.release-signing'" android/app/build.gradle

echo "== manifest and resources (aapt, API 29 framework)"
framework=/usr/share/android-framework-res/framework-res.apk
# Attributes of the manifest that API 29 does not know, with the API level that brought them and
# the values they may take. aapt cannot check them: they are checked here and left out of its
# copy. Any other unknown attribute fails the link.
newer_attributes="preferMinimalPostProcessing:30:true|false enableOnBackInvokedCallback:33:true|false"
python3 - "$out" "$newer_attributes" <<'EOF'
import re, sys
out, listed = sys.argv[1], sys.argv[2].split()
gradle = open('android/app/build.gradle').read()
def gradle_value(key):
    m = re.search(r'^\s*' + key + r"\s+'?([\w.]+)'?", gradle, re.M)
    if not m: sys.exit(f'android/app/build.gradle: no {key}')
    return m.group(1)
namespace, min_sdk = gradle_value('namespace'), int(gradle_value('minSdk'))
target, compile_sdk = int(gradle_value('targetSdk')), int(gradle_value('compileSdk'))
version = dict(l.split('=', 1) for l in open('version.properties').read().splitlines()
               if l and not l.startswith('#'))
if target < 36 or compile_sdk < target:
    sys.exit(f'targetSdk {target} / compileSdk {compile_sdk}: Play takes API 36 from 31 August 2026')
# The versions android/README.md lists are the ones the build pins.
readme = open('android/README.md').read()
wrapper = open('gradle/wrapper/gradle-wrapper.properties').read()
agp = re.search(r"com\.android\.application' version '([\d.]+)'", open('android/build.gradle').read())
pinned = {
    'Android Gradle plugin': agp.group(1),
    'Gradle': re.search(r'gradle-([\d.]+)-bin\.zip', wrapper).group(1),
    'Android SDK platform': str(compile_sdk),
    'Android SDK build tools': gradle_value('buildToolsVersion'),
    'Android NDK': gradle_value('ndkVersion'),
    'CMake (SDK package)': re.search(r"version '([\d.]+)'", gradle).group(1),
}
for what, v in pinned.items():
    row = re.search(r'^\| ' + re.escape(what) + r' \|([^|]*)\|', readme, re.M)
    if not row or v not in row.group(1):
        sys.exit(f'android/README.md does not list {what} {v}, which the build pins')
print('  pinned: ' + ', '.join(f'{k} {v}' for k, v in pinned.items()))
manifest = open('android/app/src/main/AndroidManifest.xml').read()
for entry in listed:
    name, api, values = entry.split(':')
    for value in re.findall(r'android:' + name + r'="([^"]*)"', manifest):
        if int(api) > compile_sdk:
            sys.exit(f'android:{name} needs API {api}; compileSdk is {compile_sdk}')
        if not re.fullmatch(values, value):
            sys.exit(f'android:{name}="{value}": it takes {values}')
        print(f'  android:{name}="{value}" (API {api}) checked from the list')
    manifest = re.sub(r'\s+android:' + name + r'="[^"]*"', '', manifest)
# What Gradle merges in: the package, the version, the SDK levels, the resValue.
manifest = manifest.replace(
    '<manifest xmlns:android="http://schemas.android.com/apk/res/android"',
    '<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="%s" '
    'android:versionCode="%s" android:versionName="%s"' %
    (namespace, version['versionCode'].strip(), version['versionName'].strip()), 1)
manifest = re.sub(r'(<uses-feature)', '<uses-sdk android:minSdkVersion="%d" '
                  'android:targetSdkVersion="%d" />\n    \\1' % (min_sdk, target), manifest, 1)
open(out + '/AndroidManifest.xml', 'w').write(manifest)
m = re.search(r"resValue 'string', '(\w+)'", gradle)
import os
os.makedirs(out + '/gen/values', exist_ok=True)
open(out + '/gen/values/gradle.xml', 'w').write(
    '<?xml version="1.0" encoding="utf-8"?>\n<resources><string name="%s">0</string></resources>\n'
    % m.group(1))
EOF
aapt package -f -M "$out/AndroidManifest.xml" -S android/app/src/main/res -S "$out/gen" \
  --auto-add-overlay -I "$framework" -F "$out/linked.apk"
aapt dump badging "$out/linked.apk" | grep -E "^(package|sdkVersion|targetSdkVersion|launchable-activity)"

echo "== JNI names kept by R8"
python3 - <<'EOF'
import re, sys
rules = open('android/app/proguard-rules.pro').read()
src = ''.join(open(f'app/android/{f}').read() for f in ('AndroidServices.cpp', 'AndroidMain.cpp'))
classes = {'kServicesClass': 'GameServicesBridge', 'kAnalyticsClass': 'AnalyticsBridge'}
wanted = set()
for const, method in re.findall(r'\(\s*(k\w+Class),\s*"(\w+)"', src):
    wanted.add((classes[const], method))
for method in re.findall(r'GetMethodID\(cls,\s*"(\w+)"', src):  # on the activity
    wanted.add(('StrikeColumnActivity', method))
for cls, method in re.findall(r'Java_com_strikecolumn_game_(\w+?)_(\w+)\(', src):
    wanted.add((cls, method))
missing = []
for cls, method in sorted(wanted):
    block = re.search(r'-keep class com\.strikecolumn\.game\.' + cls + r'\s*\{([^}]*)\}', rules)
    if not block or not re.search(r'\b' + method + r'\s*\(', block.group(1)):
        missing.append(f'{cls}.{method}')
if '-keep class org.libsdl.app.** { *; }' not in rules:
    missing.append('org.libsdl.app.**')
if missing:
    sys.exit('android/app/proguard-rules.pro does not keep: ' + ', '.join(missing))
print(f'  {len(wanted)} names reached through JNI, all kept, and SDL\'s classes whole')
EOF

echo "== native bridge and Android-only code (-Werror)"
# The sources compiled differently for Android (__ANDROID__) beside the bridge itself.
android_sources=(app/android/*.cpp $(grep -rl --include='*.cpp' '__ANDROID__' engine game))
for cxx in g++ clang++; do
  for f in "${android_sources[@]}"; do
    "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -D__ANDROID__=1 \
      -include "$out/android_sdl.h" -I"$jdk/include" -I"$jdk/include/linux" \
      $(pkg-config --cflags sdl2) -I. -Igame "$f"
  done
  echo "  $cxx: ${#android_sources[@]} files"
done

echo "== 16 KB pages (arm64)"
grep -q 'LINKER:-z,max-page-size=16384' android/app/jni/Libraries.cmake ||
  { echo "android/app/jni/Libraries.cmake does not link for 16 KB pages" >&2; exit 1; }
[ "$SC_PAGE_LDFLAGS" = "-Wl,-z,max-page-size=16384" ] ||
  { echo "SC_PAGE_LDFLAGS differs from the Android build's flag" >&2; exit 1; }
# The services client as a small arm64 shared library, linked with the Android flag.
aarch64-linux-gnu-g++ -std=c++20 -O1 -fPIC -shared $SC_PAGE_LDFLAGS -I. \
  engine/services/BridgedServices.cpp engine/services/GameServicesClient.cpp \
  -o "$out/libservices.so"
bash scripts/elf-page-align.sh "$out/libservices.so"
# The check itself refuses a library made for 4 KB pages.
aarch64-linux-gnu-g++ -std=c++20 -O1 -fPIC -shared -Wl,-z,max-page-size=4096 -I. \
  engine/services/GameServicesClient.cpp -o "$out/lib4k.so"
if bash scripts/elf-page-align.sh "$out/lib4k.so" 2>/dev/null; then
  echo "the alignment check passed a library made for 4 KB pages" >&2
  exit 1
fi
if [ -f build-arm64/app/strikecolumn ]; then
  bash scripts/elf-page-align.sh build-arm64/app/strikecolumn
fi
echo "Android sources check out."
