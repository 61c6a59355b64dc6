/*
 * Reaches SDL_image through a table of function pointers. decode and savePNG both start at get(),
 * which hands the chosen library name to SC_FUNCTION_TABLE. With no table they pass on the reason
 * get() gave; when the picture call itself fails, the reason is SDL_GetError().
 */
#include "engine/assets/PictureLibrary.h"

#include <mutex>

#include "engine/core/FunctionTable.h"

namespace eng {

namespace {
std::mutex gMutex;
std::string& chosenSoname() {
    static auto* s = new std::string(PictureLibrary::kSoname);
    return *s;
}
}  // namespace

void PictureLibrary::useSoname(const std::string& soname) {
    std::lock_guard<std::mutex> lock(gMutex);
    chosenSoname() = soname;
}

const PictureLibrary* PictureLibrary::get(std::string* error) {
    std::string soname;
    {
        // The name is copied out so that the lock is not held while the library loads.
        std::lock_guard<std::mutex> lock(gMutex);
        soname = chosenSoname();
    }
    return SC_FUNCTION_TABLE(PictureLibrary, SC_PICTURE_FUNCTIONS, soname, error);
}

SDL_Surface* PictureLibrary::decode(SDL_RWops* rw, std::string* error) {
    std::string why;
    const PictureLibrary* img = get(&why);
    if (!img) {
        // Load_RW closes rw through its second argument, 1. Without a table it never runs, so rw
        // is closed here.
        if (rw) SDL_RWclose(rw);
        if (error) *error = why;
        return nullptr;
    }
    SDL_Surface* s = rw ? img->Load_RW(rw, 1) : nullptr;
    if (!s && error) *error = SDL_GetError();
    return s;
}

bool PictureLibrary::savePNG(SDL_Surface* surface, const std::string& path, std::string* error) {
    std::string why;
    const PictureLibrary* img = get(&why);
    if (!img) {
        if (error) *error = why;
        return false;
    }
    if (img->SavePNG(surface, path.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace eng
