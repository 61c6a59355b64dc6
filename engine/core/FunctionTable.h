#pragma once
// A table of a library's functions, one member a function, listed by an X-macro
// LIST(member, function). Where the library is opened late (the desktop), the table is filled on
// first use from the library named `soname`, once per soname and kept for the whole process, and
// is null when the library or one of its functions cannot be loaded (`error` then says why,
// naming it). Where the library is linked in, the table holds the linked functions, whatever the
// name. Used as the body of a table's get():
//     return SC_FUNCTION_TABLE(MixerLibrary, SC_MIXER_FUNCTIONS, soname, error);
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#ifdef SC_LATE_LIBRARIES
#include "engine/core/LateLibrary.h"

#define SC_FUNCTION_NAME(member, name) #name,
#define SC_FUNCTION_FILL(member, name) \
    t.member = reinterpret_cast<decltype(t.member)>(lib->function(i++));
#define SC_FUNCTION_TABLE(Table, LIST, soname, error)                                       \
    [&]() -> const Table* {                                                                  \
        static std::mutex mutex;                                                             \
        static auto* tables = new std::map<std::string, Table>(); /* never unloaded */      \
        const std::string name(soname);                                                      \
        std::lock_guard<std::mutex> lock(mutex);                                             \
        const auto it = tables->find(name);                                                  \
        if (it != tables->end()) return &it->second;                                         \
        const ::eng::LateLibrary* lib =                                                      \
            ::eng::LateLibrary::open(name, {LIST(SC_FUNCTION_NAME)}, error);                 \
        if (!lib) return nullptr;                                                            \
        Table t;                                                                             \
        std::size_t i = 0;                                                                   \
        LIST(SC_FUNCTION_FILL)                                                               \
        return &tables->emplace(name, t).first->second;                                      \
    }()
#else
#define SC_FUNCTION_LINK(member, name) t.member = &::name;
#define SC_FUNCTION_TABLE(Table, LIST, soname, error)                                       \
    [&]() -> const Table* {                                                                  \
        (void)(soname);                                                                      \
        (void)(error);                                                                       \
        static const Table linked = [] {                                                     \
            Table t;                                                                         \
            LIST(SC_FUNCTION_LINK)                                                           \
            return t;                                                                        \
        }();                                                                                 \
        return &linked;                                                                      \
    }()
#endif
