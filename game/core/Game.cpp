/*
 * Runs the battlefield: init() builds the display tree once and hooks update() to the frame event,
 * and init_level() and free_level() then open and close each mission. GV::isPlay decides what a
 * frame does, either stepping the object lists and the level manager or only counting paused time.
 * The camera shake has a frame listener of its own, so it runs on whether or not a mission is
 * playing.
 */
#include "core/Game.h"

#include <cmath>

#include "audio/MySound.h"
#include "battlefield/BackManager.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/runtime/Runtime.h"
#include "hud/TopMenu.h"
#include "screens/ScreenManager.h"

namespace {
int nowMs() {
    return GV::runtime ? static_cast<int>(GV::runtime->getTimer()) : 0;
}
}  // namespace

Game::Game() {
    GV::game = this;
    _back = std::make_shared<eng::Sprite>();
    _stage = std::make_shared<eng::Sprite>();
    for (auto* l : {&lay_0, &lay_1, &lay_2, &lay_3, &lay_4, &lay_5, &lay_6, &lay_7})
        *l = std::make_shared<eng::Sprite>();
}

Game::~Game() {
    // Clears the global only while it still names this object, so a newer Game keeps its
    // registration.
    if (GV::game == this) GV::game = nullptr;
}

void Game::init() {
    // A second pass would add another frame listener, and every frame would then update the
    // mission twice.
    if (inited_) {
        eng::Log::write("Game::init called again; ignored");
        return;
    }
    inited_ = true;
    // Taken from the widened height, so the design area must be set first: a height of 500 gives
    // 326.
    GV::grY = GV::scr_Y - 174;
    effects.objects.clear();
    objs.objects.clear();
    enemies.objects.clear();
    heroes.objects.clear();
    // Shots and effects come and go by the dozen each frame, and nothing reads their lists while
    // they update.
    effects.leaveSlotsOnSelfRemoval(true);
    objs.leaveSlotsOnSelfRemoval(true);
    addChild(_back);
    addChild(_stage);
    for (auto* l : {&lay_0, &lay_1, &lay_2, &lay_3, &lay_4, &lay_5, &lay_6, &lay_7})
        _stage->addChild(*l);
    _stage->touchable = false;
    // The battlefield shows only while a mission runs.
    _stage->visible = false;
    _back->visible = false;
    BM = std::make_shared<BackManager>();
    GV::BM = BM.get();
    TM = std::make_shared<TopMenu>();
    GV::TM = TM.get();
    addChild(TM);
    TM->visible = false;
    if (GV::SM) GV::SM->transition_screen("Title");
    frameListener_ =
        addEventListener(eng::Event::ENTER_FRAME, [this](eng::Event& e) { update(e.passedTime); });
}

void Game::init_level() {
    GV::real_time = 0;
    GV::start_time = nowMs();
    GV::delta = 0;
    if (BM) BM->init_level();
    if (TM) {
        TM->visible = true;
        TM->init_level();
    }
    if (GV::LM) GV::LM->init_level();
    _stage->visible = true;
    _back->visible = true;
    // Set last, so update() steps the lists only after the background, menu and level manager are
    // prepared.
    GV::isPlay = true;
}

void Game::free_level() {
    effects.clear();
    objs.clear();
    enemies.clear();
    heroes.clear();
    _stage->x = 0;
    _back->x = 0;
    if (GV::LM) GV::LM->free_level();
    GV::isPlay = false;
    if (TM) TM->visible = false;
    _stage->visible = false;
    _back->visible = false;
    if (GV::sound) GV::sound->free_time();
}

void Game::update(double passed) {
    const int now = nowMs();
    if (GV::isPlay) {
        if (GV::animationClock) GV::animationClock->advanceTime(passed);
        // Everything in this step sees the mission time left by the previous frame; real_time
        // moves on only at the end.
        effects.wakeDue(GV::real_time);
        effects.update();
        objs.update();
        enemies.update();
        heroes.update();
        if (GV::LM) GV::LM->update();
        GV::real_time = now - (GV::start_time + GV::delta);
    } else {
        // Paused time is counted apart so the game clock continues where play stopped.
        GV::delta = now - (GV::start_time + GV::real_time);
    }
}

void Game::shake() {
    // A displaced stage means a shake is under way. The first step leaves y at 0, as sin(0) is 0,
    // so a call just after it passes here and restarts the swing; shaking_ then prevents a second
    // listener.
    if (_stage->y != 0) return;
    _angle = 0;
    amplitude = 5;
    if (!shaking_) {
        shaking_ = true;
        shakeListener_ =
            addEventListener(eng::Event::ENTER_FRAME, [this](eng::Event&) { shakeStep(); });
    }
}

void Game::shakeStep() {
    _stage->y = std::sin(_angle) * amplitude;
    _angle += 1;
    // Counted in frames, not seconds: from 5 the swing fades out in about 25 steps.
    amplitude -= 0.2;
    if (amplitude <= 0) {
        // Exactly zero again, or the test in shake() would refuse every later shake.
        _stage->y = 0;
        removeEventListener(eng::Event::ENTER_FRAME, shakeListener_);
        shaking_ = false;
    }
}

eng::Sprite& Game::layer(int n) {
    switch (n) {
        case 0:
            return *lay_0;
        case 1:
            return *lay_1;
        case 2:
            return *lay_2;
        case 3:
            return *lay_3;
        case 4:
            return *lay_4;
        case 5:
            return *lay_5;
        case 6:
            return *lay_6;
        case 7:
            return *lay_7;
        default:
            // The key holds the number, so each wrong layer is logged under its own key, and the
            // caller still gets a usable sprite.
            eng::Log::once("layer" + std::to_string(n),
                           "Game::layer: no layer " + std::to_string(n) + "; using lay_4");
            return *lay_4;
    }
}
