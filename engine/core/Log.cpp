#include "engine/core/Log.h"

#include <SDL.h>

#include <unordered_set>

namespace eng {

namespace {
struct LogState {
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
    if (!s.quiet) SDL_Log("%s", line.c_str());
    if (s.sink) {
        auto sink = s.sink;  // the sink may replace itself while it runs
        sink(line);
    }
}
void once(const std::string& key, const std::string& line) {
    if (state().seen.insert(key).second) write(line);
}
void setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }
void setQuiet(bool quiet) { state().quiet = quiet; }
void resetOnce() { state().seen.clear(); }
}  // namespace Log

LogCapture::LogCapture() {
    Log::setSink([this](const std::string& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::setSink(nullptr); }
bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
