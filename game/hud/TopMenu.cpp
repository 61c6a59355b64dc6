#include "hud/TopMenu.h"

TopMenu::TopMenu() {}
void TopMenu::init_level() {}
void TopMenu::touch_btns(eng::DisplayObject*) {}
void TopMenu::pause_game() {}
void TopMenu::addmoney(int) {}
void TopMenu::calcTime(int) {}
void TopMenu::check_prices() {}
void TopMenu::addToHerClass(const std::shared_ptr<HeroBase>&, int) {}
void TopMenu::removeFromHerClass(const HeroBase*, int) {}
void TopMenu::addToEnClass(const std::shared_ptr<EnBase>&, int) {}
void TopMenu::removeFromEnClass(const EnBase*, int) {}
eng::Button* TopMenu::buttonByName(const std::string&) { return nullptr; }
