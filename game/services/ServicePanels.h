#pragma once
#include "engine/services/LocalServices.h"

// The words of the desktop's own achievements and leaderboard panels, in the game's two
// languages: 2 Russian, anything else English.
namespace ServicePanels {
eng::LocalServices::PanelTexts texts(int language);
// The same in the language the settings hold now.
eng::LocalServices::PanelTexts current();
}  // namespace ServicePanels
