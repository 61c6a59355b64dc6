#include "engine/assets/PictureLibrary.h"

#include <map>
#include <mutex>

#ifdef SC_LATE_LIBRARIES
#include "engine/core/LateLibrary.h"
#endif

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
    std::lock_guard<std::mutex> lock(gMutex);
#ifdef SC_LATE_LIBRARIES
    static auto* tables = new std::map<std::string, PictureLibrary>();  // never unloaded
    const std::string& soname = chosenSoname();
    const auto it = tables->find(soname);
    if (it != tables->end()) return &it->second;
#define SC_NAME(member, name) #name,
    const LateLibrary* lib = LateLibrary::open(soname, {SC_PICTURE_FUNCTIONS(SC_NAME)}, error);
#undef SC_NAME
    if (!lib) return nullptr;
    PictureLibrary t;
    std::size_t i = 0;
#define SC_FILL(member, name) \
    t.member = reinterpret_cast<decltype(t.member)>(lib->function(i++));
    SC_PICTURE_FUNCTIONS(SC_FILL)
#undef SC_FILL
    return &tables->emplace(soname, t).first->second;
#else
    (void)error;
    static const PictureLibrary linked = [] {
        PictureLibrary t;
#define SC_LINK(member, name) t.member = &::name;
        SC_PICTURE_FUNCTIONS(SC_LINK)
#undef SC_LINK
        return t;
    }();
    return &linked;
#endif
}

SDL_Surface* PictureLibrary::decode(SDL_RWops* rw, std::string* error) {
    std::string why;
    const PictureLibrary* img = get(&why);
    if (!img) {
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
