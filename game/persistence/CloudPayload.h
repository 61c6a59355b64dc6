#pragma once
#include <optional>
#include <string>
#include <vector>

// The progress a cloud saved game carries: the six fields of the saved record.
struct ProgressRecord {
    std::vector<int> settings, levels, scr_arr, achArr, infoArr;
    int scr = 0;

    // Missions complete (state 2 in levels), the first measure of how far a player has come.
    int missionsComplete() const;
    // The total score: the sum of the best scores (scr_arr), the second measure. The stored
    // "scr" is only the total last shown, which a development build does not raise.
    long long total() const;
};

// Reads a cloud payload, all or nothing: the text must decode to a JSON object holding all six
// keys, "scr" a whole number and the five arrays whole numbers only, each at least as long as
// the game reads it (settings 7, levels 40, scr_arr 40, achArr 7, infoArr 10) and at most
// kMaxSlots long. Anything else gives nullopt and, in why, the first fault found. A pure function
// of the text.
namespace CloudPayload {
constexpr std::size_t kMaxSlots = 1024;
std::optional<ProgressRecord> parse(const std::string& text, std::string* why = nullptr);
// The payload for the current progress of GV, as the JSON writer encodes it.
std::string encodeCurrent();
// The current progress of GV as a record.
ProgressRecord current();
// Replaces the six fields of GV, as a whole.
void applyToGV(const ProgressRecord& r);
// Which of two payloads holds more progress: more missions complete, then the higher total
// score (the sum of the best scores). True when a is ahead of b; an unreadable payload is behind any readable one.
bool ahead(const std::string& a, const std::string& b);
}  // namespace CloudPayload
