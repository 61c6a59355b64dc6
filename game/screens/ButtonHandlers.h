#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Button.h"

// The triggered-event subscriptions of a screen's buttons, so that the screen can attach them in
// one place and take every one of them off again.
class ButtonHandlers {
public:
    using Handler = std::function<void(eng::Button*)>;
    ~ButtonHandlers() { clear(); }
    // The handler receives the button that was tapped.
    void listen(const std::shared_ptr<eng::Button>& button, Handler handler);
    void clear();
    bool empty() const { return subs_.empty(); }

private:
    struct Sub {
        std::weak_ptr<eng::Button> button;
        eng::ListenerId id;
    };
    std::vector<Sub> subs_;
};
