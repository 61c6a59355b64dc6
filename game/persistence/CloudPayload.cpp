#include "persistence/CloudPayload.h"

#include <map>
#include <nlohmann/json.hpp>

#include "core/GV.h"
#include "persistence/MySaveGame.h"

std::optional<ProgressRecord> CloudPayload::parse(const std::string& text, std::string* why) {
    auto fail = [&](std::string f) -> std::optional<ProgressRecord> {
        if (why) *why = std::move(f);
        return std::nullopt;
    };
    if (text.empty()) return fail("the payload is empty");
    // Read as a start reads the saved record: capped in depth and in the length of its arrays,
    // so a payload of nested or endless arrays is refused before it takes the memory of a tree.
    std::string reason;
    std::map<std::string, std::size_t> cut;
    const nlohmann::json rec = SavedRecord::parse(text, &reason, &cut);
    if (rec.is_discarded()) return fail("the payload is not JSON: " + reason);
    if (!rec.is_object()) return fail("the payload is not a JSON object");
    ProgressRecord r = SavedRecord::defaults();
    const std::vector<std::string> faults = SavedRecord::read(rec, r, &cut);
    if (!faults.empty()) return fail(faults.front());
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
