#include "screens/ScreenManager.h"

#include "screens/ScrBase.h"

void ScreenManager::transition_screen(const std::string&) {}
void ScreenManager::new_screen(const std::string&) {}
void ScreenManager::open_screen(const std::string&) {}
void ScreenManager::free_screen() {}
void ScreenManager::translate() {}
void ScreenManager::registerScreen(const std::string&, Factory) {}
std::string ScreenManager::screenName() const { return screenName_; }
std::string ScreenManager::overlayName() const { return overlayName_; }
std::shared_ptr<ScrBase> ScreenManager::make(const std::string&) { return nullptr; }
