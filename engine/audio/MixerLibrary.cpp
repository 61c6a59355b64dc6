/*
 * Fetches the process-wide table of SDL_mixer functions, built from the SC_MIXER_FUNCTIONS list.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/core/FunctionTable.h"

namespace eng {

const MixerLibrary* MixerLibrary::get(std::string* error, const char* soname) {
    return SC_FUNCTION_TABLE(MixerLibrary, SC_MIXER_FUNCTIONS, soname, error);
}

}  // namespace eng
