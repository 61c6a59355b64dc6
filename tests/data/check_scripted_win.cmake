# Plays a mission headless from a timed input file and fails unless the report says it was won.
# -DAPP=strikecolumn -DMISSION=N -DINPUT=file.json -DFRAMES=F -DREPORT=out.json [-DEMULATOR=...]
# Its own save and cloud folders, so the player's own progress is never touched.
file(REMOVE_RECURSE ${REPORT}.save)
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
set(run ${APP} --headless --mission ${MISSION} --seed 1 --frames ${FRAMES} --input ${INPUT}
        --report ${REPORT} --save-dir ${REPORT}.save)
execute_process(COMMAND ${run} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
file(READ ${REPORT} report)
string(JSON outcome GET "${report}" outcome)
string(JSON secondsLeft GET "${report}" level t)
string(JSON money GET "${report}" mon)
if(NOT outcome STREQUAL "complete")
  message(FATAL_ERROR "mission ${MISSION} ended \"${outcome}\" (clock ${secondsLeft} s, money ${money})")
endif()
message(STATUS "mission ${MISSION} won with ${secondsLeft} s left and ${money} money")
