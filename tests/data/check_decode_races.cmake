# The mixer decodes the game's effects on a thread of its own while the main thread loads the
# music. Under a race detector (valgrind's helgrind, which finds two unordered accesses whatever
# the timing of the run) no race may stand between that thread and the main one (thread #1).
# Its threads take turns strictly (--fair-sched), so that the decoding thread cannot finish in one
# turn before the main thread starts, which would hide a race behind the locks both take later.
# SDL's audio device thread has races of its own with every caller of the mixer's lock; they are
# SDL's, not the game's, and are left out. -DVALGRIND=valgrind -DTESTS=engine_tests
# -DWORK=folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                        ${VALGRIND} --tool=helgrind --fair-sched=yes --log-file=${WORK}/helgrind.txt
                        ${TESTS} --gtest_filter=MixerAudio.EffectsDecodeOnTheirThreadWhileTheMainThreadLoadsMusic
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[  PASSED  \\] 1 test")
  message(FATAL_ERROR "the decoding test did not pass under the race detector (${rc}):\n${out}\n${err}")
endif()
file(READ ${WORK}/helgrind.txt log)
# One report per block between the detector's rules.
string(REGEX REPLACE "==[0-9]+== " "" log "${log}")
string(REPLACE "----------------------------------------------------------------" ";" blocks "${log}")
set(found "")
foreach(b IN LISTS blocks)
  if(b MATCHES "Possible data race" AND b MATCHES "MixerAudio::decodeLoop" AND
     b MATCHES "by thread #1[^0-9]")
    string(APPEND found "${b}\n")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "the decoding thread races with another thread:\n${found}")
endif()
