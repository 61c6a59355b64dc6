#pragma once
// The player's record as the game takes it in: the depth-capped parse, every well-formed field
// into the game state, then the record written out again.
#include <string>

#include "core/GV.h"
#include "engine/core/OutsideInput.h"
#include "persistence/MySaveGame.h"

namespace fuzz {
inline void loadSaveRecord(const std::string& myJson) {
    GV::resetState();
    const nlohmann::json rec = eng::parseJson(myJson);
    if (rec.is_discarded()) return;
    (void)MySaveGame::apply(rec);
    const nlohmann::json copy = rec;  // the game keeps the record it read
    (void)copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    (void)MySaveGame::record().dump();
}
}  // namespace fuzz
