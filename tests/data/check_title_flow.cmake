# Two starts of the desktop game on one fresh save folder, driven by named presses: the first
# taps Play on the title; the second, on the same save, goes from the title to the map's first
# episode. Fails unless the reports show the screens and the progress that should follow.
# The map offers its editor switch only when the game was built as the development build.
# -DAPP=strikecolumn -DWORK=folder -DDEV=ON|OFF [-DEMULATOR=...]
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.json [=[[{"frame":150,"press":"Title.play"}]]=])
file(WRITE ${WORK}/second.json
     [=[[{"frame":150,"press":"Title.play"},{"frame":300,"press":"Map.episode0"}]]=])

function(run name frames)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/data
            ${APP} --headless --seed 1 --frames ${frames} --input ${WORK}/${name}.json
            --report ${WORK}/${name}_report.json
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} start exited with ${rc}: ${err}")
  endif()
  file(READ ${WORK}/${name}_report.json report)
  set(report "${report}" PARENT_SCOPE)
endfunction()

run(first 300)
string(JSON screen GET "${report}" screen)
string(JSON introFlag GET "${report}" progress settings 3)
if(screen STREQUAL "Title" OR NOT introFlag EQUAL 1)
  message(FATAL_ERROR "Play led nowhere: screen ${screen}, intro flag ${introFlag}")
endif()

run(second 390)
string(JSON screen GET "${report}" screen)
string(JSON episode GET "${report}" progress episode)
string(JSON buttons GET "${report}" buttons)
if(NOT screen STREQUAL "Map" OR NOT episode EQUAL 0 OR NOT buttons MATCHES "Map.mission0")
  message(FATAL_ERROR "the second start did not show the first episode's missions: screen "
                      "${screen}, episode ${episode}, buttons ${buttons}")
endif()
if(DEV AND NOT buttons MATCHES "Map.editor")
  message(FATAL_ERROR "the development build's map has no editor switch: ${buttons}")
elseif(NOT DEV AND buttons MATCHES "Map.editor")
  message(FATAL_ERROR "the shipped build's map offers the editor switch: ${buttons}")
endif()
message(STATUS "title to map by named presses, twice on one save: ${buttons}")
