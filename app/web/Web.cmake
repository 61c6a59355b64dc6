# The browser's module: strikecolumn.js and strikecolumn.wasm, the asset pack strikecolumn.data
# (the repository's assets/ under /assets), and the page beside them.
add_executable(strikecolumn ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp)
target_link_libraries(strikecolumn PRIVATE game)
target_include_directories(strikecolumn PRIVATE ${CMAKE_SOURCE_DIR}/app)
set(SC_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(strikecolumn PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio resumes the browser's audio context at the first tap with these (a file, as
  # make would take their dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SC_WEB_DIR}/library-funcs.json
  "-sEXPORTED_FUNCTIONS=['_main','_sc_state','_sc_frame_times']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS']"
  --pre-js ${SC_WEB_DIR}/pre.js)
set_property(TARGET strikecolumn APPEND PROPERTY LINK_DEPENDS ${SC_WEB_DIR}/pre.js)
set_target_properties(strikecolumn PROPERTIES SUFFIX ".js")
# The assets are packed once, apart from the code, so the page can show their download.
find_program(SC_FILE_PACKAGER NAMES file_packager.py NO_CMAKE_FIND_ROOT_PATH
  PATHS /usr/share/emscripten/tools /usr/lib/emscripten/tools REQUIRED)
file(GLOB_RECURSE SC_WEB_ASSETS CONFIGURE_DEPENDS ${SC_ASSETS_DIR}/*)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/strikecolumn.data
                          ${CMAKE_CURRENT_BINARY_DIR}/strikecolumn-data.js
  COMMAND python3 ${SC_FILE_PACKAGER} strikecolumn.data --preload ${SC_ASSETS_DIR}@/assets
          --js-output=strikecolumn-data.js --no-node
  DEPENDS ${SC_WEB_ASSETS} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Packing the assets for the page")
add_custom_target(strikecolumn_assets ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/strikecolumn.data)
add_dependencies(strikecolumn strikecolumn_assets)
configure_file(${SC_WEB_DIR}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
# The yardstick of the page's start (bench/bare/web_bare.cpp): the same flags and asset pack,
# its page bare.html the game's page loading bare.js. Built only by scripts/web-measure.sh.
add_executable(sc_bare_web EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/bare/web_bare.cpp
                                            ${CMAKE_SOURCE_DIR}/engine/assets/ContentSet.cpp)
target_include_directories(sc_bare_web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(sc_bare_web PRIVATE SDL2_image::SDL2_image SDL2::SDL2)
target_link_options(sc_bare_web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 "-sEXPORTED_FUNCTIONS=['_main']")
set_target_properties(sc_bare_web PROPERTIES SUFFIX ".js" OUTPUT_NAME bare)
add_dependencies(sc_bare_web strikecolumn_assets)
file(READ ${SC_WEB_DIR}/index.html SC_PAGE)
string(REPLACE "\"strikecolumn.js\"" "\"bare.js\"" SC_PAGE "${SC_PAGE}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/bare.html "${SC_PAGE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SC_WEB_DIR}/index.html)
