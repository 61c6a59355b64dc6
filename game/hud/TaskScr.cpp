/*
 * Builds a card with the mission's number and task, then moves it off the top of the screen once a
 * hero is on the field. init() creates the display tree first, because setTexts() writes into its
 * text fields. From then on the sprite's frame event calls watch(), which starts the exit tween on
 * the first hero, and the tween's end calls free(). Both callbacks hold weak pointers, so neither
 * keeps the card alive.
 */
#include "hud/TaskScr.h"

#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"

std::shared_ptr<TaskScr> TaskScr::make(int a, int b) {
    auto t = std::make_shared<TaskScr>();
    t->init(a, b);
    return t;
}

void TaskScr::init(int, int) {
    // A negative episode means it is derived from the mission index: 12 / 10 gives 1.
    const int episode = GV::episode >= 0 ? GV::episode : GV::mission / 10;
    _sprite = std::make_shared<eng::Sprite>();
    _sprite->x = GV::cent_X + 20;
    _sprite->y = GV::cent_Y - 165;
    _sprite->touchable = false;
    _back1 = std::make_shared<eng::Quad>(330, 80, 0x6f7d4a);
    _back1->x = -165;
    _back1->y = -40;
    _sprite->addChild(_back1);
    _back2 = std::make_shared<eng::Quad>(318, 68, 0x2e3524);
    _back2->x = -159;
    _back2->y = -34;
    _sprite->addChild(_back2);

    auto tex = GV::assets ? GV::assets->getTexture("M_pics000" + std::to_string(episode)) : nullptr;
    _pic = std::make_shared<eng::Image>(tex);
    _pic->pivotX = 0;
    // The pivot is in texture pixels, before scaling: a picture 160 high has it at 80 and is then
    // scaled by 0.5 to 80.
    _pic->pivotY = tex ? tex->height / 2 : 0;
    // Kept about the card's height, whatever size the picture was drawn at.
    if (tex && tex->height > 80) _pic->scaleX = _pic->scaleY = 80.0 / tex->height;
    _pic->x = -165 - 40;  // sticks out 40 px at the left
    _pic->y = 0;
    _sprite->addChild(_pic);

    _nameTxt = std::make_shared<eng::TextField>(200, 24, "", "FONT", 16, 0xf2c230);
    _nameTxt->setHAlign(eng::HAlign::Right);
    _nameTxt->x = 150 - 200;
    _nameTxt->y = -34;
    _sprite->addChild(_nameTxt);
    // Between the picture and the inner box's right edge, under the name.
    _taskTxt = std::make_shared<eng::TextField>(kTaskW, kTaskH, "", "FONT", kTaskSize, 0xffffff);
    _taskTxt->setVAlign(eng::VAlign::Top);
    _taskTxt->x = 155 - kTaskW;
    _taskTxt->y = -8;
    _sprite->addChild(_taskTxt);

    if (GV::game) {
        GV::game->objs.add(shared_from_this());
        if (GV::game->lay_7) GV::game->lay_7->addChild(_sprite);
    }
    setTexts(1);  // a language slot of another value keeps these
    translate();

    std::weak_ptr<TaskScr> weak = shared_from_this();
    frameListener_ = _sprite->addEventListener(eng::Event::ENTER_FRAME, [weak](eng::Event&) {
        if (auto self = weak.lock()) self->watch();
    });
}

void TaskScr::watch() {
    if (_isFree || _isOut || !GV::game || GV::game->heroes.length() < 1) return;
    // The listener goes before the tween starts, so later frames can't start a second exit.
    _sprite->removeEventListener(eng::Event::ENTER_FRAME, frameListener_);
    _isOut = true;
    if (!GV::tweens) {
        free();
        return;
    }
    std::weak_ptr<TaskScr> weak = shared_from_this();
    GV::tweens->tween(_sprite, 0.5).animate(eng::Prop::Y, -GV::cent_Y).onComplete([weak] {
        if (auto self = weak.lock()) self->free();
    });
}

void TaskScr::translate() {
    const int lang = GV::settings.size() > 2 ? GV::settings[2] : 1;
    if (lang == 1 || lang == 2) setTexts(lang);
}

void TaskScr::setTexts(int lang) {
    const int episode = GV::episode >= 0 ? GV::episode : GV::mission / 10;
    // The index counts from 0, the title from 1.
    const std::string n = std::to_string(GV::mission + 1);
    if (lang == 2) {
        _nameTxt->setText("Миссия " + n);
        _taskTxt->setText(episode == 0 ? "Остановить запуск ракеты!" : "Спасти президента!");
    } else {
        _nameTxt->setText("Mission " + n);
        _taskTxt->setText(episode == 0 ? "Stop the missile launch!" : "Save the president!");
    }
    fitTask();
}

// Starts from the largest size at every call, so a shorter text after a language change grows
// back. Sizes 20, 19 and so on down to 14 are tried; a text still longer than a line at 14 keeps
// that size.
void TaskScr::fitTask() {
    // One line in the inner box: a task too long for it is set smaller, never wrapped below it.
    for (double size = kTaskSize; size >= kTaskMinSize; size -= 1) {
        _taskTxt->setFontSize(size);
        if (_taskTxt->numLines() <= 1) return;
    }
}

void TaskScr::free() {
    if (_isFree) return;
    _isFree = true;
    auto keep = shared_from_this();
    if (_sprite) {
        // Still registered when the card is freed before any hero came; after an exit, watch() has
        // already dropped it.
        _sprite->removeEventListener(eng::Event::ENTER_FRAME, frameListener_);
        if (GV::tweens) GV::tweens->removeTweens(_sprite.get());
        _sprite->removeFromParent(true);
    }
    if (GV::game) GV::game->objs.remove(this);
}
