#pragma once
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The progress of the saved record: its six fields, as the local save and the cloud saved game
// both carry them.
struct ProgressRecord {
    std::vector<int> settings, levels, scr_arr, achArr, infoArr;
    int scr = 0;

    // Missions complete (state 2 in levels), the first measure of how far a player has come.
    int missionsComplete() const;
    // The total score: the sum of the best scores (scr_arr), the second measure. The stored
    // "scr" is only the total last shown, which a development build does not raise.
    long long total() const;
};

// The shape of the saved record, in one table: the slots of each array and the values each slot
// may hold. The local save reader mends a record by it and a cloud payload is taken only when it
// needs no mending, so what one reader takes whole the other takes whole too.
namespace SavedRecord {
struct Field {
    const char* key;
    std::vector<int> ProgressRecord::*member;
    std::size_t length;          // the slots the game writes and reads
    std::vector<int> defaults;   // a new game's values, slot by slot
    int (*lowest)(std::size_t);  // the range of each slot
    int (*highest)(std::size_t);
};
// settings, levels, scr_arr, achArr, infoArr.
const std::vector<Field>& arrays();
// A best score above this cannot be earned (5 points a second of a mission's clock).
constexpr int kMaxBest = 1000000;
// "scr" is a total of best scores: 0 to 40 of the highest.
constexpr int kMaxTotal = 40 * kMaxBest;
// Any array of the text that is not one of the record's is kept to this many slots.
constexpr std::size_t kMaxOtherSlots = 64;

// A new game's record.
ProgressRecord defaults();

// Parses a record's JSON text (nesting capped as for every outside text). An array keeps at most
// the slots its field has (kMaxOtherSlots for any other array); the slots past that are parsed
// and counted, never stored, so a record with millions of slots costs no more memory than a
// whole one. The length found of each field that was cut goes to *cut. A text that is not JSON
// gives a discarded value and the reason in *why.
nlohmann::json parse(const std::string& text, std::string* why = nullptr,
                     std::map<std::string, std::size_t>* cut = nullptr);

// Reads the six fields of rec into r, mending what is wrong: a field that is missing or is not
// an array of whole numbers keeps r's value; a short array is filled from r's slots; a long one
// keeps its first slots; a value outside its slot's range is read as the slot's default. One
// note per mended field, in words (none: the record was whole). cut: the lengths parse() found.
std::vector<std::string> read(const nlohmann::json& rec, ProgressRecord& r,
                              const std::map<std::string, std::size_t>* cut = nullptr);
}  // namespace SavedRecord
