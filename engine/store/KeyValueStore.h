#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {

// A small persistent store of string values, one JSON file per store name under a folder
// (SDL_GetPrefPath in the game). Writes are atomic: a temporary file is written, flushed and
// fsynced, renamed over the old file, and the folder is fsynced, so a crash mid-write leaves the
// previous record. A file that does not decode is moved aside (name + ".bad-<n>") and the store
// reads as empty.
class KeyValueStore {
public:
    KeyValueStore(std::string folder, std::string name);

    bool open();  // creates the folder if needed; false if it cannot be used
    bool isOpen() const { return open_; }
    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    // Writes everything now. False if the store is not open or any step fails.
    bool flush();
    // Bytes on disk (0 when there is no file yet).
    std::size_t storedSize() const;
    std::string filePath() const;
    // Where a broken file was moved on open, if one was.
    const std::optional<std::string>& movedAside() const { return movedAside_; }

    // The values of a stored text (one JSON object; values that are not strings are kept as
    // their JSON text). False, with the reason, for a text that does not decode.
    static bool decode(const std::string& text, std::map<std::string, std::string>& values,
                       std::string* why = nullptr);
    // The first "<path>.bad-<n>" that does not exist (n from 1), or "" when all are taken: a
    // kept copy is never written over.
    static std::string freeAsideName(const std::string& path);
    static constexpr int kMaxAsideCopies = 100000;
    // The largest record the store reads back.
    static constexpr std::uint64_t kMaxRecordBytes = 16ull << 20;

    // The folder the game uses: SDL_GetPrefPath(org, app).
    static std::string prefPath(const std::string& org, const std::string& app);

private:
    std::string folder_, name_;
    std::map<std::string, std::string> values_;
    bool open_ = false;
    std::optional<std::string> movedAside_;
};

}  // namespace eng
