# The game's executable starts without SDL_image and SDL_mixer: they are not among the libraries
# its dynamic section asks for (the game opens them on first use), nor are those it carries in
# itself (with its own static SDL: SDL and the window's and sound's libraries, which that SDL
# opens when it needs them). -DAPP=strikecolumn -DREADELF=readelf "-DNOT_NEEDED=libSDL2_image;libSDL2_mixer;..."
# (regular expressions)
execute_process(COMMAND ${READELF} -d -W ${APP} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${APP} exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]\n]+)\\]" needed "${out}")
if(NOT needed MATCHES "libc\\.so")
  message(FATAL_ERROR "no NEEDED entry for the C library was read: the dynamic section was not parsed:\n${out}")
endif()
if(NOT NOT_NEEDED)
  message(FATAL_ERROR "no library named to check")
endif()
foreach(late ${NOT_NEEDED})
  if(needed MATCHES "${late}")
    message(FATAL_ERROR "${APP} asks the loader for ${late} at start-up:\n${needed}")
  endif()
endforeach()
message(STATUS "needed: ${needed}")
