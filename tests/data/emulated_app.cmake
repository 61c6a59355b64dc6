# Included by the scripts that start the game: in a cross build the game runs under its
# emulator (-DEMULATOR="qemu-aarch64-static -L /"), so APP becomes the emulator and the game.
if(EMULATOR)
  separate_arguments(emu UNIX_COMMAND "${EMULATOR}")
  set(APP ${emu} ${APP})
endif()
