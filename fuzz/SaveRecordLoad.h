#pragma once
// The player's record as the game takes it in: the capped parse (nesting, and each array cut to
// its field's slots), every field mended into the game state, then the record written out again.
#include <map>
#include <string>

#include "core/GV.h"
#include "persistence/MySaveGame.h"
#include "persistence/SavedRecord.h"

namespace fuzz {
inline void loadSaveRecord(const std::string& myJson) {
    GV::resetState();
    std::map<std::string, std::size_t> cut;
    const nlohmann::json rec = SavedRecord::parse(myJson, nullptr, &cut);
    if (rec.is_discarded()) return;
    (void)MySaveGame::apply(rec, &cut);
    (void)rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    (void)MySaveGame::record().dump();
}
}  // namespace fuzz
