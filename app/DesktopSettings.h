#pragma once
#include <string>

// The desktop window as the player left it: size, position and fullscreen, kept in a small JSON
// file beside the save. Nothing of the game's progress lives here.
struct DesktopSettings {
    static constexpr int kUnset = -1;
    int x = kUnset, y = kUnset;  // window position; kUnset: centred
    int w = 0, h = 0;            // window size; 0: the default size
    bool fullscreen = false;

    // The file in the game's data folder.
    static std::string defaultPath();
    // Reads the file. A missing file gives the defaults quietly; one that does not decode, or
    // holds values no window can have, gives the defaults with one log line.
    static DesktopSettings load(const std::string& path);
    // Writes atomically (temporary file, then rename). False with a log line on failure.
    bool save(const std::string& path) const;
    bool operator==(const DesktopSettings& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && fullscreen == o.fullscreen;
    }
};
