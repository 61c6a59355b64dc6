# Two runs of the desktop game share one local cloud folder. The first, with four missions
# already complete, wins mission 0: the win reaches the cloud (saved game, first achievement,
# total score). The second starts on a fresh save folder, taps the title's Restore button, then
# "Restore progress", and must end with that progress, in the game and in its local save.
# -DAPP=strikecolumn -DINPUT=mission0 input -DWORK=folder
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save1 ${WORK}/save2 ${WORK}/cloud)
set(levels "[1,2,2,2,2,1,0,0,0,0,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]")
set(zeros "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")
set(record "{\"settings\":[8,6,1,1,0,0,0],\"levels\":${levels},\"scr_arr\":[0,300,300,300,300,${zeros}],\"scr\":1200,\"achArr\":[0,0,0,0,0,0,0],\"infoArr\":[1,1,1,1,1,1,1,1,1,1]}")
string(REPLACE "\"" "\\\"" escaped "${record}")
file(WRITE ${WORK}/save1/MySaveWEN03.json "{\"myJson\":\"${escaped}\"}")

execute_process(
  COMMAND ${APP} --headless --mission 0 --seed 1 --frames 6000 --input ${INPUT}
          --save-dir ${WORK}/save1 --cloud-dir ${WORK}/cloud --report ${WORK}/run1.json
  RESULT_VARIABLE rc ERROR_VARIABLE log1 OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run 1 exited with ${rc}: ${log1}")
endif()
file(READ ${WORK}/run1.json run1)
string(JSON outcome GET "${run1}" outcome)
string(JSON total GET "${run1}" services progress scr)
string(JSON ach1 GET "${run1}" services achievementIds 0)
string(JSON board GET "${run1}" services leaderboardId)
if(NOT outcome STREQUAL "complete" OR NOT log1 MATCHES "SAVE SUCCESS")
  message(FATAL_ERROR "run 1 did not win and save to the cloud (${outcome}): ${log1}")
endif()
file(READ ${WORK}/cloud/achievements.json achievements)
string(JSON unlocked GET "${achievements}" unlocked)
if(NOT unlocked STREQUAL "[\"${ach1}\"]")
  message(FATAL_ERROR "the cloud holds the achievements ${unlocked}, not [${ach1}]")
endif()
file(READ ${WORK}/cloud/leaderboard.json leaderboard)
string(JSON best GET "${leaderboard}" ${board})
if(NOT best EQUAL total)
  message(FATAL_ERROR "the cloud leaderboard holds ${best}, not the total ${total}")
endif()

# From the title: its Restore button, then "Restore progress" once the board has slid in.
file(WRITE ${WORK}/presses.json "[{\"frame\":180,\"press\":\"Title.restore\"},{\"frame\":220,\"press\":\"Restore.restore\"}]")
execute_process(
  COMMAND ${APP} --headless --seed 1 --frames 420 --input ${WORK}/presses.json
          --save-dir ${WORK}/save2 --cloud-dir ${WORK}/cloud --report ${WORK}/run2.json
  RESULT_VARIABLE rc ERROR_VARIABLE log2 OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run 2 exited with ${rc}: ${log2}")
endif()
file(READ ${WORK}/run2.json run2)
string(JSON text GET "${run2}" services restoreText)
string(JSON want GET "${run1}" services progress levels)
string(JSON got GET "${run2}" services progress levels)
string(JSON gotTotal GET "${run2}" services progress scr)
if(log2 MATCHES "is not shown; skipped")
  message(FATAL_ERROR "run 2 missed a button: ${log2}")
endif()
if(NOT text STREQUAL "Progress restored" OR NOT want STREQUAL got OR NOT gotTotal EQUAL total)
  message(FATAL_ERROR "run 2 says \"${text}\" with levels ${got} and total ${gotTotal}: ${log2}")
endif()
file(READ ${WORK}/save2/MySaveWEN03.json saved)
string(JSON savedRecord GET "${saved}" myJson)
string(JSON savedLevels GET "${savedRecord}" levels)
if(NOT savedLevels STREQUAL want)
  message(FATAL_ERROR "the new install's local save holds ${savedLevels}, not ${want}")
endif()
message(STATUS "restored ${total} points and the levels ${got} in a second process")
