#include "persistence/MySaveGame.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/LocalBackup.h"

namespace {
std::unique_ptr<MySaveGame> instance;
std::string configuredFolder;
const char* const kKey = "myJson";

// A JSON number that is a whole number fitting an int (the level reader's rule; 3.0 is taken).
bool wholeNumber(const nlohmann::json& v, int* out) {
    return eng::readWholeNumber(v, out, nullptr, true);
}

// An array field: whole numbers only. Shorter than the game expects: the missing slots keep
// their current values, because screens read every slot.
std::string takeArray(const nlohmann::json& rec, const char* key, std::vector<int>& field) {
    auto it = rec.find(key);
    if (it == rec.end()) return std::string(key) + " missing";
    if (!it->is_array()) return std::string(key) + " is not an array";
    std::vector<int> values;
    for (const auto& v : *it) {
        int n = 0;
        if (!wholeNumber(v, &n))
            return std::string(key) + " holds a value that is not a whole number";
        values.push_back(n);
    }
    std::string note;
    if (values.size() < field.size()) {
        note = std::string(key) + " has " + std::to_string(values.size()) + " of " +
               std::to_string(field.size()) + " slots (the rest kept)";
        for (std::size_t i = values.size(); i < field.size(); ++i) values.push_back(field[i]);
    }
    field = std::move(values);
    return note;
}
// A stored value outside its slot's range is read as that slot's default, so that no screen
// shows an empty label or plays in silence because of a bad number. One note per field.
std::string keepInRange(const char* key, std::vector<int>& field,
                        const std::vector<int>& defaults, int (*lo)(std::size_t),
                        int (*hi)(std::size_t)) {
    std::string fixed;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] >= lo(i) && field[i] <= hi(i)) continue;
        const int d = i < defaults.size() ? defaults[i] : 0;
        fixed += (fixed.empty() ? "" : ", ") + std::string("slot ") + std::to_string(i) + " " +
                 std::to_string(field[i]) + " -> " + std::to_string(d);
        field[i] = d;
    }
    return fixed.empty() ? "" : std::string(key) + " out of range (" + fixed + ")";
}

void keepRanges(std::vector<std::string>& faults) {
    auto note = [&](std::string s) {
        if (!s.empty()) faults.push_back(std::move(s));
    };
    // settings: 0 and 1 volumes 0 to 10, 2 language 1 or 2, 3 to 5 flags; 6 is carried as is.
    note(keepInRange(
        "settings", GV::settings, {8, 6, 1, 0, 0, 0, 0},
        [](std::size_t i) { return i == 2 ? 1 : i < 6 ? 0 : INT32_MIN; },
        [](std::size_t i) { return i < 2 ? 10 : i == 2 ? 2 : i < 6 ? 1 : INT32_MAX; }));
    note(keepInRange(
        "levels", GV::levels, gvInitialLevels(), [](std::size_t) { return 0; },
        [](std::size_t) { return 2; }));
    // Best scores: never below 0, and small enough that the total of all of them stays exact.
    note(keepInRange(
        "scr_arr", GV::scr_arr, {}, [](std::size_t) { return 0; },
        [](std::size_t) { return 1000000; }));
    if (GV::scr < 0) {
        faults.push_back("scr out of range (" + std::to_string(GV::scr) + " -> 0)");
        GV::scr = 0;
    }
    // Achievement slots 1 to 5 and the unit-card slots are 0 or 1; slots 0 and 6 of achArr
    // are carried as they are.
    note(keepInRange(
        "achArr", GV::achArr, {}, [](std::size_t i) { return i >= 1 && i <= 5 ? 0 : INT32_MIN; },
        [](std::size_t i) { return i >= 1 && i <= 5 ? 1 : INT32_MAX; }));
    note(keepInRange(
        "infoArr", GV::infoArr, {}, [](std::size_t) { return 0; }, [](std::size_t) { return 1; }));
}
}  // namespace

MySaveGame& MySaveGame::getInstance() {
    if (!instance) {
        instance.reset(new MySaveGame());
        instance->bind();
    }
    return *instance;
}

void MySaveGame::configure(std::string folder) {
    configuredFolder = std::move(folder);
    if (instance) releaseInstance();
}

void MySaveGame::releaseInstance() {
    if (GV::save == instance.get()) GV::save = nullptr;
    instance.reset();
}

MySaveGame::MySaveGame() = default;
MySaveGame::~MySaveGame() = default;

bool MySaveGame::bind() {
    std::string folder = configuredFolder;
    if (folder.empty()) folder = eng::KeyValueStore::prefPath("StrikeColumn", "StrikeColumn");
    _store = std::make_unique<eng::KeyValueStore>(folder, name);
    if (!_store->open()) {
        eng::Log::write("MySaveGame: the store " + name + " in " + folder +
                        " cannot be opened; progress will not be kept");
        _store.reset();
        return false;
    }
    // A file that did not decode has been moved aside by the store (which says so in the log);
    // the game then starts on the defaults and writes them.
    LocalBackup::dropInterrupted(folder, name);
    return true;
}

void MySaveGame::init_saves() {
    if (!_store) return;
    if (_store->storedSize() == 0)
        local_save();
    else
        local_load();
}

nlohmann::json MySaveGame::record() {
    return nlohmann::json{{"settings", GV::settings}, {"levels", GV::levels},
                          {"scr_arr", GV::scr_arr},   {"scr", GV::scr},
                          {"achArr", GV::achArr},     {"infoArr", GV::infoArr}};
}

std::string MySaveGame::apply(const nlohmann::json& rec) {
    if (!rec.is_object()) return "the record is not a JSON object";
    std::vector<std::string> faults;
    auto note = [&](std::string s) {
        if (!s.empty()) faults.push_back(std::move(s));
    };
    note(takeArray(rec, "settings", GV::settings));
    note(takeArray(rec, "levels", GV::levels));
    note(takeArray(rec, "infoArr", GV::infoArr));
    note(takeArray(rec, "scr_arr", GV::scr_arr));
    auto it = rec.find("scr");
    int n = 0;
    if (it == rec.end())
        note("scr missing");
    else if (!wholeNumber(*it, &n))
        note("scr is not a whole number");
    else
        GV::scr = n;
    note(takeArray(rec, "achArr", GV::achArr));
    keepRanges(faults);
    std::string all;
    for (const auto& f : faults) all += (all.empty() ? "" : "; ") + f;
    return all;
}

bool MySaveGame::local_save(std::size_t) {
    if (!_store) return false;
    try {
        _myData = record();
        _store->set(kKey, _myData.dump());
        if (!_store->flush()) {
            eng::Log::write("MySaveGame: the record could not be written to " + _store->filePath());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        eng::Log::write(std::string("MySaveGame: save failed: ") + e.what());
        return false;
    }
}

void MySaveGame::local_load() {
    if (!_store) return;
    auto text = _store->get(kKey);
    if (!text) {
        keepAside("it holds no \"myJson\" record");
        return;
    }
    std::string why;
    nlohmann::json rec = eng::parseJson(*text, &why);
    if (rec.is_discarded()) {
        keepAside("its record is not JSON: " + why);
        return;
    }
    const std::string faults = apply(rec);
    _myData = rec;
    if (!faults.empty()) keepAside(faults);
}

void MySaveGame::keepAside(const std::string& why) {
    // Keep a copy of what could not be read whole, then write the mended record at once, so the
    // next start reads a whole record and keeps no second copy.
    namespace fs = std::filesystem;
    const std::string path = _store->filePath();
    const std::string copy = eng::KeyValueStore::freeAsideName(path);
    std::error_code ec;
    bool kept = false;
    if (!copy.empty()) {
        fs::copy_file(path, copy, fs::copy_options::none, ec);  // never over an existing file
        kept = !ec;
    }
    eng::Log::write("MySaveGame: the stored record was not whole (" + why +
                    "); those fields keep their initial values" +
                    (kept ? ", the file was kept at " + copy
                          : std::string(", and no copy could be kept")));
    // Without a copy the damaged file stays as it is, for a later look.
    if (kept) local_save();
}
