/*
 * Sends each line to SDL_Log unless quiet, then to the sink if one is set. A single shared state
 * holds the sink, the quiet flag, the keys already seen and the lock over them. LogCapture
 * installs itself as the sink and stores what arrives.
 */
#include "engine/core/Log.h"

#include <SDL.h>

#include <mutex>
#include <unordered_set>

namespace eng {

namespace {
// Pictures and sounds are decoded on worker threads, which may log too: one line at a time.
struct LogState {
    // Recursive because once() calls write() with the lock held, and a sink may itself log or call
    // setSink().
    std::recursive_mutex mutex;
    std::function<void(const std::string&)> sink;
    bool quiet = false;
    std::unordered_set<std::string> seen;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

namespace Log {
void write(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.quiet) SDL_Log("%s", line.c_str());
    if (s.sink) {
        auto sink = s.sink;  // the sink may replace itself while it runs
        sink(line);
    }
}
void once(const std::string& key, const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    if (state().seen.insert(key).second) write(line);
}
void setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().sink = std::move(sink);
}
void setQuiet(bool quiet) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().quiet = quiet;
}
void resetOnce() {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().seen.clear();
}
}  // namespace Log

LogCapture::LogCapture() {
    Log::setSink([this](const std::string& l) { lines_.push_back(l); });
}
// Removes whatever sink is set and does not restore an earlier one, so captures do not nest.
LogCapture::~LogCapture() { Log::setSink(nullptr); }
bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
