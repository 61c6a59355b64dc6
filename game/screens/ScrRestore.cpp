/*
 * Shows an overlay that fetches a saved game from the cloud client and puts it in place of the
 * current progress. draw() builds the display objects, activation() slides the board in, and the
 * two buttons are subscribed only once it has arrived. A press on restore goes through
 * touch_btns() to tryResoreProgress(), which waits for two answers in turn: the list of saved
 * games, then the opened game, which onOpened() checks and applies. The handlers end in
 * response(), which shows the outcome and subscribes the buttons again. free() sets freed_, so
 * late callbacks do nothing.
 */
#include "screens/ScrRestore.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "core/Game.h"
#include "core/Main.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "persistence/CloudPayload.h"
#include "persistence/LocalBackup.h"
#include "persistence/MySaveGame.h"
#include "screens/ScreenManager.h"
#include "services/MyServices.h"

namespace {
using Type = eng::ServiceEvent::Type;

// The language is slot 2 of the settings; while they hold fewer than three entries, 1 (English) is
// assumed.
int language() {
    return GV::settings.size() > 2 ? GV::settings[2] : 1;
}

// English and Russian; any other language leaves a text as it was.
struct Texts {
    const char* en;
    const char* ru;
};
const Texts kHeading = {"Restore", "Восстановление"};
const Texts kInstruction = {"If you have reinstalled\nor have a new device,\nclick buttons:",
                            "Если вы переустановили игру\nили у вас новое устройство,\n"
                            "нажмите кнопки:"};
const Texts kCaption = {"Restore\nprogress", "Восстановить\nпрогресс"};
const Texts kConnecting = {"connecting...", "соединение..."};
// The left part of the restore button that its cloud picture takes.
constexpr double kCloudWidth = 66;

// The null check lets translate() run before draw() has made the fields.
void setText(eng::TextField* field, const Texts& t) {
    const int lang = language();
    if (!field || (lang != 1 && lang != 2)) return;
    field->setText(lang == 1 ? t.en : t.ru);
}

// The pointer is borrowed from GV::main and null without it, so callers ask again each time
// instead of keeping it.
MyServices* services() {
    return GV::main ? GV::main->_services.get() : nullptr;
}
}  // namespace

void ScrRestore::enroll() {
    ScreenManager::registerScreen("Restore", [] { return std::make_shared<ScrRestore>(); });
}

// An empty result tells answer() and response() to leave the description's present text alone.
std::string ScrRestore::outcomeText(Outcome o, int lang) {
    if (lang != 1 && lang != 2) return "";
    const bool en = lang == 1;
    switch (o) {
        case Outcome::NotSupported:
            return en ? "\nGame Services are not supported!" : "\nСервисы не работают!";
        case Outcome::NotSignedIn:
            return en ? "\nYou are not logged in!" : "Вы не вошли в игру под своим логином!";
        case Outcome::NoSavedGame:
            return en ? "You have not a saved game" : "У вас нет сохраненной игры";
        case Outcome::LoadError:
            return en ? "Saved game are not loaded!" : "Сохраненная игра не загрузилась!";
        case Outcome::NotLoaded:
            return en ? "Progress is not loaded" : "Прогресс не загрузился";
        case Outcome::Restored:
            return en ? "Progress restored" : "Прогресс восстановлен";
    }
    return "";
}

// The listeners made by await() capture a bare this, so they must leave the client before the
// object goes, even if free() was not called.
ScrRestore::~ScrRestore() {
    stopAwaiting();
}

void ScrRestore::draw() {
    auto tex = [](const std::string& name) {
        return GV::assets ? GV::assets->getTexture(name) : nullptr;
    };
    // The quad is 20 larger than the screen and starts at -10, so it overlaps each edge by 10. It
    // is not a child of _sprite and stays still while the board slides.
    _back = std::make_shared<eng::Quad>(GV::scr_X + 20, GV::scr_Y + 20, 0x000000);
    _back->x = -10;
    _back->y = -10;
    _back->alpha = 0.7;
    addChild(_back);

    // The board's parts are placed around this sprite's origin, so moving the sprite moves them
    // together.
    _sprite = std::make_shared<eng::Sprite>();
    _sprite->x = GV::cent_X;
    _sprite->y = GV::cent_Y;
    addChild(_sprite);

    _board1 = std::make_shared<eng::Quad>(460, 380, 0x6f7d4a);
    _board1->x = -230;
    _board1->y = -190;
    _sprite->addChild(_board1);
    // It is 8 smaller than _board1 both ways and offset by 4, which leaves a rim of 4 all round.
    auto inner = std::make_shared<eng::Quad>(452, 372, 0x2e3524);
    inner->x = -226;
    inner->y = -186;
    inner->touchable = false;
    _sprite->addChild(inner);
    _board2 = std::make_shared<eng::Quad>(440, 70, 0x3b4430);
    _board2->x = -220;
    _board2->y = -180;
    _sprite->addChild(_board2);

    _nameTxt = std::make_shared<eng::TextField>(360, 70, "", "FONT", 28, 0xf2c230);
    _nameTxt->x = -200;  // left of the close button
    _nameTxt->y = -180;
    _nameTxt->touchable = false;
    _sprite->addChild(_nameTxt);

    _btnBack = std::make_shared<MyButton>("btn_close0000", "btn_close0000");
    _btnBack->init(184, -145, 12, 0xffffff, "");
    _sprite->addChild(_btnBack);
    nameButton("close", _btnBack);

    _descriptionTxt = std::make_shared<eng::TextField>(460, 120, "", "FONT", 20, 0xffffff);
    _descriptionTxt->x = -230;
    _descriptionTxt->y = -104;
    _descriptionTxt->touchable = false;
    _sprite->addChild(_descriptionTxt);

    _btnProgr = std::make_shared<MyButton>("btn_restore_prog0000", "btn_restore_prog0000");
    _btnProgr->init(0, 74, 18, 0xffffff, "");
    _sprite->addChild(_btnProgr);
    nameButton("restore", _btnProgr);

    // The caption stands on the button, right of its cloud, as the button's own label, so it
    // moves with a press.
    _progrTxt = _btnProgr->_txt;
    _progrTxt->x += kCloudWidth;
    // The box moves right by 66 and narrows by 72, so it ends 6 short of its old right edge: a box
    // 200 wide becomes 128.
    _progrTxt->setBoxSize(_progrTxt->boxWidth() - kCloudWidth - 6, _progrTxt->boxHeight());

    _circle = std::make_shared<eng::Image>(tex("connect0000"));
    if (_circle->texture()) {
        // The pivot in the middle makes the picture turn on the spot; without a texture there is
        // no size to take it from.
        _circle->pivotX = _circle->texture()->width / 2;
        _circle->pivotY = _circle->texture()->height / 2;
    }
    _circle->y = -58;  // where the description stands, which is hidden while the spinner shows
    _circle->visible = false;
    _circle->touchable = false;
    _sprite->addChild(_circle);

    _connectTxt = std::make_shared<eng::TextField>(300, 30, "", "FONT", 18, 0xf2c230);
    _connectTxt->x = -150;
    _connectTxt->y = -22;
    _connectTxt->visible = false;
    _connectTxt->touchable = false;
    _sprite->addChild(_connectTxt);

    // A language slot of another value keeps these English texts.
    _nameTxt->setText(kHeading.en);
    _descriptionTxt->setText(kInstruction.en);
    _progrTxt->setText(kCaption.en);
    _connectTxt->setText(kConnecting.en);
    translate();
}

void ScrRestore::translate() {
    setText(_nameTxt.get(), kHeading);
    setText(_descriptionTxt.get(), kInstruction);
    setText(_progrTxt.get(), kCaption);
    setText(_connectTxt.get(), kConnecting);
}

// The board starts at -cent_Y and takes 0.2 seconds to reach cent_Y. Until then a press has no
// effect, because done() is what subscribes the buttons.
void ScrRestore::activation() {
    if (GV::game) GV::game->addChild(sharedAs<ScrBase>());
    if (!_sprite) return;
    _sprite->y = -GV::cent_Y;
    // A weak pointer keeps the pending tween from holding the screen alive, and lets done() notice
    // that the screen has gone.
    std::weak_ptr<ScrRestore> weak = sharedAs<ScrRestore>();
    auto done = [weak] {
        auto self = weak.lock();
        if (!self || self->freed_) return;
        self->subscribe();
        // The spinner turns 45 degrees every fifth frame, shown or not.
        self->frameListener_ = self->addEventListener(eng::Event::ENTER_FRAME, [weak](eng::Event&) {
            auto s = weak.lock();
            if (!s) return;
            // Eight turns of 45 degrees at five frames each make a full circle in 40 frames.
            if (++s->_num >= 5) {
                s->_num = 0;
                if (s->_circle) s->_circle->rotation += 3.14159265358979323846 / 4;
            }
        });
    };
    if (GV::tweens)
        GV::tweens->tween(_sprite, 0.2, eng::Transition::Linear)
            .animate(eng::Prop::Y, GV::cent_Y)
            .onComplete(done);
    else {
        // Without tweens the board stands in its place at once and the same completion runs
        // directly.
        _sprite->y = GV::cent_Y;
        done();
    }
}

// Both the arrival of the board and response() come here. The flag prevents a second pair of
// listeners, whose ids would overwrite the first pair's and leave those impossible to remove.
void ScrRestore::subscribe() {
    if (subscribed_ || freed_) return;
    subscribed_ = true;
    std::weak_ptr<ScrRestore> weak = sharedAs<ScrRestore>();
    // The name is held as a plain pointer, which is fine for string literals, since they live as
    // long as the program.
    auto on = [weak](const char* which) {
        return [weak, which](eng::Event&) {
            if (auto s = weak.lock()) s->touch_btns(which);
        };
    };
    closeListener_ = _btnBack->addEventListener(eng::Event::TRIGGERED, on("close"));
    progrListener_ = _btnProgr->addEventListener(eng::Event::TRIGGERED, on("restore"));
}

// Undoes subscribe() and may be called repeatedly. The frame listener is left in place, so the
// spinner still turns while a restore has the buttons switched off.
void ScrRestore::deactivation() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (_btnBack) _btnBack->removeEventListener(eng::Event::TRIGGERED, closeListener_);
    if (_btnProgr) _btnProgr->removeEventListener(eng::Event::TRIGGERED, progrListener_);
}

void ScrRestore::touch_btns(const std::string& button) {
    if (GV::sound) GV::sound->playSFX("click");
    if (button == "close") {
        // The buttons go quiet before the screen is released, so a further press cannot ask for a
        // second close.
        deactivation();
        if (GV::SM) GV::SM->free_screen();
    } else if (button == "restore") {
        tryResoreProgress();
    }
}

// Used for refusals before a restore has begun: the buttons are still subscribed and the spinner
// hidden, so only the text changes.
void ScrRestore::answer(Outcome o) {
    const std::string text = outcomeText(o, language());
    if (!text.empty() && _descriptionTxt) _descriptionTxt->setText(text);
}

void ScrRestore::tryResoreProgress() {
    MyServices* s = services();
    if (!s || !s->_MyServicesAvaliable || !s->savedGamesSupported()) {
        answer(Outcome::NotSupported);
        return;
    }
    if (!s->isSignedIn()) {
        answer(Outcome::NotSignedIn);
        return;
    }
    // From here until response() the buttons are off, which keeps two restores from overlapping.
    deactivation();
    _circle->visible = true;
    _connectTxt->visible = true;
    _descriptionTxt->visible = false;
    client_ = s->client();
    // The listeners are attached before loadSavedGames() is called, so even an immediate answer
    // finds them.
    await({Type::LoadSuccess, Type::LoadError}, [this](const eng::ServiceEvent& e) {
        if (e.type == Type::LoadError) {
            eng::Log::write("SAVED GAMES LOAD ERROR");
            if (!e.data.empty()) eng::Log::write(e.data);
            response(outcomeText(Outcome::LoadError, language()));
            return;
        }
        // Only the first game of the list is considered; an empty list and a null first entry both
        // count as having no saved game.
        if (e.savedGames.empty() || !e.savedGames.front()) {
            response(outcomeText(Outcome::NoSavedGame, language()));
            return;
        }
        if (MyServices* sv = services()) sv->_savedGame = e.savedGames.front();
        // This second wait may start inside the first one's handler because the first set of
        // listeners was already taken off.
        await({Type::OpenSuccess, Type::OpenError, Type::OpenFailed, Type::NotFound},
              [this](const eng::ServiceEvent& o) { onOpened(o); });
        client_->openSavedGame(e.savedGames.front());
    });
    client_->loadSavedGames();
}

// Each check returns before applyToGV(), so a failed open, an empty game or an unusable payload
// leaves the current progress in force.
void ScrRestore::onOpened(const eng::ServiceEvent& e) {
    if (e.type != Type::OpenSuccess) {
        eng::Log::write("SAVED GAMES OPEN ERROR");
        response(outcomeText(Outcome::NotLoaded, language()));
        return;
    }
    eng::Log::write("SAVED GAMES OPEN SUCCESS");
    const eng::SavedGamePtr g = e.savedGames.empty() ? nullptr : e.savedGames.front();
    if (!g) {
        response(outcomeText(Outcome::NotLoaded, language()));
        return;
    }
    const std::string text = g->text();
    eng::Log::write("GAME: [" + g->uniqueName + "] " + g->description + " :: " + text);
    if (g->length() == 0) {
        response(outcomeText(Outcome::NotLoaded, language()));
        return;
    }
    // Only a whole payload replaces the progress; the local one is kept aside first.
    std::string why;
    const auto record = CloudPayload::parse(text, &why);
    if (!record) {
        eng::Log::write("the cloud saved game is not usable (" + why + "); nothing restored");
        response(outcomeText(Outcome::NotLoaded, language()));
        return;
    }
    // If the copy cannot be kept, the restore stops here and does not overwrite progress that has
    // no copy.
    if (!LocalBackup::keepCurrent()) {
        response(outcomeText(Outcome::NotLoaded, language()));
        return;
    }
    // The volumes and the language are this device's: the player chose them here, and every
    // screen, this answer included, goes on in the language it shows.
    ProgressRecord taken = *record;
    // A slot is carried over only if both records have it. Cloud settings starting 3, 4, 1 and
    // local ones starting 10, 0, 2 give 10, 0, 2, followed by the cloud's remaining slots.
    for (int slot = 0; slot <= 2; ++slot)
        if (static_cast<std::size_t>(slot) < taken.settings.size() &&
            static_cast<std::size_t>(slot) < GV::settings.size())
            taken.settings[slot] = GV::settings[slot];
    // A copy taken when mission 9 was first won, before the City flag was set: the City is
    // open all the same (and its story is not told twice).
    if (taken.levels.size() > 9 && taken.levels[9] == 2 && taken.settings.size() > 4 &&
        taken.settings[4] == 0) {
        eng::Log::write("the cloud copy has mission 9 complete and the City closed; opened");
        taken.settings[4] = 1;
    }
    // The corrected copy is applied, not the parsed record, and before local_save(), so that the
    // save sees the restored values.
    CloudPayload::applyToGV(taken);
    if (GV::save) GV::save->local_save();
    response(outcomeText(Outcome::Restored, language()));
}

// Reverses what tryResoreProgress() did to the display: spinner and label hidden, description
// shown, buttons on again.
void ScrRestore::response(const std::string& text) {
    if (freed_) return;
    if (_circle) _circle->visible = false;
    if (_connectTxt) _connectTxt->visible = false;
    if (_descriptionTxt) {
        if (!text.empty()) _descriptionTxt->setText(text);
        _descriptionTxt->visible = true;
    }
    subscribe();
}

// Waits for whichever of the types comes first and calls fn once, since the first answer takes off
// the whole set. A new call drops any earlier wait, so one set at most is attached.
void ScrRestore::await(std::vector<Type> types, std::function<void(const eng::ServiceEvent&)> fn) {
    stopAwaiting();
    if (!client_) return;
    // One function object is shared by the listeners of all the types.
    auto shared = std::make_shared<std::function<void(const eng::ServiceEvent&)>>(std::move(fn));
    for (Type t : types)
        awaiting_.push_back(client_->addListener(t, [this, shared](const eng::ServiceEvent& e) {
            // Removing the listener can destroy this lambda together with its captures, so a local
            // copy keeps the handler alive through the call.
            auto keep = shared;
            auto self = sharedAs<ScrRestore>();  // the handler may close the screen
            // This has to come before the handler, which may call await() itself; afterwards it
            // would remove the new listeners.
            stopAwaiting();
            (*keep)(e);
        }));
}

// The ids mean something only to client_, so this must run before client_ is reset.
void ScrRestore::stopAwaiting() {
    if (client_)
        for (auto id : awaiting_) client_->removeListener(id);
    awaiting_.clear();
}

void ScrRestore::free() {
    if (freed_) return;
    // Set first, so that subscribe(), response() and the tween's completion return early if they
    // are reached from now on.
    freed_ = true;
    // A restore still under way is dropped: its answers find no listener.
    stopAwaiting();
    client_.reset();
    deactivation();
    // A board still sliding in must not be moved by its tween after it has been taken down.
    if (GV::tweens && _sprite) GV::tweens->removeTweens(_sprite.get());
    if (frameListener_) removeEventListener(eng::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    if (_btnBack) _btnBack->free();
    if (_btnProgr) _btnProgr->free();
    if (_sprite) _sprite->removeFromParent(true);
    if (_back) _back->removeFromParent(true);
    ScrBase::free();
}
