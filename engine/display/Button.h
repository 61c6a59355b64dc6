#pragma once
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace eng {

class TextField;

// A button made of a skin picture (up), an optional hover skin (a mouse pointer over it on the
// desktop) and an optional down skin. It dispatches TRIGGERED (bubbling) when a touch that began
// on it ends inside its bounds enlarged by MAX_DRAG_DIST, and not if the touch has left that area
// before it ended. Without a down skin the button shrinks to scaleWhenDown while pressed.
class Button : public DisplayObjectContainer {
public:
    static constexpr double MAX_DRAG_DIST = 50;

    explicit Button(TexturePtr upState, const std::string& text = "", TexturePtr downState = nullptr,
                    TexturePtr overState = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    double scaleWhenDown = 0.9;
    double alphaWhenDisabled = 0.5;

    void setUpState(TexturePtr t);
    const TexturePtr& upState() const { return up_; }
    void setOverState(TexturePtr t);
    void setDownState(TexturePtr t);

    // A label centred on the skin; created on first use.
    TextField& textField();
    void setText(const std::string& text);

    enum class State { Up, Down, Over, Disabled };
    State state() const { return state_; }
    bool wantsHandCursor() const override { return useHandCursor && enabled_; }

private:
    void onTouch(Event& e);
    void setState(State s);
    void showSkin();
    TexturePtr up_, down_, over_;
    std::shared_ptr<Image> skin_;
    std::shared_ptr<Sprite> contents_;
    std::shared_ptr<TextField> label_;
    State state_ = State::Up;
    bool enabled_ = true;
    bool triggerable_ = false;  // the current touch began here and has not left the area
    Rect triggerBounds_;        // stage space, taken when the touch began
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace eng
