/*
 * Runs an intro screen: a speaker beside a picture that comes and goes on a timer, with one line
 * of briefing below. After activation the cycle drives itself: show and hide each do their step
 * and then book the other through wait, which keeps the one pending step in wait_. A derived intro
 * changes the pictures and the line through firstPicture and briefing, and the cycle stays the
 * same. Deactivation cancels the pending step, and the continue button deactivates the screen
 * before it moves on to the map.
 */
#include "screens/ScrIntro.h"

#include "audio/MySound.h"
#include "core/GV.h"
#include "engine/assets/AssetManager.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenManager.h"

namespace {
// The box holds one 320 by 200 picture with a margin; its top lies this far above the middle.
constexpr double kBoxW = 344, kBoxH = 224, kBoxAbove = 170;

// Builds a clip that is stepped by hand. With no asset manager, or no texture under the prefix, it
// falls back to the single texture named prefix plus "0000", so the clip has at least one frame.
std::shared_ptr<eng::MovieClip> clip(const std::string& prefix) {
    std::vector<eng::TexturePtr> frames;
    if (GV::assets) frames = GV::assets->getTextures(prefix);
    if (frames.empty()) frames.push_back(ScreenKit::texture(prefix + "0000"));
    auto c = std::make_shared<eng::MovieClip>(frames, 1);
    c->pause();
    c->touchable = false;
    return c;
}
}  // namespace

std::string ScrIntro::briefing(int language) const {
    if (language == 1) return "Criminals abducted 10 missiles.\n You must return them.";
    if (language == 2) return "С военного склада похищены 10 ракет.\n Ваша задача вернуть их.";
    return "";
}

void ScrIntro::draw() {
    drawBackdrop();

    const double cx = GV::cent_X;
    const double kBoxTop = GV::cent_Y - kBoxAbove;
    const double boxCY = kBoxTop + kBoxH / 2;
    _box = ScreenKit::board(kBoxW, kBoxH, 0);
    _box->x = cx;
    _box->y = boxCY;
    _box->touchable = false;
    addChild(_box);

    _frame = clip("In_frame");
    _frame->setCurrentFrame(firstPicture());
    _frame->pivotX = _frame->width() / 2;
    _frame->pivotY = 0;
    _frame->x = cx;
    // Centres the picture vertically in the box: a height of 200 in 224 leaves 12 above and 12
    // below.
    _frame->y = kBoxTop + (kBoxH - _frame->height()) / 2;
    _frame->visible = false;
    addChild(_frame);

    // The speaker stands over the box's left edge, his feet at its bottom, so that the line of
    // text below runs free of him.
    _man = clip("In_man");
    _man->setCurrentFrame(1);
    _man->pivotX = _man->width();
    _man->pivotY = _man->height();
    _man->x = cx - kBoxW / 2 + 14;
    _man->y = kBoxTop + kBoxH + 20;
    addChild(_man);

    _txt = ScreenKit::text(cx - 300, kBoxTop + kBoxH + 26, 600, 70, 22);
    addChild(_txt);

    _btnContinue = ScreenKit::button("btn_back0000", GV::scr_X - 44, 44, true);
    addChild(_btnContinue);
    nameButton("continue", _btnContinue);
    _txt->setText(briefing(1));  // a language slot of another value keeps the English line
    translate();
}

void ScrIntro::translate() {
    // An empty line means the language is not handled here, and the text already shown stays.
    const std::string t = briefing(ScreenKit::language());
    if (!t.empty()) _txt->setText(t);
}

void ScrIntro::activation() {
    ScrMenuFull::activation();
    wait(kFirstWait, &ScrIntro::show);
}

void ScrIntro::deactivation() {
    // The tween has to leave the manager before the handle is dropped, or show or hide would still
    // run on an inactive screen. A second call finds wait_ empty and skips this.
    if (wait_ && GV::tweens) GV::tweens->remove(wait_.get());
    wait_.reset();
    ScrMenuFull::deactivation();
}

void ScrIntro::touch_btns(eng::Button* target) {
    if (target != _btnContinue.get()) return;
    if (GV::sound) GV::sound->playSFX("click");
    deactivation();
    if (GV::SM) GV::SM->transition_screen("Map");
}

void ScrIntro::show() {
    _man->setCurrentFrame(0);
    _frame->visible = true;
    wait(kShowTime, &ScrIntro::hide);
}

void ScrIntro::hide() {
    _man->setCurrentFrame(1);
    _frame->visible = false;
    // Steps while the picture is hidden, so the change is not seen. The three pictures wrap
    // around: with first = 3 the frames go 3, 4, 5, and then 6 > 5 leads back to 3.
    const int first = firstPicture();
    const int next = _frame->currentFrame() + 1;
    _frame->setCurrentFrame(next > first + 2 ? first : next);
    wait(kGapTime, &ScrIntro::show);
}

// Books the next step of the cycle on a tween without a target, used purely as a timer. Without a
// tween manager nothing is booked and the cycle does not advance.
void ScrIntro::wait(double seconds, void (ScrIntro::*next)()) {
    if (!GV::tweens) return;
    // The callback holds the screen weakly, so a pending step does not keep it alive.
    std::weak_ptr<ScrIntro> weak = sharedAs<ScrIntro>();
    eng::Tween& t = GV::tweens->tween(nullptr, seconds).onComplete([weak, next] {
        if (auto self = weak.lock()) {
            // Cleared before the step runs, because show and hide call wait again and store a new
            // handle that a later reset would wipe out.
            self->wait_.reset();
            ((*self).*next)();
        }
    });
    wait_ = t.shared_from_this();
}
