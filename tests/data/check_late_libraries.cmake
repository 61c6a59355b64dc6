# The game's executable starts without SDL_image and SDL_mixer: they are not among the libraries
# its dynamic section asks for (the game opens them on first use). -DAPP=strikecolumn
# -DREADELF=readelf
execute_process(COMMAND ${READELF} -d -W ${APP} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${APP} exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]+)\\]" needed "${out}")
if(NOT needed MATCHES "libSDL2-2\\.0\\.so")
  message(FATAL_ERROR "no NEEDED entry for SDL itself was read: the dynamic section was not parsed:\n${out}")
endif()
foreach(late libSDL2_image libSDL2_mixer)
  if(needed MATCHES "${late}")
    message(FATAL_ERROR "${APP} is linked with ${late}, which the game opens on first use:\n${needed}")
  endif()
endforeach()
message(STATUS "needed: ${needed}")
