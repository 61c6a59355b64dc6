// The deployment settings file that a deployment may put in place of the built-in one.
#include "FuzzCommon.h"
#include "core/DeploySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    static const DeploySettings base = DeploySettings::defaults();
    DeploySettings out;
    std::string error;
    DeploySettings::parse(fuzz::text(data, size), base, out, error);
    return 0;
}
