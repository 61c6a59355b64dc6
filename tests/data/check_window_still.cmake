# In a real window (a virtual X server), the settled title is not presented again: of the 600
# logic steps of ten seconds on the title, only those of the start-up and of its animations are
# followed by a present. -DAPP=strikecolumn -DXVFB_RUN=xvfb-run -DWORK=folder
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SC_FRAME_COUNTS=1 SDL_AUDIODRIVER=dummy
                        SDL_VIDEODRIVER=x11
                        ${XVFB_RUN} -a -s "-screen 0 1600x900x24"
                        ${APP} --services none --frames 600 --save-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
string(REGEX MATCH "presented ([0-9]+)" _ "${out}")
set(presented ${CMAKE_MATCH_1})
string(REGEX MATCH "steps ([0-9]+)" _ "${out}")
set(steps ${CMAKE_MATCH_1})
message(STATUS "${presented} frames presented for ${steps} logic steps")
if(NOT steps EQUAL 600 OR presented LESS 10 OR presented GREATER 200)
  message(FATAL_ERROR "${presented} frames presented for ${steps} logic steps:\n${out}")
endif()
