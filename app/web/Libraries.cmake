# The libraries of the web build, under the same target names as the desktop's installed
# packages, so engine/, game/ and app/ build unchanged. Included by the top-level CMakeLists.txt
# under emscripten; SC_WEB_LIBS is the folder scripts/web-libs.sh built (static SDL2,
# SDL2_image, SDL2_mixer, and pugixml's source).
set(SC_WEB_LIBS "" CACHE PATH "web libraries built by scripts/web-libs.sh")
if(NOT EXISTS ${SC_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "SC_WEB_LIBS: no web libraries at '${SC_WEB_LIBS}' (bash scripts/web-libs.sh builds them)")
endif()
# The libraries are used as built, without their CMake packages: the toolchain's search root
# would hide them.
add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${SC_WEB_LIBS}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${SC_WEB_LIBS}/include/SDL2)
add_library(SDL2::SDL2main INTERFACE IMPORTED GLOBAL)
foreach(lib image mixer)
  add_library(SDL2_${lib}::SDL2_${lib} STATIC IMPORTED GLOBAL)
  set_target_properties(SDL2_${lib}::SDL2_${lib} PROPERTIES
    IMPORTED_LOCATION ${SC_WEB_LIBS}/lib/libSDL2_${lib}.a
    INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endforeach()
# Header-only JSON from Debian's package, and the one source file of pugixml.
# Copied out of /usr/include, whose C library headers must not reach the compiler.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(pugixml STATIC ${SC_WEB_LIBS}/src/pugixml/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${SC_WEB_LIBS}/src/pugixml)
# C++ exceptions are part of the game's error handling.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
