# In a real window (a virtual X server) the game opens SDL_mixer and SDL_image when it first
# needs them: the mixer opens on the audio device and plays the title's music, the pictures are
# decoded and the window's screenshot is written as a PNG. Built beside the game's own SDL, the
# mixer it opens is its own (OWN_MIXER_DIR), not the system's with its dozens of libraries.
# -DAPP=strikecolumn -DXVFB_RUN=xvfb-run -DWORK=folder [-DOWN_MIXER_DIR=folder]
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
                        ${XVFB_RUN} -a -s "-screen 0 1600x900x24"
                        ${APP} --services none --frames 120 --save-dir ${WORK}/save
                        --screenshot ${WORK}/title.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
if(NOT err MATCHES "Audio: the mixer is open on the dummy audio driver, 44100 Hz, 2 outputs")
  message(FATAL_ERROR "the mixer did not say it opened the audio device:\n${err}")
endif()
if(OWN_MIXER_DIR AND NOT err MATCHES "[(]SDL_mixer from ${OWN_MIXER_DIR}/libSDL2_mixer")
  message(FATAL_ERROR "the game did not open its own mixer from ${OWN_MIXER_DIR}:\n${err}")
endif()
foreach(fault "Audio: no mixer" "Audio: cannot" "Audio: no audio device" "cannot decode the picture"
              "cannot write screenshot" "cannot load the library")
  string(FIND "${err}" "${fault}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the window run logged \"${fault}\":\n${err}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/title.png)
  message(FATAL_ERROR "no screenshot was written:\n${err}")
endif()
file(READ ${WORK}/title.png magic LIMIT 8 HEX)
file(SIZE ${WORK}/title.png size)
if(NOT magic STREQUAL "89504e470d0a1a0a" OR size LESS 10000)
  message(FATAL_ERROR "the screenshot is not a whole PNG (${size} bytes, starting ${magic})")
endif()
