#include "engine/store/AtomicFile.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {

namespace {
bool fail(std::string* why, const std::string& what) {
    if (why) *why = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool syncFolder(const std::string& folder) {
#if defined(_WIN32)
    (void)folder;
    return true;
#elif defined(__EMSCRIPTEN__)
    // In the browser the folder lives in memory: what is durable is the copy the page writes
    // to the browser's database (the page's Module.scSyncStore, which says once in the log
    // when the browser refuses it).
    (void)folder;
    MAIN_THREAD_EM_ASM({ if (Module.scSyncStore) Module.scSyncStore(); });
    return true;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool writeFileAtomically(const std::string& path, const std::string& content, std::string* why) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail(why, "cannot create " + tmp);
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fflush(f) == 0 && ok;
#if !defined(_WIN32)
    ok = ::fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fail(why, "cannot write " + tmp);
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        fail(why, "cannot replace " + path);
        std::remove(tmp.c_str());
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (!syncFolder(folder)) return fail(why, "cannot sync the folder " + folder);
    return true;
}

}  // namespace eng
