/*
 * Shows money, clock and buttons for a mission, and turns button presses into purchases, support
 * actions and the pause. The constructor builds the display objects once; init_level() then resets
 * counts and visibility for a mission and must run after GV::mission is set. All buttons report to
 * touch_btns(), which tells them apart by address. A purchase goes through addmoney(), whose call
 * to check_prices() sets each unit button's alpha, and that alpha is what the next purchase test
 * reads. The class lists live in GV, while the hero counts and their labels are kept here.
 */
#include "hud/TopMenu.h"

#include <algorithm>

#include "audio/MySound.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "enemies/EnBase.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "heroes/HeroBase.h"
#include "screens/ScreenManager.h"
#include "support/Artillery.h"
#include "support/Fog.h"
#include "support/Rush.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kYellow = 0xf2c230;

// Unit buttons and support buttons shown in each mission; from mission 9 on, all of them.
constexpr int kUnitsShown[9] = {1, 2, 3, 3, 4, 4, 4, 5, 6};
constexpr int kSupportShown[9] = {0, 0, 0, 1, 1, 2, 3, 3, 3};
const char* const kBuySound[7] = {"InitH_1", "InitH_1", "InitH_1", "car",
                                  "InitH_1", "helic",   "engine"};

eng::TexturePtr texture(const std::string& name) {
    return GV::assets ? GV::assets->getTexture(name) : nullptr;
}

std::shared_ptr<eng::Button> makeButton(const std::string& tex) {
    auto b = std::make_shared<eng::Button>(texture(tex));
    b->useHandCursor = true;
    return b;
}

std::shared_ptr<eng::TextField> makeLabel(double w, double h, double size, std::uint32_t color) {
    auto t = std::make_shared<eng::TextField>(w, h, "", "FONT", size, color);
    t->touchable = false;
    return t;
}

// The fallback covers a button without a usable texture, whose width of 0 would throw off the
// centring of its labels and the right margin of the pause button.
double texWidth(const std::shared_ptr<eng::Button>& b, double fallback) {
    double w = b ? b->width() : 0;
    return w > 0 ? w : fallback;
}

void playSound(const std::string& name) {
    if (GV::sound) GV::sound->playSFX(name);
}

}  // namespace

TopMenu::TopMenu() {
    _moneyBox = std::make_shared<eng::Quad>(120, 40, 0x000000);
    _moneyBox->touchable = false;
    addChild(_moneyBox);
    _money = makeLabel(120, 40, 25, kWhite);
    addChild(_money);
    _timer = makeLabel(120, 40, 25, kWhite);
    addChild(_timer);
    _l = std::make_shared<eng::Quad>(220, 3, kYellow);
    _l->touchable = false;
    addChild(_l);
    _arrow = std::make_shared<eng::Image>(texture("triangle0000"));
    _arrow->touchable = false;
    addChild(_arrow);

    auto listen = [this](const std::shared_ptr<eng::Button>& b) {
        // The listener holds a raw pointer: a shared one stored inside the button itself would
        // make the button own itself and never be released.
        eng::Button* raw = b.get();
        b->addEventListener(eng::Event::TRIGGERED, [this, raw](eng::Event&) { touch_btns(raw); });
    };
    for (int i = 0; i < 8; ++i) {
        _btn[i] = makeButton("I_emptyItems000" + std::to_string(i));
        addChild(_btn[i]);
        listen(_btn[i]);
        _num[i] = makeLabel(70, 20, 12, kYellow);
        _num[i]->visible = false;
        addChild(_num[i]);
        _pr[i] = makeLabel(70, 20, 12, kWhite);
        _pr[i]->setText(std::to_string(_prices[i]));
        addChild(_pr[i]);
    }
    for (int i = 0; i < 3; ++i) {
        _sup_btn[i] = makeButton("SupportPic000" + std::to_string(i));
        addChild(_sup_btn[i]);
        listen(_sup_btn[i]);
    }
    _btnPause = makeButton("btn_pause0000");
    addChild(_btnPause);
    listen(_btnPause);
    layout();
}

void TopMenu::layout() {
    _moneyBox->x = 10;
    _moneyBox->y = 8;
    _money->x = 10;
    _money->y = 8;
    _timer->x = 135;
    _timer->y = 8;
    _l->x = GV::scr_X / 2 - 110;
    _l->y = 10;
    if (auto t = _arrow->texture()) _arrow->pivotX = t->width / 2;
    _arrow->pivotY = 0;
    _arrow->y = _l->y + 4;
    for (int i = 0; i < 8; ++i) {
        double bw = texWidth(_btn[i], 66);
        double bh = _btn[i]->height() > 0 ? _btn[i]->height() : 66;
        // A row with an 80 px step: button 0 at cent_X - 280, button 2 at cent_X - 120.
        _btn[i]->x = GV::cent_X - 280 + 80 * i;
        _btn[i]->y = GV::grY + 70;
        // Half the button less half the 70 px label: with a 66 px button the label starts 2 px
        // left of it and is centred.
        _num[i]->x = _btn[i]->x + bw / 2 - 35;
        _num[i]->y = _btn[i]->y - 20;
        _pr[i]->x = _btn[i]->x + bw / 2 - 35;
        _pr[i]->y = _btn[i]->y + bh;
    }
    for (int i = 0; i < 3; ++i) {
        _sup_btn[i]->x = 20;
        _sup_btn[i]->y = 60 + 60 * i;
    }
    _btnPause->x = GV::scr_X - 20 - texWidth(_btnPause, 56);
    _btnPause->y = 8;
}

void TopMenu::init_level() {
    layout();
    _numArr.fill(0);
    for (auto& n : _num) n->visible = false;
    check_prices();
    _arrow->x = _l->x;
    GV::_isFog = false;
    GV::_isRush = 1;
    const int m = std::max(0, GV::mission);
    // Index 5 gives 4 units and 2 supports; index 9 gives 7 and 3. A negative mission is read as 0
    // so that it can't index before the tables. With 7 as the maximum, the eighth button and its
    // price stay hidden.
    const int units = m < 9 ? kUnitsShown[m] : 7;
    const int supports = m < 9 ? kSupportShown[m] : 3;
    for (int i = 0; i < 8; ++i) {
        _btn[i]->visible = i < units;
        _pr[i]->visible = i < units;
    }
    for (int i = 0; i < 3; ++i) {
        _sup_btn[i]->visible = i < supports;
        _sup_btn[i]->x = 20;
    }
}

void TopMenu::touch_btns(eng::DisplayObject* target) {
    if (!target) return;
    Game* g = GV::game;
    for (int i = 0; i < 7; ++i) {
        if (target != _btn[i].get()) continue;
        // Alpha doubles as the affordability flag. The exact comparison works because
        // check_prices() assigns 1.0 or 0.1 and computes nothing.
        if (_btn[i]->alpha != 1) return;  // not affordable: refused silently
        addmoney(-_prices[i]);
        createHero(i);
        check_prices();
        playSound(kBuySound[i]);
        return;
    }
    if (target == _sup_btn[0].get()) {
        playSound("smoke");
        // Hiding the button makes the support usable once; init_level() brings it back.
        _sup_btn[0]->visible = false;
        GV::_isFog = true;
        if (g) {
            // By index: dropping a target frees nothing, but the list stays the one we walk.
            for (std::size_t i = 0; i < g->enemies.objects.size(); ++i)
                if (auto* u = g->enemies.objects[i]->toUnit()) u->stop_attack();
        }
        std::make_shared<Fog>()->init();
    } else if (target == _sup_btn[1].get()) {
        _sup_btn[1]->visible = false;
        if (g) {
            for (std::size_t i = 0; i < g->heroes.objects.size(); ++i)
                if (auto* h = g->heroes.objects[i]->toHero()) h->rush();
        }
        GV::_isRush = 2;
        std::make_shared<Rush>()->init();
    } else if (target == _sup_btn[2].get()) {
        _sup_btn[2]->visible = false;
        std::make_shared<Artillery>()->init();
        playSound("air");
    } else if (target == _btnPause.get()) {
        playSound("click");
        pause_game();
    }
}

void TopMenu::pause_game() {
    // A press while play is already stopped ends here, so the pause screen isn't opened twice.
    if (!GV::isPlay || !GV::LM || !GV::LM->_isMission) return;
    GV::isPlay = false;
    if (GV::tweens) GV::tweens->pauseAll();
    if (GV::SM) GV::SM->open_screen("Pause");
}

// Negative n spends. There is no lower limit here, so a caller must check the balance first, as
// touch_btns() does through alpha.
void TopMenu::addmoney(int n) {
    GV::mon += n;
    _money->setText(std::to_string(GV::mon));
    check_prices();
}

// 125 gives 02:05 and -5 gives -00:05: the sign is taken off first, so the division and the
// padding see a positive number.
void TopMenu::calcTime(int t) {
    auto two = [](int v) {
        std::string s = std::to_string(v);
        if (v < 10) s.insert(s.begin(), '0');
        return s;
    };
    // A level without a clock counts below zero; show it as a negative time, not as garbage.
    std::string sign = t < 0 ? "-" : "";
    int a = t < 0 ? -t : t;
    int minutes = a / 60;
    int seconds = a - 60 * minutes;
    _timer->setText(sign + two(minutes) + ":" + two(seconds));
}

// A balance equal to the price is enough: with 150, prices up to 150 get alpha 1 and 200 gets 0.1.
void TopMenu::check_prices() {
    for (int i = 0; i < 8; ++i) _btn[i]->alpha = _prices[i] <= GV::mon ? 1.0 : 0.1;
}

void TopMenu::addToHerClass(const std::shared_ptr<HeroBase>& unit, int n) {
    if (n < 0 || n > 7) {
        eng::Log::write("TopMenu: hero class " + std::to_string(n) + " does not exist");
        return;
    }
    // The list shares ownership, so the unit stays alive at least until removeFromHerClass()
    // erases it.
    GV::her_arr[n].push_back(unit);
    _numArr[n] += 1;
    _num[n]->setText(std::to_string(_numArr[n]));
    _num[n]->visible = true;
}

void TopMenu::removeFromHerClass(const HeroBase* unit, int n) {
    if (n < 0 || n > 7) return;
    auto& list = GV::her_arr[n];
    auto it = std::find_if(list.begin(), list.end(),
                           [unit](const std::shared_ptr<HeroBase>& h) { return h.get() == unit; });
    // Returns before the count changes: a second removal of the same unit would otherwise lower it
    // twice.
    if (it == list.end()) {
        eng::Log::write("TopMenu: a hero left class " + std::to_string(n) + " without being in it");
        return;
    }
    list.erase(it);
    _numArr[n] -= 1;
    _num[n]->setText(std::to_string(_numArr[n]));
    _num[n]->visible = _numArr[n] > 0;
}

void TopMenu::addToEnClass(const std::shared_ptr<EnBase>& unit, int n) {
    if (n < 0 || n > 7) {
        eng::Log::write("TopMenu: enemy class " + std::to_string(n) + " does not exist");
        return;
    }
    GV::en_arr[n].push_back(unit);
}

// Unlike heroes, enemies have no count or label here, and one that isn't listed is passed over
// without a log entry.
void TopMenu::removeFromEnClass(const EnBase* unit, int n) {
    if (n < 0 || n > 7) return;
    auto& list = GV::en_arr[n];
    auto it = std::find_if(list.begin(), list.end(),
                           [unit](const std::shared_ptr<EnBase>& e) { return e.get() == unit; });
    if (it != list.end()) list.erase(it);
}

// The name must be the prefix plus exactly one character: unit3 gives 3, while unit7 and unit12
// fail and fall through to nullptr. The returned pointer stays owned by the menu, and the button
// may be hidden or unaffordable.
eng::Button* TopMenu::buttonByName(const std::string& name) {
    auto index = [&](const std::string& prefix, int count) -> int {
        if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
            return -1;
        int i = name.back() - '0';
        return (i >= 0 && i < count) ? i : -1;
    };
    if (int i = index("unit", 7); i >= 0) return _btn[i].get();
    if (int i = index("support", 3); i >= 0) return _sup_btn[i].get();
    if (name == "pause") return _btnPause.get();
    return nullptr;
}
