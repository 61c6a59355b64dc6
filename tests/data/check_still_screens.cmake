# A still screen draws nothing new: the title once its animations have settled, the map and a
# paused mission are drawn for their first frames only, while a battle draws every frame.
# Each run's --report gives the frames run, the frames drawn and the last one drawn.
# -DAPP=strikecolumn -DWORK=folder -DINPUT=the presses that play mission 0
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(frames 900)
# name | switches | still: nothing drawn in the last 600 frames; moving: the last frame drawn
set(runs "title|--seed|1|still" "map|--open-screen|Map|still" "pause|--mission|1|--open-overlay|Pause|still"
         "battle|--mission|0|--seed|1|--input|${INPUT}|moving")
foreach(run ${runs})
  string(REPLACE "|" ";" parts "${run}")
  list(POP_FRONT parts name)
  list(POP_BACK parts kind)
  execute_process(COMMAND ${APP} --headless --frames ${frames} ${parts} --save-dir ${WORK}/${name}
                          --report ${WORK}/${name}.json
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited with ${rc}: ${err}")
  endif()
  file(READ ${WORK}/${name}.json report)
  string(JSON run_frames GET "${report}" frames)
  string(JSON drawn GET "${report}" frames_drawn)
  string(JSON last GET "${report}" last_drawn_frame)
  message(STATUS "${name}: ${drawn} of ${run_frames} frames drawn, the last at ${last}")
  if(NOT run_frames EQUAL frames OR drawn LESS 1)
    message(FATAL_ERROR "${name}: ${run_frames} frames run, ${drawn} drawn")
  endif()
  math(EXPR settled "${frames} - 600")
  if(kind STREQUAL "still" AND (last GREATER settled OR drawn GREATER settled))
    message(FATAL_ERROR "${name}: still drawing at frame ${last} (${drawn} frames drawn)")
  endif()
  if(kind STREQUAL "moving" AND NOT last EQUAL frames)
    message(FATAL_ERROR "${name}: a battle stopped drawing at frame ${last}")
  endif()
endforeach()
