/*
 * Attaches tap handlers to buttons and remembers each listener's id, so that clear() can detach
 * them together.
 */
#include "screens/ButtonHandlers.h"

void ButtonHandlers::listen(const std::shared_ptr<eng::Button>& button, Handler handler) {
    if (!button) return;
    // A shared pointer captured in the button's own listener would keep the button alive.
    eng::Button* raw = button.get();
    const eng::ListenerId id = button->addEventListener(
        eng::Event::TRIGGERED, [raw, handler = std::move(handler)](eng::Event&) { handler(raw); });
    subs_.push_back({button, id});
}

void ButtonHandlers::clear() {
    for (auto& s : subs_)
        if (auto b = s.button.lock()) b->removeEventListener(eng::Event::TRIGGERED, s.id);
    subs_.clear();
}
