/*
 * Writes a record's text into a separate store beside the save, and clears away copies that were
 * only half written. keepCurrent() passes the open save's folder, its name and the record of GV to
 * keep(), which does the writing. dropInterrupted() runs when MySaveGame binds its store, and
 * recognises leftovers by the naming pattern that keep() uses.
 */
#include "persistence/LocalBackup.h"

#include <filesystem>
#include <system_error>

#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/KeyValueStore.h"
#include "persistence/MySaveGame.h"

namespace fs = std::filesystem;

std::optional<std::string> LocalBackup::keep(const std::string& folder,
                                             const std::string& storeName,
                                             const std::string& recordText) {
    for (int n = 1; n < 10000; ++n) {
        const std::string name = storeName + "-before-restore-" + std::to_string(n);
        std::error_code ec;
        // A failed check counts as a taken name, so a number is used only when its file is known
        // to be absent. If no number up to 9999 qualifies, the loop ends at the log line below.
        if (fs::exists(fs::path(folder) / (name + ".json"), ec) || ec) continue;
        eng::KeyValueStore store(folder, name);
        if (!store.open()) break;
        store.set("myJson", recordText);
        if (!store.flush()) break;
        return store.filePath();
    }
    eng::Log::write("the local progress could not be kept aside in " + folder);
    return std::nullopt;
}

void LocalBackup::dropInterrupted(const std::string& folder, const std::string& storeName) {
    const std::string prefix = storeName + "-before-restore-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The temporary file of a copy's record: "<store>-before-restore-N.json" and the
        // writer's own ending.
        const std::string name = it->path().filename().string();
        const auto json = name.find(".json.tmp");
        if (json == std::string::npos || json <= prefix.size() || !name.starts_with(prefix))
            continue;
        const std::string n = name.substr(prefix.size(), json - prefix.size());
        if (n.find_first_not_of("0123456789") != std::string::npos) continue;
        // For "S-before-restore-3.json.tmp" followed by anything, n is "3" and the text up to json
        // + 5 is "S-before-restore-3.json", the finished file's name.
        if (!eng::isTemporaryName(name, name.substr(0, json + 5))) continue;
        std::error_code rm;
        // The status is that of the entry itself, so a symbolic link is left alone.
        if (!fs::is_regular_file(it->symlink_status(rm)) || rm) continue;
        if (fs::remove(it->path(), rm))
            eng::Log::write("Store: removed " + it->path().string() +
                            ", a copy before a restore whose writing was cut off");
    }
}

std::optional<std::string> LocalBackup::keepCurrent() {
    if (!GV::save || !GV::save->_store) {
        eng::Log::write("the local progress could not be kept aside: the save store is not open");
        return std::nullopt;
    }
    const fs::path file = GV::save->_store->filePath();
    return keep(file.parent_path().string(), GV::save->name, MySaveGame::record().dump());
}
