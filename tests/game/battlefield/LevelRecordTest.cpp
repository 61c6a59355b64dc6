/*
 * Exercises LevelRecord, which turns a mission's JSON into a checked level and writes it out
 * again. Many cases start from validRecord(), a small record that reads without error, and change
 * one thing in it, so a refusal can be traced to that change. Reading goes through fromJson for
 * parsed values or fromText for raw text; a refusal yields an empty result and a reason in the
 * error string. The later tests cover the way back through toJson and toEditorText, then feed
 * randomly damaged text to the reader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "battlefield/LevelRecord.h"

namespace {

// Layers are stored column by column, eight rows each, so a value sits at column * 8 + row: the 9
// in data1 is at index 8, which is column 1, row 0. With width 2 a full layer has 16 values;
// data2, data3 and data5 are shorter on purpose, because short layers are accepted.
nlohmann::json validRecord() {
    return nlohmann::json::parse(R"({
        "data0": [0,0,0,0,0,0,0,7, 0,0,0,0,0,0,0,0],
        "data1": [0,0,0,0,0,0,0,1, 9,0,0,0,0,0,0,10],
        "data2": [],
        "data3": [0,0,0,0,0,0,0,1],
        "data4": [0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,12],
        "data5": [0,0,0],
        "time": 120, "width": 2, "type": 1, "money": 300, "income": 5
    })");
}

TEST(LevelRecord, ReadsEveryKeyAndTheGrid) {
    // Starts non-empty so that the check below proves a successful read clears an old message.
    std::string err = "stale";
    auto r = LevelRecord::fromJson(validRecord(), &err);
    ASSERT_TRUE(r) << err;
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(r->time, 120);
    EXPECT_EQ(r->width, 2);
    EXPECT_EQ(r->type, 1);
    EXPECT_EQ(r->money, 300);
    EXPECT_EQ(r->income, 5);
    EXPECT_EQ(r->cell(0, 0, 7), 7);
    EXPECT_EQ(r->cell(1, 1, 0), 9);  // row 0 of column 1, not the foot of column 0
    EXPECT_EQ(r->cell(1, 0, 7), 1);
    EXPECT_EQ(r->cell(1, 1, 7), 10);
    EXPECT_EQ(r->cell(3, 0, 7), 1);
}

TEST(LevelRecord, MissingAndOutsideCellsAreEmpty) {
    // The error pointer is optional; null means the caller doesn't want the reason.
    auto r = LevelRecord::fromJson(validRecord(), nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cell(2, 0, 0), 0);  // empty array
    EXPECT_EQ(r->cell(5, 1, 7), 0);  // array shorter than width x 8
    EXPECT_EQ(r->cell(1, 2, 0), 0);  // past the width
    EXPECT_EQ(r->cell(1, -1, 0), 0);
    EXPECT_EQ(r->cell(6, 0, 0), 0);
    // Row 8 of column 0 would be index 8, which holds 9. Only a check on the row itself gives 0
    // here; a check on the array length would not.
    EXPECT_EQ(r->cell(1, 0, 8), 0);
}

TEST(LevelRecord, ValuesBeyondTheWidthAreNotPartOfTheLevel) {
    auto j = validRecord();
    // data1 keeps its 16 values, so the 10 at index 15 is still in the array given. Column 1 must
    // read as empty because the width, not the array length, bounds the level.
    j["width"] = 1;
    auto r = LevelRecord::fromJson(j, nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cell(1, 0, 7), 1);
    EXPECT_EQ(r->cell(1, 1, 7), 0);
}

struct Fault {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* key;       // the key the message must name ("" for the whole record)
    const char* fragment;  // and what it must say
};

class LevelRecordFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(LevelRecordFaults, AreRefusedNamingTheKey) {
    auto j = validRecord();
    GetParam().change(j);
    std::string err;
    EXPECT_FALSE(LevelRecord::fromJson(j, &err));
    // An empty key marks a fault of the whole record, where there is no key to look for.
    if (*GetParam().key) {
        EXPECT_NE(err.find(std::string("\"") + GetParam().key + "\""), std::string::npos) << err;
    }
    EXPECT_NE(err.find(GetParam().fragment), std::string::npos) << err;
}

std::vector<Fault> faults() {
    std::vector<Fault> f;
    // The key doubles as the test name, which works because these are plain letters and digits and
    // each occurs once.
    for (const char* key : {"data0", "data1", "data2", "data3", "data4", "data5", "time", "width",
                            "type", "money", "income"}) {
        std::string k = key;
        f.push_back({key, [k](nlohmann::json& j) { j.erase(k); }, key, "missing"});
    }
    auto set = [](const char* key, nlohmann::json v) {
        // Captures by value, since the returned function runs long after this call's arguments are
        // gone.
        return [key, v](nlohmann::json& j) { j[key] = v; };
    };
    f.push_back({"width0", set("width", 0), "width", "at least 1"});
    f.push_back({"widthNegative", set("width", -3), "width", "at least 1"});
    // Fits in a 32-bit int, so it is the upper limit on the width that must refuse it; times eight
    // rows it would no longer fit.
    f.push_back({"widthHuge", set("width", 2000000000), "width", "at most"});
    f.push_back({"widthFraction", set("width", 3.5), "width", "not an integer"});
    // JSON keeps 2.0 as a floating-point number, and it is refused although its value is whole.
    f.push_back({"widthWholeFraction", set("width", 2.0), "width", "not an integer"});
    f.push_back({"timeString", set("time", "120"), "time", "string"});
    f.push_back({"moneyNull", set("money", nullptr), "money", "null"});
    f.push_back({"incomeTooBig", set("income", 10000000000LL), "income", "out of range"});
    // This is the largest unsigned 64-bit value. Converted to a signed type it would turn into -1,
    // so the message must still speak of the range.
    f.push_back({"incomePastEveryUnsigned", set("income", 18446744073709551615ull), "income",
                 "out of range"});
    f.push_back({"timeWithAnExponent", set("time", 1e30), "time", "out of range"});
    f.push_back({"typeBool", set("type", true), "type", "boolean"});
    f.push_back({"dataNotArray", set("data1", "1,2,3"), "data1", "not an array"});
    f.push_back({"dataObject", set("data4", nlohmann::json::object()), "data4", "not an array"});
    // The message must also give the index of the bad value; 7 is the last of data3's eight.
    f.push_back(
        {"cellFraction", [](nlohmann::json& j) { j["data3"][7] = 1.5; }, "data3", "value 7"});
    f.push_back({"cellString", [](nlohmann::json& j) { j["data0"][2] = "tree"; }, "data0",
                 "not an integer"});
    // The braces make a one-element array, so a list stands where a number belongs.
    f.push_back({"cellNested", [](nlohmann::json& j) { j["data5"][0] = {1}; }, "data5", "array"});
    f.push_back({"notAnObject",
                 [](nlohmann::json& j) {
                     j = nlohmann::json::array({1, 2});
                 },
                 "", "not a JSON object"});
    return f;
}

INSTANTIATE_TEST_SUITE_P(All, LevelRecordFaults, ::testing::ValuesIn(faults()),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock, the start money and the income have ranges, so that nothing in a mission's sums
// can overflow; both edges of each range are checked, and the message names key and range.
TEST(LevelRecord, ClockMoneyAndIncomeStayInTheirRanges) {
    struct Case {
        const char* key;
        long long value;
        bool accepted;
    };
    // The int limits among these values convert without loss, so the range check itself has to
    // refuse them.
    const Case cases[] = {
        {"time", 0, true},           {"time", 5999, true},        {"time", -1, false},
        {"time", 6000, false},       {"time", -2147483648LL, false},
        {"money", 0, true},          {"money", 1000000, true},    {"money", -50, false},
        {"money", 1000001, false},   {"income", 0, true},         {"income", 1000, true},
        {"income", -1, false},       {"income", 1001, false},     {"income", 2147483647LL, false},
    };
    for (const auto& c : cases) {
        auto j = validRecord();
        j[c.key] = c.value;
        std::string err;
        auto r = LevelRecord::fromJson(j, &err);
        EXPECT_EQ(r.has_value(), c.accepted) << c.key << " " << c.value << ": " << err;
        if (c.accepted) continue;
        EXPECT_NE(err.find(std::string("\"") + c.key + "\""), std::string::npos) << err;
        EXPECT_NE(err.find("must be from"), std::string::npos) << err;
        // The message repeats the refused value, for example "(is 6000)".
        EXPECT_NE(err.find("(is " + std::to_string(c.value) + ")"), std::string::npos) << err;
    }
}

TEST(LevelRecord, TextThatDoesNotDecodeSaysWhere) {
    struct Case {
        std::string text;
        const char* said;
    };
    // Lines and columns count from 1: in the third line the key takes columns 1 to 6, the colon 7,
    // the space 8 and the question mark 9. The brackets of the second case are balanced, so only
    // their depth can be the reason for refusal.
    const Case cases[] = {
        {"{\n\"width\": 3,\n\"time\": ?}", "at line 3, column 9"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper than"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(LevelRecord::fromText(c.text, &err));
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
}

TEST(LevelRecord, TextThatDoesNotDecodeIsRefused) {
    for (const char* text : {"", "{", "{\"width\": }", "level", "[1,2"}) {
        std::string err;
        EXPECT_FALSE(LevelRecord::fromText(text, &err)) << text;
        EXPECT_NE(err.find("does not decode"), std::string::npos) << err;
    }
}

TEST(LevelRecord, ExtraKeysAreIgnoredAndKeyOrderDoesNotMatter) {
    auto j = validRecord();
    j["author"] = "someone";
    auto r = LevelRecord::fromText(j.dump(), nullptr);
    ASSERT_TRUE(r);
    auto out = r->toJson();
    // Six layers and five numbers. The output is built from what the record holds, so an unknown
    // key does not survive the trip.
    EXPECT_EQ(out.size(), 11u);
    EXPECT_FALSE(out.contains("author"));
}

TEST(LevelRecord, EditorTextHasTheExactForm) {
    // Only data3 is filled; the other layers stay empty and must come out as width * 8 = 8 zeros.
    LevelRecord r;
    r.width = 1;
    r.data[3] = {0, 0, 0, 0, 0, 0, 0, 16};
    r.type = 1;
    r.time = 90;
    r.income = 4;
    r.money = 250;
    EXPECT_EQ(r.toEditorText(),
              "{\n"
              "\"data0\":[0,0,0,0,0,0,0,0],\n"
              "\"data1\":[0,0,0,0,0,0,0,0],\n"
              "\"data2\":[0,0,0,0,0,0,0,0],\n"
              "\"data3\":[0,0,0,0,0,0,0,16],\n"
              "\"data4\":[0,0,0,0,0,0,0,0],\n"
              "\"data5\":[0,0,0,0,0,0,0,0],\n"
              "\"type\":1,\n"
              "\"width\":1,\n"
              "\"time\":90,\n"
              "\"income\":4,\n"
              "\"money\":250\n"
              "}");
}

TEST(LevelRecord, EditorTextAndJsonReadBackToTheSameLevel) {
    auto r = LevelRecord::fromJson(validRecord(), nullptr);
    ASSERT_TRUE(r);
    for (const std::string& text : {r->toEditorText(), r->toJson().dump()}) {
        auto back = LevelRecord::fromText(text, nullptr);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->width, r->width);
        EXPECT_EQ(back->money, r->money);
        // Compares through cell() because the arrays may differ in length: data2 is empty in the
        // source but padded in the editor text.
        for (int k = 0; k < 6; ++k)
            for (int c = 0; c < r->width; ++c)
                for (int row = 0; row < 8; ++row)
                    EXPECT_EQ(back->cell(k, c, row), r->cell(k, c, row));
    }
    // The editor form pads every layer to width x 8 values.
    auto padded = nlohmann::json::parse(r->toEditorText());
    EXPECT_EQ(padded["data2"].size(), 16u);
}

TEST(LevelRecord, MangledTextNeverThrows) {
    const std::string good = validRecord().dump();
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string t = good;
        int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can use up the whole text, and the modulo by its size below needs at least one
        // character.
        for (int e = 0; e < edits && !t.empty(); ++e) {
            std::size_t at = rng() % t.size();
            switch (rng() % 3) {
                case 0:
                    t[at] = static_cast<char>(rng() % 256);
                    break;
                case 1:
                    t.erase(at, 1 + rng() % 8);
                    break;
                default:
                    // The literal has 12 characters, so the modulo never picks its terminating
                    // null. They are characters JSON gives a meaning to, which makes near-valid
                    // text more likely.
                    t.insert(at, 1, "[]{},:\"0-.e9"[rng() % 12]);
                    break;
            }
        }
        std::string err;
        EXPECT_NO_THROW({
            auto r = LevelRecord::fromText(t, &err);
            if (!r) {
                // Some edits leave a readable record, so success is allowed; a refusal must give a
                // reason.
                EXPECT_FALSE(err.empty());
            }
        });
    }
}

}  // namespace
