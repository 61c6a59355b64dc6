/*
 * Chooses the desktop's online services from the switches and gathers their state for the run's
 * report. The client is either the not-supported one or a local one working on a folder; its
 * callbacks look up the stage, the size and the texts when they are called. The report reads the
 * game's globals and changes nothing.
 */
#include "DesktopServices.h"

#include <filesystem>

#include "battlefield/LevelManager.h"
#include "core/DeploySettings.h"
#include "core/GV.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/services/LocalServices.h"
#include "persistence/MySaveGame.h"
#include "screens/ScrRestore.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"
#include "services/ServicePanels.h"

namespace DesktopServices {

std::shared_ptr<eng::GameServicesClient> client(const DevSwitches& sw, eng::Display& display,
                                                const std::string& saveFolder) {
    if (sw.services == "none") return std::make_shared<eng::NotSupportedServices>();
    eng::LocalServices::Options o;
    o.folder =
        sw.cloudDir.empty() ? (std::filesystem::path(saveFolder) / "cloud").string() : sw.cloudDir;
    if (sw.servicesDelayMs) o.delayMs = *sw.servicesDelayMs;
    // The overlay callback keeps this bare pointer, so the display has to outlive the client.
    eng::Display* d = &display;
    o.overlayParent = [d]() -> eng::DisplayObjectContainer* { return &d->stage(); };
    o.overlaySize = [] { return std::pair<double, double>(GV::scr_X, GV::scr_Y); };
    for (const auto& id : DeploySettings::current().achievementIds) o.achievements.push_back({id, ""});
    o.texts = [] { return ServicePanels::current(); };
    return std::make_shared<eng::LocalServices>(o);
}

std::shared_ptr<eng::AnalyticsTracker> analytics(const DevSwitches& sw) {
    if (sw.analyticsLog) return std::make_shared<eng::LoggingAnalytics>();
    return std::make_shared<eng::NotSupportedAnalytics>();
}

nlohmann::json report() {
    nlohmann::json r;
    // Null before the game's main object exists; the report then says false for both flags and
    // leaves out the ids.
    MyServices* s = GV::main ? GV::main->_services.get() : nullptr;
    r["available"] = s && s->_MyServicesAvaliable;
    r["signedIn"] = s && s->isSignedIn();
    if (s) {
        r["leaderboardId"] = s->_leaderboardId;
        r["achievementIds"] = s->achievementIds;
    }
    // The cast gives null for another screen or none, and restoreText is then JSON null.
    auto* restore = GV::SM ? dynamic_cast<ScrRestore*>(GV::SM->screen2.get()) : nullptr;
    r["restoreText"] = restore && restore->_descriptionTxt
                           ? nlohmann::json(restore->_descriptionTxt->text())
                           : nlohmann::json();
    r["progress"] = {
        {"levels", GV::levels}, {"scr_arr", GV::scr_arr}, {"scr", GV::scr}, {"achArr", GV::achArr}};
    return r;
}

}  // namespace DesktopServices
