#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DevSwitches.h"

namespace eng {
class Display;
class GameServicesClient;
class AnalyticsTracker;
}  // namespace eng

// The desktop's online services, as the switches choose them.
namespace DesktopServices {
// "local": the local client with its cloud folder (the switch's, or "cloud" in saveFolder);
// "none": the not-supported client.
std::shared_ptr<eng::GameServicesClient> client(const DevSwitches& sw, eng::Display& display,
                                                const std::string& saveFolder);
std::shared_ptr<eng::AnalyticsTracker> analytics(const DevSwitches& sw);
// The services' part of the report: the client, sign-in, the Restore screen's answer, and the
// progress in GV.
nlohmann::json report();
}  // namespace DesktopServices
