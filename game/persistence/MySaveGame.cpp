#include "persistence/MySaveGame.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideInput.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/CloudPayload.h"
#include "persistence/LocalBackup.h"
#include "persistence/SavedRecord.h"

namespace {
std::unique_ptr<MySaveGame> instance;
std::string configuredFolder;
const char* const kKey = "myJson";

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

std::string MySaveGame::apply(const nlohmann::json& rec,
                              const std::map<std::string, std::size_t>* cut) {
    ProgressRecord r = CloudPayload::current();
    const std::vector<std::string> faults = SavedRecord::read(rec, r, cut);
    if (!rec.is_object()) return faults.front();
    CloudPayload::applyToGV(r);
    std::string all;
    for (const auto& f : faults) all += (all.empty() ? "" : "; ") + f;
    return all;
}

bool MySaveGame::local_save(std::size_t) {
    if (!_store) return false;
    lastSaveFailed_ = true;  // until the write has gone through
    try {
        _myData = record();
        _store->set(kKey, _myData.dump());
        if (!_store->flush()) {
            eng::Log::write("MySaveGame: the record could not be written to " + _store->filePath());
            return false;
        }
        lastSaveFailed_ = false;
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
    // An array far longer than its field is cut while it is read: only its first slots are
    // ever held, and the mended record written back has the field's length.
    std::string why;
    std::map<std::string, std::size_t> cut;
    nlohmann::json rec = SavedRecord::parse(*text, &why, &cut);
    if (rec.is_discarded()) {
        keepAside("its record is not JSON: " + why);
        return;
    }
    const std::string faults = apply(rec, &cut);
    _myData = record();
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
                    "); the rest is read as it stands, what could not be read as a new game has it" +
                    (kept ? ", the file was kept at " + copy
                          : std::string(", and no copy could be kept")));
    // Without a copy the damaged file stays as it is, for a later look.
    if (kept) local_save();
}
