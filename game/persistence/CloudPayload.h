#pragma once
#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedRecord.h"

// Reads a cloud payload, all or nothing: the text must decode to a JSON object holding all six
// keys, each as the local save reader takes it without mending anything (SavedRecord): the
// arrays of whole numbers exactly as long as the game writes them (settings 7, levels 40,
// scr_arr 40, achArr 7, infoArr 10), every value in its slot's range. Anything else gives
// nullopt and, in why, the first fault found. A pure function of the text.
namespace CloudPayload {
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
