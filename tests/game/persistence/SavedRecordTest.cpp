#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "persistence/CloudPayload.h"
#include "persistence/MySaveGame.h"
#include "persistence/SavedRecord.h"

namespace {
using nlohmann::json;

// A whole record whose values differ from a new game's where they may.
json record() {
    std::vector<int> levels = GV::initialLevels();
    levels[0] = levels[1] = 2;
    std::vector<int> best(40, 0);
    best[0] = 120;
    best[1] = 95;
    return {{"settings", {4, 2, 2, 1, 0, 0, 0}}, {"levels", levels},
            {"scr_arr", best},                   {"scr", 215},
            {"achArr", {0, 1, 0, 0, 0, 0, 0}},   {"infoArr", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}};
}

// Every slot's range, as both readers hold it: a value at either end is taken whole by the
// cloud reader and as it is by the local one; a value one past either end is refused by the
// cloud reader and read as the slot's default (with a note naming it) by the local one.
TEST(SavedRecordRanges, TheLocalAndTheCloudReaderTakeTheSameValues) {
    struct Case {
        const char* key;
        int slot;  // -1 for "scr"
        long long lowest, highest;
        int fallback;  // what the local reader reads instead
    };
    const Case cases[] = {
        {"settings", 0, 0, 10, 8},   {"settings", 1, 0, 10, 6},
        {"settings", 2, 1, 2, 1},    {"settings", 3, 0, 1, 0},
        {"settings", 4, 0, 1, 0},    {"settings", 5, 0, 1, 0},
        {"settings", 6, INT_MIN, INT_MAX, 0},
        {"levels", 0, 0, 2, 1},      {"levels", 5, 0, 2, 0},
        {"levels", 15, 0, 2, 1},     {"levels", 39, 0, 2, 0},
        {"scr_arr", 0, 0, 1000000, 0}, {"scr_arr", 39, 0, 1000000, 0},
        {"scr", -1, 0, 40000000, 0},
        {"achArr", 0, INT_MIN, INT_MAX, 0},
        {"achArr", 1, 0, 1, 0},      {"achArr", 3, 0, 1, 0},
        {"achArr", 5, 0, 1, 0},      {"achArr", 6, INT_MIN, INT_MAX, 0},
        {"infoArr", 0, 0, 1, 0},     {"infoArr", 9, 0, 1, 0},
    };
    for (const Case& c : cases) {
        for (long long v : {c.lowest, c.highest, c.lowest - 1, c.highest + 1}) {
            if (v < INT_MIN || v > INT_MAX) continue;
            const bool inside = v >= c.lowest && v <= c.highest;
            SCOPED_TRACE(std::string(c.key) + " slot " + std::to_string(c.slot) + " = " +
                         std::to_string(v));
            json p = record();
            if (c.slot < 0)
                p[c.key] = v;
            else
                p[c.key][c.slot] = v;
            const auto slotOf = [&]() -> long long {
                if (c.slot < 0) return GV::scr;
                const std::string k = c.key;
                const std::vector<int>& field = k == "settings" ? GV::settings
                                                : k == "levels"  ? GV::levels
                                                : k == "scr_arr" ? GV::scr_arr
                                                : k == "achArr"  ? GV::achArr
                                                                 : GV::infoArr;
                return field.at(c.slot);
            };

            std::string why;
            const auto cloud = CloudPayload::parse(p.dump(), &why);
            EXPECT_EQ(cloud.has_value(), inside) << why;
            if (!inside) EXPECT_NE(why.find(c.key), std::string::npos) << why;

            GV::resetState();
            const std::string faults = MySaveGame::apply(p);
            EXPECT_EQ(faults.empty(), inside) << faults;
            EXPECT_EQ(slotOf(), inside ? v : c.fallback);
            if (!inside) {
                const std::string note =
                    c.slot < 0 ? "scr out of range (" + std::to_string(v) + " -> 0)"
                               : "slot " + std::to_string(c.slot) + " " + std::to_string(v) +
                                     " -> " + std::to_string(c.fallback);
                EXPECT_NE(faults.find(note), std::string::npos) << faults;
            }
        }
    }
    GV::resetState();
}

// The cloud copy that once reached every mission open and a total of 2147483647: refused.
TEST(SavedRecordRanges, ACloudCopyOfRightLengthsButWrongValuesIsNotWhole) {
    json p = record();
    p["levels"] = std::vector<int>(40, 7);
    p["scr"] = -100;
    p["settings"] = {99, -5, 1, 0, 0, 0, 0};
    p["scr_arr"] = std::vector<int>(40, INT_MAX);
    std::string why;
    EXPECT_FALSE(CloudPayload::parse(p.dump(), &why));
    EXPECT_FALSE(why.empty());
}

TEST(SavedRecordParse, AnArrayPastItsFieldIsCountedNotKept) {
    // Written out as text: only the reader could build the big arrays.
    std::string text = record().dump();
    auto grow = [&text](const std::string& key, const std::string& slot, int n) {
        const std::string at = "\"" + key + "\":[";
        std::string more;
        more.reserve(slot.size() * n);
        for (int i = 0; i < n; ++i) more += slot;
        text.insert(text.find(at) + at.size(), more);
    };
    grow("levels", "2,", 3000000);                  // 3000040 slots
    grow("infoArr", "[1,[2,{\"a\":[3]}]],", 1000);  // nested values past the cap
    std::string notes = "\"notes\":[1";  // a key the record does not have
    for (int i = 1; i < 71; ++i) notes += ",1";
    text.insert(1, notes + "],");
    std::map<std::string, std::size_t> cut;
    std::string why;
    const json rec = SavedRecord::parse(text, &why, &cut);
    ASSERT_FALSE(rec.is_discarded()) << why;
    EXPECT_EQ(rec["levels"].size(), 40u);
    EXPECT_EQ(rec["levels"][39], 2);
    EXPECT_EQ(rec["infoArr"].size(), 10u);
    EXPECT_EQ(rec["notes"].size(), SavedRecord::kMaxOtherSlots);
    EXPECT_EQ(rec["settings"], record()["settings"]);
    EXPECT_EQ(cut, (std::map<std::string, std::size_t>{{"levels", 3000040},
                                                       {"infoArr", 1010},
                                                       {"notes", 71}}));
    // Bad text is refused with the reason, as by every reader of outside text.
    for (const std::string bad : {std::string("{\"levels\":[1,2"), std::string(100, '[')}) {
        EXPECT_TRUE(SavedRecord::parse(bad, &why, &cut).is_discarded());
        EXPECT_FALSE(why.empty());
    }
}
}  // namespace
