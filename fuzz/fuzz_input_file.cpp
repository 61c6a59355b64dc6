// The timed input file of the desktop build.
#include "FuzzCommon.h"
#include "app/DevSwitches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::vector<DevSwitches::Input> inputs;
    std::string error;
    DevSwitches::parseInputs(fuzz::text(data, size), inputs, error);
    return 0;
}
