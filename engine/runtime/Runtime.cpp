#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetManager.h"

#if !defined(__ANDROID__) && !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/AtomicFile.h"

namespace eng {

Runtime::Runtime(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

TimerId Runtime::setTimeout(std::int64_t ms, std::function<void()> fn) {
    const TimerId id = nextTimer_++;
    timers_.push_back({clock_->now() + std::max<std::int64_t>(ms, 0), id, std::move(fn)});
    return id;
}

void Runtime::clearTimeout(TimerId id) {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
        timers_.end());
}

void Runtime::runTimers() {
    // Timers set while these run wait for the next call, even when already due.
    const TimerId limit = nextTimer_;
    for (;;) {
        const std::int64_t now = clock_->now();
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->due > now || it->id >= limit) continue;
            if (next == timers_.end() || it->due < next->due ||
                (it->due == next->due && it->id < next->id)) {
                next = it;
            }
        }
        if (next == timers_.end()) return;
        std::function<void()> fn = std::move(next->fn);
        timers_.erase(next);
        if (fn) fn();
    }
}

std::uint64_t Runtime::onActivate(std::function<void()> fn) {
    activate_[nextHandler_] = std::move(fn);
    return nextHandler_++;
}

std::uint64_t Runtime::onDeactivate(std::function<void()> fn) {
    deactivate_[nextHandler_] = std::move(fn);
    return nextHandler_++;
}

void Runtime::removeLifecycleHandler(std::uint64_t id) {
    activate_.erase(id);
    deactivate_.erase(id);
}

namespace {
// Handlers may add or remove handlers: run a snapshot, skipping the ones removed meanwhile.
void runHandlers(std::map<std::uint64_t, std::function<void()>>& handlers) {
    std::vector<std::uint64_t> ids;
    for (const auto& h : handlers) ids.push_back(h.first);
    for (std::uint64_t id : ids) {
        auto it = handlers.find(id);
        if (it == handlers.end()) continue;
        std::function<void()> fn = it->second;
        if (fn) fn();
    }
}
}  // namespace

void Runtime::notifyActivate() {
    // The platform may report the same transition twice; handlers see each change once.
    if (active_) return;
    active_ = true;
    runHandlers(activate_);
}

void Runtime::notifyDeactivate() {
    if (!active_) return;
    active_ = false;
    runHandlers(deactivate_);
}

void Runtime::setKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Runtime::openURL(const std::string& url) {
    if (url.empty()) {
        log("Runtime: no address to open");
        return false;
    }
    // Only a web address reaches the opener: a file:, javascript: or bare path, or a text that
    // looks like an option, could make it open or run something else.
    if (const std::string why = addressRefusal(url); !why.empty()) {
        log("Runtime: refused to open \"" + url + "\": it " + why);
        return false;
    }
    if (urlOpener) return urlOpener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("Runtime: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> Runtime::readTextFile(const std::string& path) {
    const std::string full = (!path.empty() && path[0] == '/') ? path : basePath() + path;
    return AssetManager::readFile(full);  // through SDL_RWops, logs what it cannot read
}

namespace {
namespace fs = std::filesystem;

// The save dialog and what it needs exist on the desktop only (Android has no dialog).
#if !defined(__ANDROID__) && !defined(_WIN32)
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

bool haveDialogProgram() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/zenity").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The file name itself only: no folders, nothing hidden.
std::string safeFileName(const std::string& name) {
    std::string n = fs::path(name).filename().string();
    if (n.empty() || n == "." || n == "..") n = "untitled.txt";
    if (n[0] == '.') n = "_" + n;
    return n;
}

// name, then "name (2).ext", "name (3).ext"... so an earlier file is never overwritten.
fs::path freePath(const fs::path& dir, const std::string& name) {
    fs::path p = dir / name;
    std::error_code ec;
    const std::string stem = fs::path(name).stem().string();
    const std::string ext = fs::path(name).extension().string();
    for (int n = 2; fs::exists(p, ec) && n < 10000; ++n) {
        p = dir / (stem + " (" + std::to_string(n) + ")" + ext);
    }
    return p;
}
#endif

bool writeWhole(const std::string& path, const std::string& content) {
    std::string why;
    if (writeFileAtomically(path, content, &why)) {
        Log::write("Runtime: saved " + path);
        return true;
    }
    Log::write("Runtime: cannot save " + path + ": " + why);
    return false;
}
}  // namespace

std::optional<std::string> Runtime::saveFileDialog(const std::string& defaultName,
                                                   const std::string& content,
                                                   const SaveOptions& options) {
    if (!saveAnswer.empty()) {
        if (!writeWhole(saveAnswer, content)) return std::nullopt;
        return saveAnswer;
    }
#if defined(__ANDROID__) || defined(_WIN32)
    (void)content;
    (void)options;
    log("Runtime: no save dialog on this platform, " + defaultName + " not saved");
    return std::nullopt;
#else
    const std::string name = safeFileName(defaultName);
    std::error_code ec;
    fs::path dir = options.folder;
    if (dir.empty()) {
        const char* home = std::getenv("HOME");
        dir = home ? fs::path(home) : fs::current_path();
        if (fs::is_directory(dir / "Documents", ec)) dir /= "Documents";
    }

    std::string target;
    if (haveDialogProgram()) {
        // zenity asks before it replaces a file, and only then returns its path. What it says
        // on its error stream tells a dialog that never opened from one the player cancelled:
        // both end with status 1.
        std::string errPath = (fs::temp_directory_path(ec) / "sc-dialog-XXXXXX").string();
        char* errName = errPath.data();
        const int errFd = mkstemp(errName);
        if (errFd >= 0) close(errFd);
        const std::string cmd = "zenity --file-selection --save --confirm-overwrite --title=" +
                                shellQuote("Save " + name) +
                                " --filename=" + shellQuote((dir / name).string()) + " 2>" +
                                (errFd >= 0 ? shellQuote(errName) : std::string("/dev/null"));
        if (std::FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            while (std::fgets(buf, sizeof buf, p)) target += buf;
            const int status = pclose(p);
            std::string said;
            if (errFd >= 0) said = AssetManager::readFile(errName).value_or("");
            while (!target.empty() && (target.back() == '\n' || target.back() == '\r')) {
                target.pop_back();
            }
            const bool opened = said.find("cannot open display") == std::string::npos;
            if (status != 0 || target.empty()) {
                // The dialog was there and the player cancelled it: nothing is written.
                if (opened && WIFEXITED(status) && WEXITSTATUS(status) == 1) {
                    if (errFd >= 0) std::remove(errName);
                    log("Runtime: saving " + name + " cancelled");
                    return std::nullopt;
                }
                target.clear();
                log("Runtime: the save dialog did not open" +
                    (opened ? std::string() : std::string(" (no display)")));
            }
        }
        if (errFd >= 0) std::remove(errName);
    }
    if (target.empty()) {
        target = options.replace ? (dir / name).string() : freePath(dir, name).string();
        log("Runtime: no save dialog; " + name + " goes to " + dir.string());
    }
    if (!writeWhole(target, content)) return std::nullopt;
    return target;
#endif
}

void Runtime::log(const std::string& line) {
    Log::write(line);
}

std::string Runtime::basePath() {
#ifdef __ANDROID__
    return "";  // relative paths read the APK's assets
#endif
    char* p = SDL_GetBasePath();
    if (!p) return "./";
    std::string s = p;
    SDL_free(p);
    if (s.empty()) return "./";
    if (s.back() != '/') s += '/';
    return s;
}

}  // namespace eng
