# Shared by play.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
                nlohmann-json3-dev libpugixml-dev libgtest-dev libbenchmark-dev)
TOOL_PACKAGES=(libcairo2-dev libsdl2-ttf-dev libvorbis-dev fonts-dejavu-core
               xvfb xauth xdotool openbox imagemagick python3)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
