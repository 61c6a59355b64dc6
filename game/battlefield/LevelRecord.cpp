#include "battlefield/LevelRecord.h"

int LevelRecord::cell(int, int, int) const { return 0; }
std::optional<LevelRecord> LevelRecord::fromJson(const nlohmann::json&, std::string*) {
    return std::nullopt;
}
std::optional<LevelRecord> LevelRecord::fromText(const std::string&, std::string*) {
    return std::nullopt;
}
nlohmann::json LevelRecord::toJson() const { return {}; }
std::string LevelRecord::toEditorText() const { return {}; }
