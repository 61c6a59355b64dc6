# The libraries of the Android build, from their source trees, under the same target names as the
# desktop's installed packages, so engine/, game/ and app/ build unchanged. Included by the
# top-level CMakeLists.txt when ANDROID is set (Gradle's externalNativeBuild with the NDK's
# toolchain); the desktop build never reads this file. Gradle passes the folders (see
# android/README.md); each defaults to android/deps/<name>.
# engine/ and game/ are static libraries linked into the shared libmain.so.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Play takes apps that target Android 15 and later only with native libraries whose segments
# are aligned for 16 KB memory pages. The NDK (r28 on) does it by default; this says it for every
# library built here, SDL's included, whatever the NDK. The arm64 cross build uses the same flag
# (SC_PAGE_LDFLAGS in scripts/common.sh), and scripts/check-android.sh reads the alignment back.
add_link_options("LINKER:-z,max-page-size=16384")
set(SC_DEPS ${CMAKE_SOURCE_DIR}/android/deps)
set(SC_SDL2_DIR ${SC_DEPS}/SDL2-2.26.5 CACHE PATH "SDL2 source tree")
set(SC_SDL2_IMAGE_DIR ${SC_DEPS}/SDL2_image-2.6.3 CACHE PATH "SDL2_image source tree")
set(SC_SDL2_MIXER_DIR ${SC_DEPS}/SDL2_mixer-2.6.2 CACHE PATH "SDL2_mixer source tree")
set(SC_JSON_DIR ${SC_DEPS}/json-3.11.2 CACHE PATH "nlohmann_json source tree")
set(SC_PUGIXML_DIR ${SC_DEPS}/pugixml-1.13 CACHE PATH "pugixml source tree")
foreach(dir SC_SDL2_DIR SC_SDL2_IMAGE_DIR SC_SDL2_MIXER_DIR SC_JSON_DIR SC_PUGIXML_DIR)
  if(NOT EXISTS ${${dir}}/CMakeLists.txt)
    message(FATAL_ERROR "${dir}: no source tree at ${${dir}} (android/README.md lists them)")
  endif()
endforeach()

# SDL2 as the shared libSDL2.so that SDL's Java activity loads.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SC_SDL2_DIR} ${CMAKE_BINARY_DIR}/deps/SDL2 EXCLUDE_FROM_ALL)

# The shared libraries the activity loads: SDL2_image reads PNG through its built-in stb_image,
# SDL2_mixer plays OGG through its built-in stb_vorbis. Nothing else is compiled in.
set(BUILD_SHARED_LIBS ON)
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_PNG ON CACHE BOOL "" FORCE)
add_subdirectory(${SC_SDL2_IMAGE_DIR} ${CMAKE_BINARY_DIR}/deps/SDL2_image EXCLUDE_FROM_ALL)

set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_DEPS_SHARED OFF CACHE BOOL "" FORCE)
foreach(format CMD FLAC MOD MP3 MIDI OPUS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
add_subdirectory(${SC_SDL2_MIXER_DIR} ${CMAKE_BINARY_DIR}/deps/SDL2_mixer EXCLUDE_FROM_ALL)
set(BUILD_SHARED_LIBS OFF)

# Header-only JSON, and the one source file of pugixml, compiled into the game.
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json INTERFACE ${SC_JSON_DIR}/single_include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(pugixml STATIC ${SC_PUGIXML_DIR}/src/pugixml.cpp)
target_include_directories(pugixml PUBLIC ${SC_PUGIXML_DIR}/src)
set_target_properties(pugixml PROPERTIES POSITION_INDEPENDENT_CODE ON)
