# Shared by play.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
                nlohmann-json3-dev libpugixml-dev libgtest-dev libbenchmark-dev)
# What the tests in a real window need (a display server, a window manager, key presses, pictures).
WINDOW_TEST_PACKAGES=(xvfb xauth xdotool openbox imagemagick python3)
TOOL_PACKAGES=(libcairo2-dev libsdl2-ttf-dev libvorbis-dev fonts-dejavu-core
               "${WINDOW_TEST_PACKAGES[@]}")
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The web build: emscripten, the source packages' tools, the browser for its test (node and npm
# are installed by scripts/web-test.sh only where there are none, so a node from elsewhere stays).
WEB_PACKAGES=(emscripten dpkg-dev cmake make chromium nlohmann-json3-dev python3)
