#include "persistence/CloudPayload.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "engine/core/OutsideInput.h"
#include "persistence/MySaveGame.h"

namespace {
bool whole(const nlohmann::json& v, int* out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
        *out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        *out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
        *out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool array(const nlohmann::json& rec, const char* key, std::size_t minLength,
           std::vector<int>& into, std::string& why) {
    auto it = rec.find(key);
    if (it == rec.end()) {
        why = std::string("\"") + key + "\" is missing";
        return false;
    }
    if (!it->is_array()) {
        why = std::string("\"") + key + "\" is not an array";
        return false;
    }
    if (it->size() < minLength || it->size() > CloudPayload::kMaxSlots) {
        why = std::string("\"") + key + "\" has " + std::to_string(it->size()) + " slots, not " +
              std::to_string(minLength) + " or more";
        return false;
    }
    into.clear();
    into.reserve(it->size());
    for (const auto& v : *it) {
        int n = 0;
        if (!whole(v, &n)) {
            why = std::string("\"") + key + "\" holds a value that is not a whole number";
            return false;
        }
        into.push_back(n);
    }
    return true;
}
}  // namespace

int ProgressRecord::missionsComplete() const {
    return static_cast<int>(std::count(levels.begin(), levels.end(), 2));
}

long long ProgressRecord::total() const {
    long long sum = 0;
    for (int v : scr_arr) sum += v;
    return sum;
}

std::optional<ProgressRecord> CloudPayload::parse(const std::string& text, std::string* why) {
    std::string fault;
    auto fail = [&](std::string f) -> std::optional<ProgressRecord> {
        if (why) *why = std::move(f);
        return std::nullopt;
    };
    if (text.empty()) return fail("the payload is empty");
    // Capped in depth, like everything read from outside: a payload of nested arrays is refused
    // before it takes the memory of a value tree.
    std::string jsonWhy;
    const nlohmann::json rec = eng::parseJson(text, &jsonWhy);
    if (rec.is_discarded()) return fail("the payload is not JSON (" + jsonWhy + ")");
    if (!rec.is_object()) return fail("the payload is not a JSON object");
    ProgressRecord r;
    if (!array(rec, "settings", 7, r.settings, fault) ||
        !array(rec, "levels", 40, r.levels, fault) ||
        !array(rec, "scr_arr", 40, r.scr_arr, fault) || !array(rec, "achArr", 7, r.achArr, fault) ||
        !array(rec, "infoArr", 10, r.infoArr, fault))
        return fail(fault);
    auto it = rec.find("scr");
    if (it == rec.end()) return fail("\"scr\" is missing");
    if (!whole(*it, &r.scr)) return fail("\"scr\" is not a whole number");
    return r;
}

std::string CloudPayload::encodeCurrent() {
    return MySaveGame::record().dump();
}

ProgressRecord CloudPayload::current() {
    ProgressRecord r;
    r.settings = GV::settings;
    r.levels = GV::levels;
    r.scr_arr = GV::scr_arr;
    r.scr = GV::scr;
    r.achArr = GV::achArr;
    r.infoArr = GV::infoArr;
    return r;
}

void CloudPayload::applyToGV(const ProgressRecord& r) {
    GV::settings = r.settings;
    GV::levels = r.levels;
    GV::scr_arr = r.scr_arr;
    GV::scr = r.scr;
    GV::achArr = r.achArr;
    GV::infoArr = r.infoArr;
}

bool CloudPayload::ahead(const std::string& a, const std::string& b) {
    const auto ra = parse(a), rb = parse(b);
    if (!ra) return false;
    if (!rb) return true;
    if (ra->missionsComplete() != rb->missionsComplete())
        return ra->missionsComplete() > rb->missionsComplete();
    return ra->total() > rb->total();
}
