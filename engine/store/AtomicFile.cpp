#include "engine/store/AtomicFile.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <mutex>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {
// The temporary name's ending: six letters or digits, drawn afresh for each write.
constexpr std::size_t kUniqueLength = 6;
constexpr int kAttempts = 100;
constexpr char kUniqueLetters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string uniqueEnding() {
    static std::mutex m;
    static std::mt19937_64 rng{std::random_device{}() ^
                               (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::lock_guard<std::mutex> lock(m);
    std::string s(kUniqueLength, 'x');
    for (char& c : s) c = kUniqueLetters[rng() % (sizeof kUniqueLetters - 1)];
    return s;
}
// More links than this in a row is a loop, as the system itself counts.
constexpr int kMaxLinks = 40;

bool fail(std::string* why, const std::string& what, int err) {
    if (why) *why = what + ": " + std::strerror(err);
    return false;
}

std::string folderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool isUniqueEnding(const std::string& s) {
    if (s.size() != kUniqueLength) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes the stale temporaries of `fileName` in `folder`; never follows a link.
void removeIn(const std::string& folder, const std::string& fileName,
              std::vector<std::string>& removed) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name, fileName)) continue;
        std::error_code st;
        // symlink_status: a link at such a name is not ours, whatever it points to.
        if (!fs::is_regular_file(it->symlink_status(st)) || st) continue;
        if (fs::remove(it->path(), st) && !st) removed.push_back(it->path().string());
    }
}
}  // namespace

bool syncFolder(const std::string& folder) {
#if defined(__EMSCRIPTEN__)
    // In the browser the folder lives in memory: what is durable is the copy the page writes
    // to the browser's database (the page's Module.scSyncStore, which says once in the log
    // when the browser refuses it).
    (void)folder;
    MAIN_THREAD_EM_ASM({ if (Module.scSyncStore) Module.scSyncStore(); });
    return true;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

std::string temporaryPrefix(const std::string& fileName) { return fileName + ".tmp-"; }

bool isTemporaryName(const std::string& name, const std::string& fileName) {
    const std::string prefix = temporaryPrefix(fileName);
    if (name.size() > prefix.size() && name.starts_with(prefix))
        return isUniqueEnding(name.substr(prefix.size()));
    return name == fileName + ".tmp";  // what earlier versions of the game left
}

std::string linkTarget(const std::string& path, std::string* why) {
    std::string p = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            if (why) *why = "cannot read the link " + p + ": " + ec.message();
            return "";
        }
        p = to.is_absolute() ? to.string() : (fs::path(p).parent_path() / to).string();
    }
    if (why) *why = path + " is a loop of links";
    return "";
}

bool writeFileAtomically(const std::string& path, const std::string& content, std::string* why) {
    // A link is written through: its target gets the content, the link stays a link.
    std::string linkWhy;
    const std::string target = linkTarget(path, &linkWhy);
    if (target.empty()) {
        if (why) *why = linkWhy;
        return false;
    }
    // Created exclusively under a name no one else has: nothing already there, a link least of
    // all, can be written through in its place.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        tmp = temporaryPrefix(target) + uniqueEnding();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(why, "cannot create a temporary file beside " + target, errno);
    // The file keeps the permissions it had.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    int err = 0;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return fail(why, "cannot write " + tmp, err);
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail(why, "cannot replace " + target, err);
    }
    const std::string folder = folderOf(target);
    if (!syncFolder(folder)) return fail(why, "cannot sync the folder " + folder, errno);
    return true;
}

std::vector<std::string> removeStaleTemporaries(const std::string& path) {
    std::vector<std::string> removed;
    const std::string name = fs::path(path).filename().string();
    if (name.empty()) return removed;
    removeIn(folderOf(path), name, removed);
    const std::string target = linkTarget(path, nullptr);
    if (!target.empty() && target != path) {
        const std::string targetName = fs::path(target).filename().string();
        if (!targetName.empty() &&
            (folderOf(target) != folderOf(path) || targetName != name))
            removeIn(folderOf(target), targetName, removed);
    }
    return removed;
}

}  // namespace eng
