// A level file as the game reads it: decoded, checked, then written back out as the editor does.
#include "FuzzCommon.h"
#include "battlefield/LevelRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    const auto rec = LevelRecord::fromText(fuzz::text(data, size), &error);
    if (rec) {
        (void)rec->toJson().dump();
        if (rec->width <= 64) (void)rec->toEditorText();
        for (int k = 0; k < 6; ++k) (void)rec->cell(k, rec->width - 1, 7);
    }
    return 0;
}
