/*
 * Turns touches on a button into a state, and the state into a picture. The touch listener added
 * in the constructor moves the state between Up, Over and Down, and every change of state or skin
 * ends in showSkin, which sets the look afresh from the fields. Skin and label share one inner
 * sprite, so the shrinking and fading apply to both and leave the button's own scale and alpha to
 * its owner.
 */
#include "engine/display/Button.h"

#include "engine/text/TextField.h"

namespace eng {

Button::Button(TexturePtr upState, const std::string& text, TexturePtr downState,
               TexturePtr overState)
    : up_(std::move(upState)), down_(std::move(downState)), over_(std::move(overState)) {
    useHandCursor = true;
    skin_ = std::make_shared<Image>(up_);
    contents_ = std::make_shared<Sprite>();
    contents_->addChild(skin_);
    addChild(contents_);
    // The listener lives in this object, so capturing `this` cannot outlive it.
    addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
    if (!text.empty()) setText(text);
}

// Clearing triggerable_ drops a press in progress: that touch cannot fire, even if the button is
// enabled again before it ends.
void Button::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    triggerable_ = false;
    setState(e ? State::Up : State::Disabled);
}

void Button::setUpState(TexturePtr t) {
    up_ = std::move(t);
    showSkin();
}
void Button::setOverState(TexturePtr t) {
    over_ = std::move(t);
    showSkin();
}
void Button::setDownState(TexturePtr t) {
    down_ = std::move(t);
    showSkin();
}

TextField& Button::textField() {
    if (!label_) {
        double w = up_ ? up_->width : 0, h = up_ ? up_->height : 0;
        label_ = std::make_shared<TextField>(w, h);
        label_->touchable = false;
        // Laid over the skin: the skin's pivot moves its picture, the label follows.
        label_->x = -skin_->pivotX;
        label_->y = -skin_->pivotY;
        contents_->addChild(label_);
    }
    return *label_;
}

void Button::setText(const std::string& text) { textField().setText(text); }

void Button::onTouch(Event& ev) {
    if (!enabled_) return;
    auto& e = static_cast<TouchEvent&>(ev);
    const Touch* t = e.getTouch(this);
    if (!t) {
        // The pointer now belongs to something else (hover moved away or left the window).
        if (state_ == State::Over) setState(State::Up);
        return;
    }
    switch (t->phase) {
        case TouchPhase::Hover:
            if (state_ == State::Up) setState(State::Over);
            break;
        case TouchPhase::Began: {
            // Taken before setState shrinks the contents, so the area comes from the unpressed
            // size. A 100 by 40 button at (200, 300) on the stage gives 200 by 140 from (150,
            // 250).
            Rect b = getBounds(nullptr);
            triggerBounds_ = {b.x - MAX_DRAG_DIST, b.y - MAX_DRAG_DIST, b.width + 2 * MAX_DRAG_DIST,
                              b.height + 2 * MAX_DRAG_DIST};
            triggerable_ = true;
            setState(State::Down);
            break;
        }
        case TouchPhase::Moved:
            if (triggerable_ && !triggerBounds_.contains({t->globalX, t->globalY})) {
                triggerable_ = false;  // once out, this touch never triggers
                setState(State::Up);
            }
            break;
        case TouchPhase::Ended: {
            bool fire = triggerable_ && triggerBounds_.contains({t->globalX, t->globalY});
            triggerable_ = false;
            setState(State::Up);
            // Dispatched last, once the state is settled: a listener that disables the button
            // would otherwise have its Disabled state overwritten by Up.
            if (fire) dispatchEventWith(Event::TRIGGERED, true);
            break;
        }
        case TouchPhase::Stationary:
            break;
    }
}

void Button::setState(State s) {
    state_ = s;
    showSkin();
}

void Button::showSkin() {
    TexturePtr tex = up_;
    double scale = 1;
    if (state_ == State::Down) {
        if (down_) tex = down_;
        else scale = scaleWhenDown;
    } else if (state_ == State::Over && over_) {
        tex = over_;
    }
    skin_->setTexture(tex);
    // Shrink about the skin's centre, so the button stays where it was.
    double w = up_ ? up_->width : 0, h = up_ ? up_->height : 0;
    double cx = w / 2 - skin_->pivotX, cy = h / 2 - skin_->pivotY;
    contents_->scaleX = contents_->scaleY = scale;
    // For a skin 100 wide with its pivot at 0, cx is 50; at scale 0.9 the offset is 5, so the
    // picture spans 5 to 95. At scale 1 the offset is 0, which undoes an earlier press.
    contents_->x = cx * (1 - scale);
    contents_->y = cy * (1 - scale);
    contents_->alpha = state_ == State::Disabled ? alphaWhenDisabled : 1;
}

}  // namespace eng
