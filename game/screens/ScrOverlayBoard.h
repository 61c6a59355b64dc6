#pragma once
#include <memory>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "screens/ButtonHandlers.h"
#include "screens/ScrBase.h"

// An overlay screen made of a dimming cover and a board that slides in from above: it lies on
// top of everything, and its board's buttons answer only once the board has arrived.
class ScrOverlayBoard : public ScrBase {
public:
    std::shared_ptr<eng::Quad> _back;      // touchable: the screen beneath gets no taps
    std::shared_ptr<eng::Sprite> _sprite;  // the board, its origin at its centre

    static constexpr double kSlide = 0.2;  // seconds of the slide

    void activation() override;
    void deactivation() override;
    void free() override;
    void init_btn();
    bool ready() const { return !handlers_.empty(); }  // the board has arrived
    virtual void touch_btns(eng::Button* target) = 0;

protected:
    // The cover and a board of that size (with a header strip when header > 0), off screen.
    void drawBoard(double coverAlpha, double w, double h, double header);
    // The buttons that init_btn subscribes.
    virtual std::vector<std::shared_ptr<eng::Button>> boardButtons() const = 0;
    ButtonHandlers handlers_;
};
