#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "persistence/CloudPayload.h"

namespace {
using nlohmann::json;

// A whole payload as the game writes it.
json whole() {
    json levels = json::array();
    for (int i = 0; i < 40; ++i) levels.push_back(i < 2 ? 2 : i == 2 || i >= 10 ? 1 : 0);
    json scores = json::array();
    for (int i = 0; i < 40; ++i) scores.push_back(i < 2 ? 150 + i : 0);
    return {{"settings", {5, 4, 2, 1, 0, 0, 0}},
            {"levels", levels},
            {"scr_arr", scores},
            {"scr", 301},
            {"achArr", {0, 1, 0, 0, 0, 0, 0}},
            {"infoArr", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}};
}

TEST(CloudPayload, AWholePayloadIsReadExactly) {
    std::string why = "untouched";
    const auto r = CloudPayload::parse(whole().dump(), &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->settings, (std::vector<int>{5, 4, 2, 1, 0, 0, 0}));
    ASSERT_EQ(r->levels.size(), 40u);
    ASSERT_EQ(r->scr_arr.size(), 40u);
    EXPECT_EQ(r->levels[1], 2);
    EXPECT_EQ(r->scr_arr[1], 151);
    EXPECT_EQ(r->scr, 301);
    EXPECT_EQ(r->achArr[1], 1);
    EXPECT_EQ(r->infoArr, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r->missionsComplete(), 2);
}

TEST(CloudPayload, KeyOrderAndWholeFloatsAreAccepted) {
    json p = whole();
    p["scr"] = 301.0;
    p["levels"][0] = 2.0;
    const auto r = CloudPayload::parse(p.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->scr, 301);
    EXPECT_EQ(r->levels[0], 2);
}

// Every way a payload can be unusable; each must be refused as a whole.
TEST(CloudPayload, AnythingButAWholePayloadIsRefused) {
    struct Case {
        const char* name;
        std::string text;
    };
    auto without = [](const char* key) {
        json p = whole();
        p.erase(key);
        return p.dump();
    };
    auto with = [](const char* key, json v) {
        json p = whole();
        p[key] = std::move(v);
        return p.dump();
    };
    auto shortened = [](const char* key) {
        json p = whole();
        p[key].erase(p[key].size() - 1);
        return p.dump();
    };
    json badSlot = whole();
    badSlot["levels"][5] = "2";
    json fraction = whole();
    fraction["scr_arr"][0] = 12.5;
    json huge = whole();
    huge["scr"] = 4294967296LL;
    auto lengthened = [](const char* key) {
        json p = whole();
        p[key].push_back(0);
        return p.dump();
    };
    // Far too long: written out as text, so that only the reader could build the big array.
    std::string tooLong = whole().dump();
    const std::string levelsAt = "\"levels\":[";
    std::string slots;
    for (int i = 0; i < 200000; ++i) slots += "1,";
    tooLong.insert(tooLong.find(levelsAt) + levelsAt.size(), slots);
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not JSON", "{\"settings\":[8,6"},
        {"an array", "[1,2,3]"},
        {"a number", "42"},
        {"no settings", without("settings")},
        {"no levels", without("levels")},
        {"no scr_arr", without("scr_arr")},
        {"no scr", without("scr")},
        {"no achArr", without("achArr")},
        {"no infoArr", without("infoArr")},
        {"scr as text", with("scr", "301")},
        {"scr null", with("scr", nullptr)},
        {"levels an object", with("levels", json::object())},
        {"settings short", shortened("settings")},
        {"levels short", shortened("levels")},
        {"scr_arr short", shortened("scr_arr")},
        {"achArr short", shortened("achArr")},
        {"infoArr short", shortened("infoArr")},
        {"a slot as text", badSlot.dump()},
        {"a fractional score", fraction.dump()},
        {"a score beyond int", huge.dump()},
        {"settings one slot long", lengthened("settings")},
        {"levels one slot long", lengthened("levels")},
        {"scr_arr one slot long", lengthened("scr_arr")},
        {"achArr one slot long", lengthened("achArr")},
        {"infoArr one slot long", lengthened("infoArr")},
        {"levels 200040 slots long", tooLong},
        {"a nested slot", with("achArr", json{{0, 1}, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(CloudPayload::parse(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// A payload comes from outside: nested deeper than any record, it is refused by the capped
// reader before a value tree is built (a few MB of brackets would take hundreds of MB).
TEST(CloudPayload, ADeeplyNestedPayloadIsRefusedByTheCappedReader) {
    json p = whole();
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    std::string text = p.dump();
    text.insert(1, "\"junk\":" + deep + ",");
    std::string why;
    EXPECT_FALSE(CloudPayload::parse(text, &why));
    EXPECT_NE(why.find("nested deeper than 64"), std::string::npos) << why;
}

TEST(CloudPayload, TheCurrentProgressRoundTrips) {
    GV::resetState();
    GV::levels[3] = 2;
    GV::scr = 77;
    GV::achArr[2] = 1;
    const auto r = CloudPayload::parse(CloudPayload::encodeCurrent());
    ASSERT_TRUE(r);
    GV::resetState();
    CloudPayload::applyToGV(*r);
    EXPECT_EQ(GV::levels[3], 2);
    EXPECT_EQ(GV::scr, 77);
    EXPECT_EQ(GV::achArr[2], 1);
    GV::resetState();
}

TEST(CloudPayload, MoreMissionsCompleteWinsThenTheHigherTotal) {
    // The total is the sum of the best scores; "scr" (the total last shown) may lag behind it.
    auto payload = [](int complete, int total, int shown = -1) {
        json p = whole();
        for (int i = 0; i < 40; ++i) p["levels"][i] = i < complete ? 2 : 1;
        for (int i = 0; i < 40; ++i) p["scr_arr"][i] = 0;
        p["scr_arr"][0] = total / 2;
        p["scr_arr"][39] = total - total / 2;
        p["scr"] = shown < 0 ? total : shown;
        return p.dump();
    };
    struct Case {
        std::string a, b;
        bool aAhead;
    };
    const std::vector<Case> cases = {
        {payload(3, 100), payload(2, 900), true},  // missions count before the score
        {payload(2, 900), payload(3, 100), false},
        {payload(2, 500), payload(2, 400), true},   // same missions: the higher total
        {payload(2, 400), payload(2, 400), false},  // a tie is not ahead
        {payload(2, 500, 0), payload(2, 400, 900), true},  // the best scores count, not "scr"
        {payload(0, 0), "", true},                  // anything readable beats nothing
        {"{broken", payload(0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudPayload::ahead(c.a, c.b), c.aAhead);
}
}  // namespace
