#include "engine/audio/MixerLibrary.h"

#ifdef SC_LATE_LIBRARIES
#include <map>
#include <mutex>

#include "engine/core/LateLibrary.h"
#endif

namespace eng {

const MixerLibrary* MixerLibrary::get(std::string* error, const char* soname) {
#ifdef SC_LATE_LIBRARIES
    static std::mutex mutex;
    static auto* tables = new std::map<std::string, MixerLibrary>();  // never unloaded
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = tables->find(soname);
    if (it != tables->end()) return &it->second;
#define SC_NAME(member, name) #name,
    const LateLibrary* lib = LateLibrary::open(soname, {SC_MIXER_FUNCTIONS(SC_NAME)}, error);
#undef SC_NAME
    if (!lib) return nullptr;
    MixerLibrary t;
    std::size_t i = 0;
#define SC_FILL(member, name) \
    t.member = reinterpret_cast<decltype(t.member)>(lib->function(i++));
    SC_MIXER_FUNCTIONS(SC_FILL)
#undef SC_FILL
    return &tables->emplace(soname, t).first->second;
#else
    (void)error;
    (void)soname;
    static const MixerLibrary linked = [] {
        MixerLibrary t;
#define SC_LINK(member, name) t.member = &::name;
        SC_MIXER_FUNCTIONS(SC_LINK)
#undef SC_LINK
        return t;
    }();
    return &linked;
#endif
}

}  // namespace eng
