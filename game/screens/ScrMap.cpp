/*
 * Drives the campaign map, which slides between a view of the episode boxes and the mission panel
 * of the chosen one. _state guards the taps: a box answers in "episodes", the back button does
 * nothing in "move", and the end of the panel's slide sets the state that follows. GV::episode
 * carries the choice beyond this screen, so a map drawn while it is 0 or more opens straight on
 * the missions. The handlers live from activation to deactivation, and free also removes the
 * running slides.
 */
#include "screens/ScrMap.h"

#include "core/GV.h"
#include "core/Main.h"
#include "engine/events/Event.h"
#include "screens/Progress.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"

namespace {
// Null until GV::main exists, and null as well while it has no services, so callers test the
// result.
MyServices* services() {
    return GV::main ? GV::main->_services.get() : nullptr;
}
}  // namespace

// Any index other than 0 or 1 yields the third box.
std::shared_ptr<SelectEpisode> ScrMap::box(int index) const {
    return index == 0 ? _btnEp_1 : index == 1 ? _btnEp_2 : _btnEp_3;
}

void ScrMap::draw() {
    ScreenArt::backdrop(*this, "TexturGrey0000");
    const double cx = GV::cent_X, cy = GV::cent_Y;

    _btnBack = ScreenArt::button("btn_back0000", 40, 40);
    _btnAch = ScreenArt::button("btn_ach0000", 104, 40);
    _btnLeader = ScreenArt::button("btn_leader0000", 168, 40);
    _btnSetteng = ScreenArt::button("btn_set0000", GV::scr_X - 40, 40);
    _btnInfo = ScreenArt::button("btn_inf0000", GV::scr_X - 104, 40);
    _btnRedactor = ScreenArt::button("btn_redactorOff0000", GV::scr_X - 168, 40);
    // Drawing the map switches the editor flag off, which matches the Off picture the button has
    // just been given.
    GV::isRedactor = false;
    // The editor is reached only from a development build.
    _btnRedactor->visible = GV::isDEV;

    _scoreTxt = ScreenArt::label(cx - 180, 10, 360, 30, 22, ScreenArt::kYellow);
    _scoreTxt->setHAlign(eng::HAlign::Center);
    _name = ScreenArt::label(cx - 200, cy - 182, 400, 46, 30, ScreenArt::kWhite);
    _name->setHAlign(eng::HAlign::Center);
    addChild(_name);

    const double top = cy - 135;
    _btnEp_1 = std::make_shared<SelectEpisode>(cx - 100, top, 0);
    _btnEp_2 = std::make_shared<SelectEpisode>(cx + 100, top, 1);
    _btnEp_3 = std::make_shared<SelectEpisode>(cx + 200, top, 2);
    _btnEp_3->visible = false;
    // The panel starts 10 units beyond the right edge, out of view until an episode is chosen.
    _screen_missions = std::make_shared<SelectMission>(GV::scr_X + 10, top);
    // The order of adding is the drawing order: the panel lies beneath the episode boxes, and the
    // round of buttons and the score above them.
    addChild(_screen_missions);
    addChild(_btnEp_3);
    addChild(_btnEp_1);
    addChild(_btnEp_2);
    for (auto* b : {&_btnBack, &_btnAch, &_btnLeader, &_btnSetteng, &_btnInfo, &_btnRedactor})
        addChild(*b);
    addChild(_scoreTxt);

    if (GV::episode >= 0) {
        _state = "missions";
        // These are the positions at which tween_episodes ends, set at once without the slide.
        // Both places have to agree, or the map would look different after a return than after a
        // tap.
        _screen_missions->x = cx - 150;
        for (auto& b : {_btnEp_1, _btnEp_2, _btnEp_3}) b->x = cx - 250;
        // All three boxes now share one x, so the chosen one has to be raised to the front to be
        // the one seen.
        if (auto chosen = box(GV::episode)) setChildIndex(chosen.get(), numChildren() - 1);
        _screen_missions->select(GV::episode);
    }
    // Must come before setTexts, which prints GV::scr in the score line.
    GV::scr = Progress::total();

    nameButton("back", _btnBack);
    nameButton("achievements", _btnAch);
    nameButton("leaderboard", _btnLeader);
    nameButton("settings", _btnSetteng);
    nameButton("info", _btnInfo);
    nameButton("editor", _btnRedactor);
    nameButton("episode0", _btnEp_1);
    nameButton("episode1", _btnEp_2);
    nameButton("episode2", _btnEp_3);
    // Needs the panel to hold at least ten mission buttons by now.
    for (int i = 0; i < 10; ++i)
        nameButton("mission" + std::to_string(i), _screen_missions->_btn[static_cast<std::size_t>(i)]);
    // Puts in the English texts first, since translate leaves them alone when the language is 0.
    setTexts(1);
    translate();
}

void ScrMap::activation() {
    ScrBase::activation();
    // Takes back what deactivation did to the panel, so the map can be activated again.
    _screen_missions->touchable = true;
    for (auto* b : {&_btnBack, &_btnAch, &_btnLeader, &_btnSetteng, &_btnInfo, &_btnRedactor}) {
        eng::DisplayObject* raw = b->get();
        handlers_.on(*b, eng::Event::TRIGGERED, [this, raw](eng::Event&) { touch_btns(raw); });
    }
    for (int i = 0; i < 3; ++i)
        handlers_.on(box(i), eng::Event::TOUCH, [this, i](eng::Event& e) { onTouchEp(i, e); });
}

void ScrMap::deactivation() {
    handlers_.clear();
    // The mission buttons listen for themselves; a map that has let go answers no more taps.
    if (_screen_missions) _screen_missions->touchable = false;
}

void ScrMap::free() {
    handlers_.clear();
    // The slide callbacks capture a bare this, so the tweens must be gone before the map is; one
    // that finished later would write _state into a freed object.
    if (GV::tweens)
        for (auto& o : {std::static_pointer_cast<eng::DisplayObject>(_btnEp_1),
                        std::static_pointer_cast<eng::DisplayObject>(_btnEp_2),
                        std::static_pointer_cast<eng::DisplayObject>(_btnEp_3),
                        std::static_pointer_cast<eng::DisplayObject>(_screen_missions)})
            if (o) GV::tweens->removeTweens(o.get());
    for (auto& b : {_btnEp_1, _btnEp_2, _btnEp_3})
        if (b) b->free();
    if (_screen_missions) _screen_missions->free();
    removeChildren(true);
    ScrBase::free();
}

void ScrMap::setTexts(int lang) {
    const bool ru = lang == 2;
    _name->setText(ru ? "Выбор миссии" : "Select Mission");
    _scoreTxt->setText((ru ? "Общий счет: " : "Total score: ") + std::to_string(GV::scr));
}

void ScrMap::translate() {
    if (const int lang = Progress::language()) setTexts(lang);
    for (auto& b : {_btnEp_1, _btnEp_2, _btnEp_3})
        if (b) b->translate();
}

// Accepts a touch that ends on the box, and then only in the "episodes" state. The click sounds
// after all the checks, so a refused tap stays silent.
void ScrMap::onTouchEp(int index, eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    auto b = box(index);
    if (!te || !b || !te->getTouch(b.get(), eng::TouchPhase::Ended)) return;
    if (_state != "episodes") return;
    if (index == 1 && Progress::setting(4) != 1) return;  // the City is still locked
    if (index == 2) return;                                // no missions exist there
    ScreenArt::click();
    GV::episode = index;
    setChildIndex(b.get(), numChildren() - 1);
    tween_episodes();
    _screen_missions->select(index);
    // Blocks the boxes and the back button until the panel has arrived and state_missions runs.
    _state = "move";
}

// Gathers the boxes at the centre in 0.2 seconds, then moves them left in 0.4 while the panel
// comes in from the right. Both parts of the second move end at 0.2 + 0.4 = 0.6 seconds, and the
// panel's end unlocks the screen.
void ScrMap::tween_episodes() {
    if (!GV::tweens) return;
    const double cx = GV::cent_X;
    // The second move of each box starts when the first has ended (its start is read then).
    for (auto& b : {_btnEp_1, _btnEp_2, _btnEp_3}) {
        GV::tweens->tween(b, 0.2).animate(eng::Prop::X, cx);
        GV::tweens->tween(b, 0.4).delay(0.2).animate(eng::Prop::X, cx - 250);
    }
    GV::tweens->tween(_screen_missions, 0.4)
        .delay(0.2)
        .animate(eng::Prop::X, cx - 150)
        .onComplete([this] { state_missions(); });
}

// Back has three outcomes: ignored during a slide, a slide back to the episodes from the missions,
// and otherwise a return to the title.
void ScrMap::touch_btns(eng::DisplayObject* target) {
    if (target == _btnBack.get()) {
        if (_state == "move") return;
        ScreenArt::click();
        if (_state == "missions" && GV::tweens) {
            _state = "move";
            const double cx = GV::cent_X;
            GV::tweens->tween(_btnEp_1, 0.4).animate(eng::Prop::X, cx - 100);
            GV::tweens->tween(_btnEp_2, 0.4).animate(eng::Prop::X, cx + 100);
            GV::tweens->tween(_btnEp_3, 0.4).animate(eng::Prop::X, cx + 200);
            GV::tweens->tween(_screen_missions, 0.3)
                .animate(eng::Prop::X, GV::scr_X + 10)
                .onComplete([this] { state_episodes(); });
            return;
        }
        // Forgets the chosen episode, so the next map drawn starts with the episode boxes.
        GV::episode = -1;
        deactivation();
        if (GV::SM) GV::SM->transition_screen("Title");
    } else if (target == _btnAch.get()) {
        ScreenArt::click();
        if (auto* s = services()) s->displayAchievementsUI();
    } else if (target == _btnLeader.get()) {
        ScreenArt::click();
        if (auto* s = services()) s->displayLeaderboard();
    } else if (target == _btnSetteng.get()) {
        ScreenArt::click();
        // The map keeps its handlers here, unlike on the way to Title or Info, where it
        // deactivates before the transition.
        if (GV::SM) GV::SM->open_screen("Settings");
    } else if (target == _btnInfo.get()) {
        ScreenArt::click();
        // Asked before deactivation, so that a refusal leaves the map with its buttons still
        // working.
        if (!ScreenManager::canShow("Info")) {
            ScreenManager::refuse("Info");
            return;
        }
        deactivation();
        if (GV::SM) GV::SM->transition_screen("Info");
    } else if (target == _btnRedactor.get()) {
        // The flag and the picture change together; the picture is chosen from the new value.
        GV::isRedactor = !GV::isRedactor;
        _btnRedactor->setUpState(
            ScreenArt::tex(GV::isRedactor ? "btn_redactorOn0000" : "btn_redactorOff0000"));
    }
}
