# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 libraries that
# multiarch installs under /usr/lib/aarch64-linux-gnu. Programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Only the arm64 libraries: never the host's x86-64 ones.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake
    /lib/x86_64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# The programs run on the arm64 C library that multiarch installs (libc6:arm64), the one the arm64
# SDL libraries were built for, with its own loader. The cross compiler's copy under
# /usr/aarch64-linux-gnu is another build of the C library: a program started with that loader
# (qemu -L /usr/aarch64-linux-gnu) mixes the two, and hangs as soon as SDL's audio starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static;-L;/)
