#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The debug log. Every refused or failed operation that is not normal play writes one line here.
// Lines go to stderr (SDL_Log) and to an optional sink that tests install to read them back.
namespace Log {
void write(const std::string& line);
// Writes the line only the first time this exact key was seen (e.g. a missing texture name).
void once(const std::string& key, const std::string& line);
void setSink(std::function<void(const std::string&)> sink);  // nullptr removes it
void setQuiet(bool quiet);                                   // quiet: no stderr output
void resetOnce();                                            // forget the keys seen by once()
}  // namespace Log

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace eng
