# The City across two installs. The first run wins mission 9 for the first time (its level is
# mission 0's, so that the scripted push wins it) and taps the board: the City opens, and the
# cloud copy is taken again with the City flag. A second install, in Russian, restores that copy
# from the title: the answer is Russian, the device keeps its language and volumes, and the City
# is open. On that install the City box opens the City missions, and winning mission 9 again
# leads to the map, not to the City's story a second time.
# -DAPP=strikecolumn -DINPUT=mission0 input -DLEVEL=level_0.json -DWORK=folder
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save1 ${WORK}/save2 ${WORK}/cloud ${WORK}/levels)
configure_file(${LEVEL} ${WORK}/levels/level_9.json COPYONLY)
set(levels "[2,2,2,2,2,2,2,2,2,1,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")
set(best "300,300,300,300,300,300,300,300,300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")
set(record "{\"settings\":[4,2,1,1,0,0,0],\"levels\":${levels},\"scr_arr\":[${best}],\"scr\":2700,\"achArr\":[0,0,0,0,0,0,0],\"infoArr\":[1,1,1,1,1,1,1,1,1,1]}")
string(REPLACE "\"" "\\\"" escaped "${record}")
file(WRITE ${WORK}/save1/MySaveWEN03.json "{\"myJson\":\"${escaped}\"}")
# The push, then a tap on the won board.
file(READ ${INPUT} push)
string(REGEX REPLACE "\\][ \t\r\n]*$" ",{\"frame\":5900,\"press\":\"Complete.board\"}]" push "${push}")
file(WRITE ${WORK}/win9.json "${push}")

function(run name)
  execute_process(COMMAND ${APP} --headless --seed 1 ${ARGN} --report ${WORK}/${name}.json
                  RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}: ${log}")
  endif()
  if(log MATCHES "is not shown; skipped")
    message(FATAL_ERROR "${name} missed a button: ${log}")
  endif()
  file(READ ${WORK}/${name}.json report)
  set(report "${report}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

run(run1 --mission 9 --frames 6200 --input ${WORK}/win9.json --level-dir ${WORK}/levels
    --save-dir ${WORK}/save1 --cloud-dir ${WORK}/cloud)
string(JSON screen GET "${report}" screen)
string(JSON city GET "${report}" settings 4)
if(NOT screen STREQUAL "Intro2" OR NOT city EQUAL 1)
  message(FATAL_ERROR "run 1 did not open the City through its story: ${screen}, flag ${city}: ${log}")
endif()
file(READ ${WORK}/cloud/savedgame-PLXSave.json saved)
string(JSON payload GET "${saved}" data)
string(JSON cloudCity GET "${payload}" settings 4)
string(JSON cloud9 GET "${payload}" levels 9)
if(NOT cloudCity EQUAL 1 OR NOT cloud9 EQUAL 2)
  message(FATAL_ERROR "the cloud copy has mission 9 at ${cloud9} and the City flag at ${cloudCity}")
endif()

# A new install in Russian: the title's Restore button, then "Restore progress".
file(WRITE ${WORK}/restore.json "[{\"frame\":180,\"press\":\"Title.restore\"},{\"frame\":220,\"press\":\"Restore.restore\"}]")
run(run2 --frames 420 --language 2 --input ${WORK}/restore.json --save-dir ${WORK}/save2
    --cloud-dir ${WORK}/cloud)
string(JSON text GET "${report}" services restoreText)
string(JSON settings GET "${report}" settings)
string(JSON got9 GET "${report}" progress levels 9)
string(REGEX REPLACE "[ \t\r\n]" "" settings "${settings}")
if(NOT text STREQUAL "Прогресс восстановлен" OR NOT settings STREQUAL "[8,6,2,1,1,0,0]" OR NOT got9 EQUAL 2)
  message(FATAL_ERROR "run 2 says \"${text}\" with settings ${settings} and mission 9 at ${got9}: ${log}")
endif()
file(READ ${WORK}/save2/MySaveWEN03.json stored)
string(JSON storedRecord GET "${stored}" myJson)
string(JSON storedSettings GET "${storedRecord}" settings)
string(REGEX REPLACE "[ \t\r\n]" "" storedSettings "${storedSettings}")
if(NOT storedSettings STREQUAL "[8,6,2,1,1,0,0]")
  message(FATAL_ERROR "the new install's save holds the settings ${storedSettings}")
endif()

# The City box opens the City missions.
file(WRITE ${WORK}/city.json "[{\"frame\":150,\"press\":\"Title.play\"},{\"frame\":240,\"press\":\"Map.episode1\"}]")
run(run3 --frames 330 --services none --input ${WORK}/city.json --save-dir ${WORK}/save2)
string(JSON screen GET "${report}" screen)
string(JSON episode GET "${report}" progress episode)
if(NOT screen STREQUAL "Map" OR NOT episode EQUAL 1)
  message(FATAL_ERROR "run 3 shows ${screen} with episode ${episode}: the City is not open: ${log}")
endif()

# Mission 9 won again leads to the map: the City's story is not told twice.
run(run4 --mission 9 --frames 6200 --services none --input ${WORK}/win9.json
    --level-dir ${WORK}/levels --save-dir ${WORK}/save2)
string(JSON screen GET "${report}" screen)
string(JSON language GET "${report}" settings 2)
if(NOT screen STREQUAL "Map" OR NOT language EQUAL 2)
  message(FATAL_ERROR "run 4 ends on ${screen} in language ${language}: ${log}")
endif()
message(STATUS "the City came back with the restore, in the device's language")
