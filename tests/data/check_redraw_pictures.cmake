# A frame that is not drawn again must be the frame the tree would draw: the pictures of
# --screenshot-every are the same whether the game draws only the changed frames or, with
# SC_DRAW_EVERY_FRAME, every one. Over a mission, the title, the map and a pause.
# -DAPP=strikecolumn -DWORK=folder -DINPUT=the presses that play mission 0
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
file(REMOVE_RECURSE ${WORK})
set(runs "mission|900|--mission|0|--seed|1|--input|${INPUT}" "title|420|--seed|1" "map|420|--open-screen|Map"
         "pause|480|--mission|1|--open-overlay|Pause")
foreach(run ${runs})
  string(REPLACE "|" ";" parts "${run}")
  list(POP_FRONT parts name frames)
  foreach(mode changed every)
    set(env)
    if(mode STREQUAL "every")
      set(env ${CMAKE_COMMAND} -E env SC_DRAW_EVERY_FRAME=1)
    endif()
    set(dir ${WORK}/${name}_${mode})
    execute_process(COMMAND ${env} ${APP} --headless --frames ${frames} ${parts}
                            --save-dir ${dir}_save --screenshot-every 5 ${dir}
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name} (${mode}): the game exited with ${rc}: ${err}")
    endif()
  endforeach()
  file(GLOB shots RELATIVE ${WORK}/${name}_every ${WORK}/${name}_every/*.png)
  list(LENGTH shots n)
  math(EXPR wanted "${frames} / 5")
  if(NOT n EQUAL wanted)
    message(FATAL_ERROR "${name}: ${n} pictures, ${wanted} wanted")
  endif()
  foreach(shot ${shots})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}_changed/${shot}
                            ${WORK}/${name}_every/${shot} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      message(FATAL_ERROR "${name}: ${shot} differs when only changed frames are drawn")
    endif()
  endforeach()
  message(STATUS "${name}: ${n} pictures the same")
endforeach()
