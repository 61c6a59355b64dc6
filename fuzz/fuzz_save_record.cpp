// The save file as it lies on the device: the store's JSON object, then its "myJson" record.
#include <map>

#include "FuzzCommon.h"
#include "SaveRecordLoad.h"
#include "engine/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::map<std::string, std::string> values;
    if (!eng::KeyValueStore::decode(fuzz::text(data, size), values)) return 0;
    if (auto it = values.find("myJson"); it != values.end()) fuzz::loadSaveRecord(it->second);
    return 0;
}
