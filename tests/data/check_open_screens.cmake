# The screenshot switches: the game lists its screens, and opens a full screen with an overlay
# over it in the language asked for. -DAPP=strikecolumn -DREPORT=out.json -DSAVES=folder
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
set(ENV{XDG_DATA_HOME} ${SAVES})  # a save of its own, never the player's
execute_process(COMMAND ${APP} --list-screens RESULT_VARIABLE rc OUTPUT_VARIABLE listed
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--list-screens exited with ${rc}: ${err}")
endif()
foreach(line "Info full" "Intro full" "Intro2 full" "End full" "Settings overlay" "More overlay")
  string(FIND "${listed}" "${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "--list-screens does not list \"${line}\":\n${listed}")
  endif()
endforeach()
execute_process(
  COMMAND ${APP} --headless --frames 240 --open-screen Info --open-overlay Settings --language 2
          --report ${REPORT}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
file(READ ${REPORT} report)
string(JSON screen GET "${report}" screen)
string(JSON overlay GET "${report}" overlay)
string(JSON language GET "${report}" settings 2)
if(NOT screen STREQUAL "Info" OR NOT overlay STREQUAL "Settings" OR NOT language EQUAL 2)
  message(FATAL_ERROR "shown: screen ${screen}, overlay ${overlay}, language ${language}")
endif()
