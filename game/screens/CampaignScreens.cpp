/*
 * Hands ScreenManager one factory for each screen name, and a screen object is made when its
 * factory is called, not here. The names are the strings callers navigate by: ScrFail, for
 * instance, leaves with transition_screen("Map").
 */
#include "screens/CampaignScreens.h"

#include "screens/ScrComplete.h"
#include "screens/ScrFail.h"
#include "screens/ScrMap.h"
#include "screens/ScrPause.h"
#include "screens/ScrTitle.h"
#include "screens/ScreenManager.h"

void CampaignScreens::registerAll() {
    ScreenManager::registerDefault("Title", [] { return std::make_shared<ScrTitle>(); });
    ScreenManager::registerDefault("Map", [] { return std::make_shared<ScrMap>(); });
    ScreenManager::registerDefault("Complete", [] { return std::make_shared<ScrComplete>(); });
    ScreenManager::registerDefault("Fail", [] { return std::make_shared<ScrFail>(); });
    ScreenManager::registerDefault("Pause", [] { return std::make_shared<ScrPause>(); });
}
