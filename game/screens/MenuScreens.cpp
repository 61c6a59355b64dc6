/*
 * Registers a factory under each menu screen name through one small template, so no screen is
 * built until its factory runs. ScrComplete navigates by two of these names, "Intro2" and "End".
 */
#include "screens/MenuScreens.h"

#include "screens/ScrEnd.h"
#include "screens/ScrInfo.h"
#include "screens/ScrIntro.h"
#include "screens/ScrIntro2.h"
#include "screens/ScrMore.h"
#include "screens/ScrSettings.h"
#include "screens/ScreenManager.h"

namespace {
template <class T>
void offer(const char* name) {
    ScreenManager::registerDefault(name, [] { return std::make_shared<T>(); });
}
}  // namespace

void registerMenuScreens() {
    offer<ScrIntro>("Intro");
    offer<ScrIntro2>("Intro2");
    offer<ScrEnd>("End");
    offer<ScrInfo>("Info");
    offer<ScrSettings>("Settings");
    offer<ScrMore>("More");
}
