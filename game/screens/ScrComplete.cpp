/*
 * Runs the won-mission overlay from recording the win to leaving for the next screen. draw()
 * builds the board and two score panels off their resting places; activation() records the win,
 * then slides them in; init_btn() attaches the tap and frame listeners once they have arrived.
 * From then on update() turns the remaining time GV::LM->_t into points on the display, and a tap
 * goes to a story screen or the map. The win is recorded first because the count-up uses up the
 * same _t the score is worked out from.
 */
#include "screens/ScrComplete.h"

#include "audio/MySound.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "hud/TopMenu.h"
#include "persistence/MySaveGame.h"
#include "screens/Progress.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"

namespace {
constexpr double kPanelW = 112, kPanelH = 86;

MyServices* services() {
    return GV::main ? GV::main->_services.get() : nullptr;
}
// Called whether or not the services exist, so an observer sees the calls even where none can be
// made.
void tell(const std::string& call, int n) {
    if (ScrComplete::onServiceCall) ScrComplete::onServiceCall(call, n);
}
// How far the score panels sit in from the screen's edges.
double panelInset() {
    // With cent_X at 480 the inset is 180, so the left panel's centre rests at x 180 and the right
    // one's 180 short of the right edge.
    return (GV::cent_X - 120) / 2.0;
}
}  // namespace

// Builds one panel around its own centre, adds it to the screen and hands its two fields back
// through the references; the caller sets x. In the 86 high panel the name takes -37 to -11 and
// the value -6 to 34.
std::shared_ptr<eng::Sprite> ScrComplete::scorePanel(std::shared_ptr<eng::TextField>& name,
                                                     std::shared_ptr<eng::TextField>& value) {
    auto s = std::make_shared<eng::Sprite>();
    s->touchable = false;
    ScreenArt::panel(*s, -kPanelW / 2, -kPanelH / 2, kPanelW, kPanelH);
    name = ScreenArt::label(-kPanelW / 2 + 4, -kPanelH / 2 + 6, kPanelW - 8, 26, 18,
                            ScreenArt::kYellow);
    name->setHAlign(eng::HAlign::Center);
    s->addChild(name);
    value = ScreenArt::label(-kPanelW / 2 + 4, -6, kPanelW - 8, 40, 30, ScreenArt::kWhite);
    value->setHAlign(eng::HAlign::Center);
    value->setText("0");
    s->addChild(value);
    s->y = GV::cent_Y - 140;
    addChild(s);
    return s;
}

void ScrComplete::draw() {
    // Invisible, but it takes every touch so nothing beneath can be tapped.
    _back = std::make_shared<eng::Quad>(GV::scr_X, GV::scr_Y, 0x000000);
    _back->alpha = 0.01;
    addChild(_back);
    _board = std::make_unique<ResultBoard>("COM_star0000", true);
    _sprite = _board->sprite;
    addChild(_sprite);
    _scrSprite = scorePanel(_scrName, _scrTxt);
    _scrSprite->x = -200;
    _bestSprite = scorePanel(_bestName, _bestTxt);
    _bestSprite->x = GV::scr_X + 200;
    nameButton("board", _sprite);
    // Just under the place where the board comes to rest.
    _saveNotice = std::make_unique<SaveNotice>(*this, GV::cent_X,
                                               GV::cent_Y - 200 + ResultBoard::kHeight + 8);
    // English goes in first because translate() leaves the texts alone when the language is 0.
    setTexts(1);
    translate();
}

void ScrComplete::setTexts(int lang) {
    const bool ru = lang == 2;
    _board->heading->setText(ru ? "МИССИЯ ВЫПОЛНЕНА" : "MISSION COMPLETE");
    _board->tapLine->setText(ru ? "нажми для \n продолжения" : "tap to continue");
    _scrName->setText(ru ? "счет" : "score");
    _bestName->setText(ru ? "лучший" : "best");
}

void ScrComplete::translate() {
    if (const int lang = Progress::language()) setTexts(lang);
    if (_saveNotice) _saveNotice->translate();
}

// Stores everything the win changes before any animation starts, so a tap during the count-up
// loses nothing.
void ScrComplete::recordWin() {
    const int m = GV::mission;
    Progress::setLevel(m, 2);
    // Opens the next mission only if it is locked: on a replay it may already be complete, and
    // writing 1 would undo that.
    if (Progress::level(m + 1) == 0) Progress::setLevel(m + 1, 1);

    MyServices* svc = services();
    const int complete = Progress::completeCount();
    // One achievement for every five complete missions: 12 complete gives numbers 1 and 2. Those
    // already reached are sent again at each win.
    for (int a = 1; a <= 4; ++a)
        if (complete >= 5 * a) {
            tell("unlockAchievement", a);
            if (svc) svc->unlockAchievement(a);
        }

    // The old best is shown for now; update() puts the new one in when the count-up ends.
    _bestTxt->setText(std::to_string(Progress::best(m)));
    const int left = GV::LM ? GV::LM->_t : 0;
    // Five points for each unit of time left, none below zero: 40 left gives 200.
    _score = 5 * (left > 0 ? left : 0);
    // The slot has to exist, since setBest() would drop the value and a record would be announced
    // that was not kept.
    if (_score > Progress::best(m) && m >= 0 && static_cast<std::size_t>(m) < GV::scr_arr.size()) {
        _newRecord = true;
        Progress::setBest(m, _score);
        tell("trySaveGame", 0);
        if (svc) svc->trySaveGame();
    }

    const int total = Progress::total();
    if (total >= 4000) {
        tell("unlockAchievement", 5);
        if (svc) svc->unlockAchievement(5);
    }
    // GV::scr holds the highest total reported so far, so a win that does not raise the total
    // submits nothing.
    if (total > GV::scr && !GV::isDEV) {
        GV::scr = total;
        tell("submitScore", total);
        if (svc) svc->submitScore(total);
    }
    _timer = 0;
    // Saved on every win, record or not, because the mission states have changed. The notice is
    // refreshed afterwards so that it reflects this save.
    if (GV::save) GV::save->local_save();
    _saveNotice->refresh();
}

void ScrComplete::activation() {
    recordWin();
    if (GV::game) GV::game->addChild(sharedAs<ScrBase>());
    // The tween's callback holds the screen weakly, so it does not keep a closed screen alive and
    // does nothing once it is gone.
    std::weak_ptr<ScrComplete> weak = sharedAs<ScrComplete>();
    _board->slideIn(nullptr);
    if (!GV::tweens) {
        init_btn();
        return;
    }
    const double inset = panelInset();
    // The delay equals the board's slide time: the panels set off as it arrives, and the listeners
    // go on about a second after activation.
    GV::tweens->tween(_scrSprite, 0.5).delay(0.5).animate(eng::Prop::X, inset);
    GV::tweens->tween(_bestSprite, 0.5)
        .delay(0.5)
        .animate(eng::Prop::X, GV::scr_X - inset)
        .onComplete([weak] {
            if (auto self = weak.lock()) self->init_btn();
        });
}

void ScrComplete::init_btn() {
    // Cleared first so that a second call cannot leave two sets of listeners, which would count at
    // double speed.
    handlers_.clear();
    handlers_.on(_sprite, eng::Event::TOUCH, [this](eng::Event& e) { onTouch(e); });
    handlers_.on(sharedAs<ScrComplete>(), eng::Event::ENTER_FRAME, [this](eng::Event&) { update(); });
    // With no time left there is nothing to count, and a step of update() would push _t below
    // zero.
    if (GV::LM && GV::LM->_t <= 0) _isScore = false;
}

void ScrComplete::update() {
    if (!_isScore || !GV::LM) return;
    // One step every third frame moves 5 points and one unit of time, matching the factor in
    // recordWin(): 40 left takes 120 frames and ends at 200.
    if (++_timer < 3) return;
    _timer = 0;
    if (GV::sound) GV::sound->playSFX("score");
    _curScore += 5;
    _scrTxt->setText(std::to_string(_curScore));
    GV::LM->_t -= 1;
    if (GV::TM) GV::TM->calcTime(GV::LM->_t);
    if (GV::LM->_t <= 0) {
        _isScore = false;
        if (_newRecord) _bestTxt->setText(std::to_string(Progress::best(GV::mission)));
    }
}

void ScrComplete::onTouch(eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    if (!te || !te->getTouch(_sprite.get(), eng::TouchPhase::Ended)) return;
    // Keeps the screen alive until this returns, whatever dropping the listeners and starting the
    // transition release.
    auto self = sharedAs<ScrComplete>();
    deactivation();
    if (!GV::SM) return;
    const int m = GV::mission;
    // The cloud copy was taken when the best score rose, before these flags: it is taken again
    // with them, so that a restore opens the City and shows each story only once.
    auto saveEverywhere = [] {
        if (GV::save) GV::save->local_save();
        tell("trySaveGame", 0);
        if (MyServices* svc = services()) svc->trySaveGame();
    };
    // Comes before the ending's check: if winning mission 9 also completes the campaign, the story
    // goes first and the ending waits for a later win, as slot 5 is still 0.
    if (m == 9 && Progress::setting(4) == 0) {
        Progress::setSetting(4, 1);
        GV::episode = 1;
        saveEverywhere();
        GV::SM->transition_screen(ScreenManager::canShow("Intro2") ? "Intro2" : "Map");
        return;
    }
    if (Progress::setting(5) == 0 && Progress::campaignComplete()) {
        Progress::setSetting(5, 1);
        saveEverywhere();
        GV::SM->transition_screen(ScreenManager::canShow("End") ? "End" : "Map");
        return;
    }
    GV::SM->transition_screen("Map");
}

void ScrComplete::deactivation() {
    handlers_.clear();
}

void ScrComplete::free() {
    handlers_.clear();
    // The tweens are removed before the sprites go. Each pointer is tested because draw() may not
    // have run.
    if (GV::tweens)
        for (auto* s : {&_sprite, &_scrSprite, &_bestSprite})
            if (*s) GV::tweens->removeTweens(s->get());
    removeChildren(true);
    ScrBase::free();
}
