# Shared by play.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
                nlohmann-json3-dev libpugixml-dev libgtest-dev libbenchmark-dev)
# What the tests in a real window need (a display server, a window manager, key presses, pictures).
WINDOW_TEST_PACKAGES=(xvfb xauth xdotool openbox imagemagick python3)
TOOL_PACKAGES=(libcairo2-dev libsdl2-ttf-dev libvorbis-dev fonts-dejavu-core valgrind
               "${WINDOW_TEST_PACKAGES[@]}")
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The desktop game's static SDL (scripts/desktop-sdl.sh): its source package's tools and the
# headers of every back end it opens at run time (libsdl2-dev brings them all).
DESKTOP_SDL_PACKAGES=(dpkg-dev cmake gcc make libsdl2-dev libvorbis-dev)

# What scripts/check-android.sh needs: a JDK, Debian's aapt and API 29 framework resources, the
# arm64 cross compiler and its readelf, clang (the NDK's compiler), python3 for the manifest.
ANDROID_CHECK_PACKAGES=(openjdk-17-jdk-headless aapt android-framework-res python3
                        g++-aarch64-linux-gnu binutils-aarch64-linux-gnu clang)
# Native libraries for Android are linked for 16 KB memory pages (android/app/jni/Libraries.cmake
# says the same to the NDK); the arm64 cross build and scripts/check-android.sh use this.
SC_PAGE_LDFLAGS="-Wl,-z,max-page-size=16384"
# The web build: emscripten, the source packages' tools, the browser for its test (node and npm
# are installed by scripts/web-test.sh only where there are none, so a node from elsewhere stays).
WEB_PACKAGES=(emscripten dpkg-dev cmake make chromium nlohmann-json3-dev python3)
