#include "engine/core/LateLibrary.h"

#include <SDL.h>
#ifdef SC_LATE_LIBRARIES
#include <dlfcn.h>
#endif

#include <map>
#include <memory>
#include <mutex>

namespace eng {

namespace {
struct Opened {
    std::unique_ptr<LateLibrary> library;  // null: it could not be opened
    std::string error;
};
std::mutex gMutex;
// Keyed by the soname and the functions asked for; kept to the end, never unloaded.
std::map<std::string, Opened>& opened() {
    static auto* m = new std::map<std::string, Opened>();
    return *m;
}
// The desktop opens them lazily: a function of the library or of the dozens it brings along is
// bound at its first call, not all of them at once (SDL_LoadObject binds them all now).
void* loadObject(const std::string& soname, std::string* error) {
#ifdef SC_LATE_LIBRARIES
    void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        *error = why ? why : "not found";
    }
    return handle;
#else
    void* handle = SDL_LoadObject(soname.c_str());
    if (!handle) *error = SDL_GetError();
    return handle;
#endif
}

void* findFunction(void* handle, const char* name) {
#ifdef SC_LATE_LIBRARIES
    return dlsym(handle, name);
#else
    return SDL_LoadFunction(handle, name);
#endif
}
}  // namespace

const LateLibrary* LateLibrary::open(const std::string& soname,
                                     std::initializer_list<const char*> functions,
                                     std::string* error) {
    std::string key = soname;
    for (const char* f : functions) key += std::string(1, '\0') + f;
    std::lock_guard<std::mutex> lock(gMutex);
    auto found = opened().find(key);
    if (found == opened().end()) {
        Opened o;
        std::string why;
        void* handle = loadObject(soname, &why);
        if (!handle) {
            o.error = "cannot load the library " + soname + ": " + why;
        } else {
            std::unique_ptr<LateLibrary> lib(new LateLibrary());
            lib->soname_ = soname;
            lib->handle_ = handle;
            for (const char* f : functions) {
                void* p = findFunction(handle, f);
                if (!p) {
                    o.error = "the library " + soname + " has no function " + f;
                    break;
                }
                lib->functions_.push_back(p);
            }
            // A library without all the game needs stays mapped but is not handed out.
            if (o.error.empty()) o.library = std::move(lib);
        }
        found = opened().emplace(std::move(key), std::move(o)).first;
    }
    const Opened& o = found->second;
    if (!o.library && error) *error = o.error;
    return o.library.get();
}

}  // namespace eng
