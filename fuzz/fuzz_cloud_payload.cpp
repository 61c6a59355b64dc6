// A payload from the online save slot, as a restore takes it: the check of a whole payload, and
// only when it passes, the record into the game state and out again. The comparison a conflict
// makes reads the same text against a whole payload.
#include "FuzzCommon.h"
#include "core/GV.h"
#include "persistence/CloudPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    GV::resetState();
    const std::string current = CloudPayload::encodeCurrent();
    (void)CloudPayload::ahead(text, current);
    (void)CloudPayload::ahead(current, text);
    std::string why;
    if (const auto record = CloudPayload::parse(text, &why)) {
        CloudPayload::applyToGV(*record);
        (void)CloudPayload::encodeCurrent();
    }
    return 0;
}
