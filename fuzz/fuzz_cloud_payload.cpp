// A payload from the online save slot: the same record as the local save, taken in the same way.
// Once the services have their own check of a whole payload, it is called here before the load.
#include "FuzzCommon.h"
#include "SaveRecordLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    fuzz::loadSaveRecord(fuzz::text(data, size));
    return 0;
}
