/*
 * Ties an flock() on a file inside a folder to the life of an object: take() opens and locks the
 * file, and the destructor closes it. Where the macro below is not defined, take() touches no file
 * and hands out an object with descriptor -1. A null return comes with Busy or Failed and a
 * reason, a lock with Held and an empty reason, each stored only where the caller gave a place for
 * it.
 */
#include "engine/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define SC_FOLDER_LOCK_FLOCK 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eng {

std::unique_ptr<FolderLock> FolderLock::take(const std::string& folder, const std::string& name,
                                             Outcome* outcome, std::string* why) {
    // "saves//" and "lock" give "saves/lock"; the size check keeps a lone "/" from being emptied.
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    path += "/" + name;
    auto result = [&](Outcome o, std::string text) -> std::unique_ptr<FolderLock> {
        if (outcome) *outcome = o;
        if (why) *why = std::move(text);
        return nullptr;
    };
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return result(Outcome::Failed, "no folder to lock");
#ifdef SC_FOLDER_LOCK_FLOCK
    // The error is not looked at here: a folder that could not be made shows up as a failed open
    // below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Never through a link, never blocking on a pipe put in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                          0644);
    if (fd < 0) return result(Outcome::Failed, path + " cannot be opened: " + std::strerror(errno));
    // LOCK_NB makes a held lock answer at once instead of waiting. The lock belongs to this open
    // of the file, so a second take() in the same process is Busy too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return result(Outcome::Busy, path + " is held by another program");
        return result(Outcome::Failed, path + " cannot be locked: " + std::strerror(err));
    }
    if (outcome) *outcome = Outcome::Held;
    if (why) why->clear();
    return std::unique_ptr<FolderLock>(new FolderLock(path, fd));
#else
    if (outcome) *outcome = Outcome::Held;
    if (why) why->clear();
    return std::unique_ptr<FolderLock>(new FolderLock(path, -1));
#endif
}

FolderLock::~FolderLock() {
#ifdef SC_FOLDER_LOCK_FLOCK
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets go of the lock
#endif
}

}  // namespace eng
