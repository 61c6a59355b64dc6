/*
 * Turns a saved record's text into a checked ProgressRecord in two steps. parse() refuses nesting
 * that is too deep, then drives CappedDom, which builds the JSON tree with shortened arrays and
 * notes their full lengths in a map. read() takes the tree and that same map, and mends each field
 * into the caller's record while collecting notes. Both steps lean on the table from arrays(): its
 * lengths cap the arrays during parsing, its defaults and ranges settle the values afterwards. The
 * caller fills the record first, since read() falls back on what it holds.
 */
#include "persistence/SavedRecord.h"

#include <algorithm>
#include <climits>

#include "core/GV.h"
#include "engine/core/OutsideInput.h"

namespace {
using nlohmann::json;

int zero(std::size_t) {
    return 0;
}
int one(std::size_t) {
    return 1;
}

// Builds the value as the library's own parser does, keeping at most a capped number of slots
// of each array; the slots past the cap (and everything inside them) are only counted.
class CappedDom {
  public:
    CappedDom(json& root, std::map<std::string, std::size_t>* cut) : root_(root), cut_(cut) {}
    bool null() { return put(json(nullptr)); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
    bool string(json::string_t& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool key(json::string_t& k) {
        if (skip_ == 0) key_ = k;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
    std::string error;

  private:
    struct Level {
        // Points into the tree under root_. It stays valid although push_back can move an array's
        // elements, because a parent gains its next element only after the open child has closed
        // and left the stack.
        json* value;
        std::size_t cap, seen;
        std::string key;  // for a member of the record itself
    };
    // Whether the next value is kept (an array past its cap only counts it).
    bool admit() {
        if (skip_ > 0) return false;
        if (stack_.empty()) return true;
        Level& top = stack_.back();
        if (!top.value->is_array()) return true;
        // Counts before comparing: with a cap of 7, the eighth and ninth values give 8 and 9, are
        // dropped, and leave seen at 9, the array's true length.
        return ++top.seen <= top.cap;
    }
    json* insert(json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *stack_.back().value;
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    bool put(json v) {
        if (admit()) insert(std::move(v));
        return true;
    }
    bool open(json v) {
        if (!admit()) {
            // Containers opened inside a dropped one add to the depth too, so close() is back at 0
            // exactly when the dropped one ends.
            ++skip_;
            return true;
        }
        // A member of the record itself: an array of the record keeps the slots of its field.
        const bool member = stack_.size() == 1 && stack_.back().value->is_object();
        // The key is kept only at this level, so a "settings" array nested deeper is capped at
        // kMaxOtherSlots and is not reported in cut_.
        const std::string key = member ? key_ : std::string();
        std::size_t cap = SavedRecord::kMaxOtherSlots;
        if (member)
            for (const auto& f : SavedRecord::arrays())
                if (key == f.key) cap = f.length;
        json* at = insert(std::move(v));
        stack_.push_back({at, cap, 0, key});
        return true;
    }
    bool close() {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        const Level l = stack_.back();
        stack_.pop_back();
        if (cut_ && l.value->is_array() && l.seen > l.cap && !l.key.empty()) (*cut_)[l.key] = l.seen;
        return true;
    }
    json& root_;
    std::map<std::string, std::size_t>* cut_;
    std::vector<Level> stack_;
    std::string key_;
    int skip_ = 0;
};

std::string slotNote(std::size_t i, long long from, int to) {
    return "slot " + std::to_string(i) + " " + std::to_string(from) + " -> " + std::to_string(to);
}
}  // namespace

const std::vector<SavedRecord::Field>& SavedRecord::arrays() {
    // The order of the rows is the order in which read() checks the fields, so it decides which
    // fault CloudPayload::parse() reports when a record has several.
    static const std::vector<Field> kFields = {
        // 0 and 1 the volumes, 0 to 10; 2 the language, 1 English or 2 Russian; 3 to 5 the
        // intro, City and ending flags; 6 is carried as it is.
        {"settings", &ProgressRecord::settings, 7, {8, 6, 1, 0, 0, 0, 0},
         [](std::size_t i) { return i == 2 ? 1 : i < 6 ? 0 : INT_MIN; },
         [](std::size_t i) { return i < 2 ? 10 : i == 2 ? 2 : i < 6 ? 1 : INT_MAX; }},
        // 0 locked, 1 open, 2 complete.
        {"levels", &ProgressRecord::levels, 40, gvInitialLevels(), zero,
         [](std::size_t) { return 2; }},
        // Never below 0, and small enough that the total of all of them stays exact.
        {"scr_arr", &ProgressRecord::scr_arr, 40, std::vector<int>(40, 0), zero,
         [](std::size_t) { return kMaxBest; }},
        // Achievements 1 to 5 are 0 or 1; slots 0 and 6 are carried as they are.
        {"achArr", &ProgressRecord::achArr, 7, std::vector<int>(7, 0),
         [](std::size_t i) { return i >= 1 && i <= 5 ? 0 : INT_MIN; },
         [](std::size_t i) { return i >= 1 && i <= 5 ? 1 : INT_MAX; }},
        // The unit cards shown, 0 or 1.
        {"infoArr", &ProgressRecord::infoArr, 10, std::vector<int>(10, 0), zero, one},
    };
    return kFields;
}

ProgressRecord SavedRecord::defaults() {
    ProgressRecord r;
    for (const auto& f : arrays()) r.*f.member = f.defaults;
    r.scr = 0;
    return r;
}

json SavedRecord::parse(const std::string& text, std::string* why,
                        std::map<std::string, std::size_t>* cut) {
    if (eng::jsonDeeperThan(text, eng::kMaxJsonDepth)) {
        if (why) *why = "nested deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels";
        return json(json::value_t::discarded);
    }
    json j;
    CappedDom sax(j, cut);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &sax);
    } catch (const std::exception& e) {
        // ok is still false here, so the half-built tree is not returned and the exception's
        // message becomes the reason.
        sax.error = e.what();
    }
    if (ok && sax.error.empty()) {
        if (why) why->clear();
        return j;
    }
    if (why) {
        const auto pos = sax.error.find("at line");
        *why = pos == std::string::npos ? sax.error : sax.error.substr(pos);
    }
    // Lengths counted before the parse failed belong to no usable record.
    if (cut) cut->clear();
    return json(json::value_t::discarded);
}

std::vector<std::string> SavedRecord::read(const json& rec, ProgressRecord& r,
                                           const std::map<std::string, std::size_t>* cut) {
    std::vector<std::string> faults;
    if (!rec.is_object()) {
        faults.push_back("the record is not a JSON object");
        return faults;
    }
    for (const Field& f : arrays()) {
        std::vector<int>& field = r.*f.member;
        // What the field holds before: its own slots, then a new game's.
        auto before = [&](std::size_t i) {
            return i < field.size() ? field[i] : i < f.defaults.size() ? f.defaults[i] : 0;
        };
        std::vector<int> values;
        std::string fault;
        const auto it = rec.find(f.key);
        if (it == rec.end()) {
            fault = std::string(f.key) + " missing";
        } else if (!it->is_array()) {
            fault = std::string(f.key) + " is not an array";
        } else {
            for (const auto& v : *it) {
                int n = 0;
                if (!eng::readWholeNumber(v, &n, nullptr, true)) {
                    fault = std::string(f.key) + " holds a value that is not a whole number";
                    break;
                }
                values.push_back(n);
            }
        }
        // One unreadable value gives up the whole array: the slots read so far are dropped and r's
        // own are taken instead. These skip the range check below and stay as r had them.
        if (!fault.empty()) {
            faults.push_back(fault);
            values.clear();
            for (std::size_t i = 0; i < f.length; ++i) values.push_back(before(i));
            field = std::move(values);
            continue;
        }
        // parse() has already shortened a long array, so its size alone hides the excess. For
        // settings with 9 slots, values holds 7 and cut says 9; found becomes 9 and the fault is
        // noted, which makes CloudPayload::parse() refuse the record.
        std::size_t found = values.size();
        if (cut)
            if (const auto c = cut->find(f.key); c != cut->end()) found = std::max(found, c->second);
        if (found > f.length) {
            faults.push_back(std::string(f.key) + " has " + std::to_string(found) +
                             " slots, the first " + std::to_string(f.length) + " kept");
            values.resize(f.length);
        } else if (found < f.length) {
            faults.push_back(std::string(f.key) + " has " + std::to_string(found) + " of " +
                             std::to_string(f.length) + " slots (the rest kept)");
            for (std::size_t i = found; i < f.length; ++i) values.push_back(before(i));
        }
        // A stored value outside its slot's range is read as that slot's default, so that no
        // screen shows an empty label or plays in silence because of a bad number.
        std::string fixed;
        // This also covers the slots just filled in from r. Settings that start 8, 12, 3 become 8,
        // 6, 1, with one fault for both: "slot 1 12 -> 6, slot 2 3 -> 1".
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] >= f.lowest(i) && values[i] <= f.highest(i)) continue;
            const int d = f.defaults[i];
            fixed += (fixed.empty() ? "" : ", ") + slotNote(i, values[i], d);
            values[i] = d;
        }
        if (!fixed.empty()) faults.push_back(std::string(f.key) + " out of range (" + fixed + ")");
        field = std::move(values);
    }
    // A missing or unreadable scr keeps r's value; a number outside 0 to 40,000,000 becomes 0.
    const auto it = rec.find("scr");
    int n = 0;
    if (it == rec.end()) {
        faults.push_back("scr missing");
    } else if (!eng::readWholeNumber(*it, &n, nullptr, true)) {
        faults.push_back("scr is not a whole number");
    } else if (n < 0 || n > kMaxTotal) {
        faults.push_back("scr out of range (" + std::to_string(n) + " -> 0)");
        r.scr = 0;
    } else {
        r.scr = n;
    }
    return faults;
}

int ProgressRecord::missionsComplete() const {
    return static_cast<int>(std::count(levels.begin(), levels.end(), 2));
}

long long ProgressRecord::total() const {
    long long sum = 0;
    for (int v : scr_arr) sum += v;
    return sum;
}
