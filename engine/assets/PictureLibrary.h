#pragma once
#include <SDL_image.h>

#include <string>

namespace eng {

// The SDL_image functions the engine calls (decoding a picture, writing a PNG). On the desktop
// the library is opened on first use: a run that draws nothing never loads it. Where it is
// linked in (Android, the browser) the table holds the linked functions.
#define SC_PICTURE_FUNCTIONS(X) X(Load_RW, IMG_Load_RW) X(SavePNG, IMG_SavePNG)

struct PictureLibrary {
    static constexpr const char* kSoname = "libSDL2_image-2.0.so.0";
    // The table, or null when the library cannot be loaded: `error` then says why, naming it.
    static const PictureLibrary* get(std::string* error = nullptr);
    // The library get() loads from now on (tests: one that is not there); kSoname by default.
    // Where the library is linked in, the linked one is used whatever the name.
    static void useSoname(const std::string& soname);

    // The picture in `rw` decoded (rw is closed either way), or null with `error` saying why.
    static SDL_Surface* decode(SDL_RWops* rw, std::string* error);
    // `surface` written to `path` as a PNG, or false with `error` saying why.
    static bool savePNG(SDL_Surface* surface, const std::string& path, std::string* error);

#define SC_PICTURE_MEMBER(member, function) decltype(&::function) member = nullptr;
    SC_PICTURE_FUNCTIONS(SC_PICTURE_MEMBER)
#undef SC_PICTURE_MEMBER
};

}  // namespace eng
