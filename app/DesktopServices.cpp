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

namespace DesktopServices {

std::shared_ptr<eng::GameServicesClient> client(const DevSwitches& sw, eng::Display& display,
                                                const std::string& saveFolder) {
    if (sw.services == "none") return std::make_shared<eng::NotSupportedServices>();
    eng::LocalServices::Options o;
    o.folder =
        sw.cloudDir.empty() ? (std::filesystem::path(saveFolder) / "cloud").string() : sw.cloudDir;
    if (sw.servicesDelayMs) o.delayMs = *sw.servicesDelayMs;
    eng::Display* d = &display;
    o.overlayParent = [d]() -> eng::DisplayObjectContainer* { return &d->stage(); };
    o.overlaySize = [] { return std::pair<double, double>(GV::scr_X, GV::scr_Y); };
    static const char* const kTitles[5] = {"5 missions complete", "10 missions complete",
                                           "15 missions complete", "All 20 missions complete",
                                           "Total score of 4000"};
    const auto& ids = DeploySettings::current().achievementIds;
    for (std::size_t i = 0; i < ids.size(); ++i) o.achievements.push_back({ids[i], kTitles[i]});
    return std::make_shared<eng::LocalServices>(o);
}

std::shared_ptr<eng::AnalyticsTracker> analytics(const DevSwitches& sw) {
    if (sw.analyticsLog) return std::make_shared<eng::LoggingAnalytics>();
    return std::make_shared<eng::NotSupportedAnalytics>();
}

nlohmann::json report() {
    nlohmann::json r;
    MyServices* s = GV::main ? GV::main->_services.get() : nullptr;
    r["available"] = s && s->_MyServicesAvaliable;
    r["signedIn"] = s && s->isSignedIn();
    if (s) {
        r["leaderboardId"] = s->_leaderboardId;
        r["achievementIds"] = s->achievementIds;
    }
    auto* restore = GV::SM ? dynamic_cast<ScrRestore*>(GV::SM->screen2.get()) : nullptr;
    r["restoreText"] = restore && restore->_descriptionTxt
                           ? nlohmann::json(restore->_descriptionTxt->text())
                           : nlohmann::json();
    r["progress"] = {
        {"levels", GV::levels}, {"scr_arr", GV::scr_arr}, {"scr", GV::scr}, {"achArr", GV::achArr}};
    return r;
}

void recordWinWithoutCompleteScreen() {
    static bool recorded = false;
    const bool won = GV::SM && GV::SM->overlayName() == "Complete";
    if (!won) {
        recorded = false;
        return;
    }
    if (recorded || GV::SM->screen2 || !GV::LM) return;
    recorded = true;
    const int m = GV::mission;
    if (m < 0 || static_cast<std::size_t>(m) >= GV::levels.size() ||
        static_cast<std::size_t>(m) >= GV::scr_arr.size())
        return;
    eng::Log::write("desktop: no won-mission screen is built; the win is recorded in its place");
    GV::levels[m] = 2;
    if (m + 1 < 20 && GV::levels[m + 1] == 0) GV::levels[m + 1] = 1;
    const int score = GV::LM->_t * 5;
    const bool rose = score > GV::scr_arr[m];
    if (rose) GV::scr_arr[m] = score;
    GV::scr = 0;
    for (int v : GV::scr_arr) GV::scr += v;
    int complete = 0;
    for (int v : GV::levels) complete += v == 2;
    MyServices* s = GV::main ? GV::main->_services.get() : nullptr;
    if (s) {
        for (int n = 1; n <= 4; ++n)
            if (complete >= 5 * n) s->unlockAchievement(n);
        if (GV::scr >= 4000) s->unlockAchievement(5);
        s->submitScore(GV::scr);
        if (rose) s->trySaveGame();
    }
    if (GV::save) GV::save->local_save();
}

}  // namespace DesktopServices
