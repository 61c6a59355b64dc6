# Plays a mission headless on a fixed seed from a timed input file and compares the battle in
# its report with a committed one: heroes, enemies, money, clock, level progress and outcome. A
# difference between compilers or machines (argument order, floating-point contraction, plain
# char) shows here. Menus and screens are left out, so that their changes do not touch it.
# -DAPP=strikecolumn -DMISSION=N -DSEED=S -DFRAMES=F -DINPUT=in.json -DREPORT=out.json
# -DEXPECTED=committed.json [-DUPDATE=ON rewrites the committed file]
# No online services (their answers would move the mission's first frame) and a save of its own.
file(REMOVE_RECURSE ${REPORT}.save)
include(${CMAKE_CURRENT_LIST_DIR}/emulated_app.cmake)
set(run ${APP} --headless --mission ${MISSION} --seed ${SEED} --frames ${FRAMES} --input ${INPUT}
        --report ${REPORT} --services none --save-dir ${REPORT}.save)
execute_process(COMMAND ${run} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
file(READ ${REPORT} report)

set(battle "{}")
foreach(key frame real_time mon outcome heroes enemies)
  string(JSON value GET "${report}" ${key})
  string(JSON type TYPE "${report}" ${key})
  if(type STREQUAL "STRING")
    set(value "\"${value}\"")
  endif()
  string(JSON battle SET "${battle}" ${key} "${value}")
endforeach()
foreach(key t row)
  string(JSON value GET "${report}" level ${key})
  string(JSON battle SET "${battle}" ${key} "${value}")
endforeach()

if(UPDATE)
  file(WRITE ${EXPECTED} "${battle}\n")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
file(READ ${EXPECTED} expected)
string(JSON same EQUAL "${expected}" "${battle}")
if(NOT same)
  message(FATAL_ERROR "mission ${MISSION} on seed ${SEED} played differently from ${EXPECTED}\n"
          "now:\n${battle}\n(if a change of the battle rules is meant, rewrite it with -DUPDATE=ON)")
endif()
string(JSON heroes LENGTH "${battle}" heroes)
string(JSON enemies LENGTH "${battle}" enemies)
message(STATUS "mission ${MISSION} replayed exactly: ${heroes} heroes, ${enemies} enemies")
