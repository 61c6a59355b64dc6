/*
 * Builds a strip that warns while progress is not being kept, and shows or hides it by asking the
 * save store. The constructor adds it hidden, refresh() sets it at once, and a frame listener
 * keeps it current afterwards.
 */
#include "screens/SaveNotice.h"

#include "core/GV.h"
#include "engine/events/Event.h"
#include "persistence/MySaveGame.h"
#include "screens/Progress.h"
#include "screens/ScreenArt.h"

std::string SaveNotice::text(int language) {
    if (language == 1) return "Progress cannot be saved on this device";
    if (language == 2) return "Прогресс не сохраняется на этом устройстве";
    return "";
}

bool SaveNotice::progressKept() {
    // Having no save store at all counts as not kept, so the strip shows then too.
    return GV::save && GV::save->keepsProgress();
}

SaveNotice::SaveNotice(eng::DisplayObjectContainer& into, double centreX, double top) {
    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    sprite->x = centreX;
    sprite->y = top;
    ScreenArt::panel(*sprite, -kWidth / 2, 0, kWidth, kHeight);
    line = ScreenArt::label(-kWidth / 2 + 6, 5, kWidth - 12, kHeight - 8, 15, ScreenArt::kYellow);
    line->setHAlign(eng::HAlign::Center);
    line->setText(text(1));
    sprite->addChild(line);
    sprite->visible = false;
    into.addChild(sprite);
    // A save made while the strip is shown (the settings board over the title, say) is
    // reflected at the next frame.
    eng::Sprite* self = sprite.get();
    // The listener holds a plain pointer because the sprite owns the listener: a shared one would
    // keep the sprite alive through itself.
    sprite->addEventListener(eng::Event::ENTER_FRAME,
                             [self](eng::Event&) { self->visible = !progressKept(); });
    translate();
}

void SaveNotice::refresh() {
    sprite->visible = !progressKept();
}

void SaveNotice::translate() {
    // Language 0 is skipped because text(0) is empty and would blank the English line set in the
    // constructor.
    if (const int lang = Progress::language()) line->setText(text(lang));
}
