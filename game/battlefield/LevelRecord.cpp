/*
 * Turns level text or JSON into a checked LevelRecord and writes a record back out in two forms.
 * fromText parses and hands the value to fromJson, which fills a local record key by key and
 * returns it only once each key, number and limit has passed, so a caller gets a complete record
 * or nullopt with a reason. Layers are stored flat, column after column with eight cells each. The
 * array lengths are not compared with the width while reading; cell() settles the difference by
 * answering 0 outside the data.
 */
#include "battlefield/LevelRecord.h"

#include <climits>
#include <cstdint>

#include "engine/core/OutsideInput.h"

namespace {

// The position in this table is the layer index k, shared by the reader and both writers, so
// reordering it would move layers in existing levels.
const char* const kDataKeys[6] = {"data0", "data1", "data2", "data3", "data4", "data5"};

std::string quoted(const std::string& key) {
    return "key \"" + key + "\"";
}

const char* typeName(const nlohmann::json& v) {
    if (v.is_number_float()) return "a real number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "not a number";
}

// An integer that fits an int; anything else is refused with the reason in *why. Saves read
// their numbers through the same reader.
bool readInt(const nlohmann::json& v, int* out, std::string* why) {
    return eng::readWholeNumber(v, out, why);
}

// A null error is accepted, for callers who only want to know whether the record was read.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

int LevelRecord::cell(int k, int c, int r) const {
    // Columns past the level's width are empty even if an array carries more values.
    if (k < 0 || k > 5 || c < 0 || c >= width || r < 0 || r > 7) return 0;
    const auto& d = data[static_cast<std::size_t>(k)];
    // Column 2, row 3 is value 2 * 8 + 3 = 19. The casts come first, so the product is formed in
    // size_t and not in int.
    std::size_t i = static_cast<std::size_t>(c) * 8 + static_cast<std::size_t>(r);
    // An array may be shorter than width x 8; the cells it lacks read as 0.
    return i < d.size() ? d[i] : 0;
}

std::optional<LevelRecord> LevelRecord::fromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        fail(error, std::string("the record is ") + typeName(j) + ", not a JSON object");
        return std::nullopt;
    }
    // Filled in place and dropped on a fault, so a half-read record never reaches the caller.
    LevelRecord rec;
    std::string why;
    for (int k = 0; k < 6; ++k) {
        const std::string key = kDataKeys[k];
        auto it = j.find(key);
        if (it == j.end()) {
            fail(error, quoted(key) + " is missing");
            return std::nullopt;
        }
        if (!it->is_array()) {
            fail(error, quoted(key) + " is " + typeName(*it) + ", not an array of integers");
            return std::nullopt;
        }
        auto& out = rec.data[static_cast<std::size_t>(k)];
        out.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            int v = 0;
            // The number in the message is the flat index: "value 17" of a layer is column 2, row
            // 1.
            if (!readInt((*it)[i], &v, &why)) {
                fail(error, quoted(key) + ": value " + std::to_string(i) + " " + why);
                return std::nullopt;
            }
            out.push_back(v);
        }
    }
    // Ties each key to the member it fills, so one loop gives all five the same missing-key and
    // whole-number checks.
    struct Scalar {
        const char* key;
        int* field;
    };
    const Scalar scalars[] = {{"time", &rec.time},
                              {"width", &rec.width},
                              {"type", &rec.type},
                              {"money", &rec.money},
                              {"income", &rec.income}};
    for (const auto& s : scalars) {
        auto it = j.find(s.key);
        if (it == j.end()) {
            fail(error, quoted(s.key) + " is missing");
            return std::nullopt;
        }
        if (!readInt(*it, s.field, &why)) {
            fail(error, quoted(s.key) + " " + why);
            return std::nullopt;
        }
    }
    // cell() and toEditorText() count columns by width; with 0 every cell would read as empty and
    // the editor's arrays would come out bare.
    if (rec.width < 1) {
        fail(error, quoted("width") + " must be at least 1 (is " + std::to_string(rec.width) + ")");
        return std::nullopt;
    }
    if (rec.width > kMaxWidth) {
        fail(error, quoted("width") + " must be at most " + std::to_string(kMaxWidth) + " (is " +
                        std::to_string(rec.width) + ")");
        return std::nullopt;
    }
    struct Range {
        const char* key;
        int value, min, max;
    };
    // The values are copied here, so the table has to be built after the loop above has filled the
    // record. Both ends are allowed: a time of 5999 (99:59) passes and 6000 is refused.
    const Range ranges[] = {{"time", rec.time, kMinTime, kMaxTime},
                            {"money", rec.money, kMinMoney, kMaxMoney},
                            {"income", rec.income, kMinIncome, kMaxIncome}};
    for (const auto& r : ranges) {
        if (r.value < r.min || r.value > r.max) {
            fail(error, quoted(r.key) + " must be from " + std::to_string(r.min) + " to " +
                            std::to_string(r.max) + " (is " + std::to_string(r.value) + ")");
            return std::nullopt;
        }
    }
    // Success empties the message, so text left from an earlier failed read cannot be taken for
    // this one's.
    if (error) error->clear();
    return rec;
}

std::optional<LevelRecord> LevelRecord::fromText(const std::string& text, std::string* error) {
    std::string why;
    const nlohmann::json j = eng::parseJson(text, &why);
    // A failed parse arrives as a discarded value, which has to be caught here, before fromJson
    // looks for keys in it.
    if (j.is_discarded()) {
        // Where the parser stopped ("at line 3, column 7: ...").
        fail(error, "does not decode as JSON: " + why);
        return std::nullopt;
    }
    return fromJson(j, error);
}

// Layers go out exactly as stored, with no padding or trimming to the width, unlike in
// toEditorText().
nlohmann::json LevelRecord::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (int k = 0; k < 6; ++k) j[kDataKeys[k]] = data[static_cast<std::size_t>(k)];
    j["time"] = time;
    j["width"] = width;
    j["type"] = type;
    j["money"] = money;
    j["income"] = income;
    return j;
}

std::string LevelRecord::toEditorText() const {
    // Built by hand: one line per key, no spaces, each array exactly width x 8 values.
    std::string out = "{\n";
    for (int k = 0; k < 6; ++k) {
        out += "\"";
        out += kDataKeys[k];
        out += "\":[";
        for (int c = 0; c < width; ++c) {
            for (int r = 0; r < 8; ++r) {
                // Every value but the very first (column 0, row 0) gets a comma before it, so none
                // trails at the end of the array.
                if (c > 0 || r > 0) out += ',';
                // Reading through cell() pads and trims: with width 3 and 20 stored values, the
                // last four of the 24 written are 0, and values past the 24th are left out.
                out += std::to_string(cell(k, c, r));
            }
        }
        out += "],\n";
    }
    out += "\"type\":" + std::to_string(type) + ",\n";
    out += "\"width\":" + std::to_string(width) + ",\n";
    out += "\"time\":" + std::to_string(time) + ",\n";
    out += "\"income\":" + std::to_string(income) + ",\n";
    // The last key takes no comma, or the text would no longer be valid JSON; a key added after it
    // must move the comma.
    out += "\"money\":" + std::to_string(money) + "\n";
    out += "}";
    return out;
}
