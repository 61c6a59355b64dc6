#pragma once
#include <memory>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "screens/ButtonHandlers.h"
#include "screens/ScrBase.h"

// A full menu screen on a dark backdrop whose buttons answer from its activation until it
// deactivates itself or is freed.
class ScrMenuFull : public ScrBase {
public:
    std::shared_ptr<eng::Quad> _back;  // the backdrop, not touchable

    void activation() override;
    void deactivation() override;
    void free() override;
    virtual void touch_btns(eng::Button* target) = 0;

protected:
    void drawBackdrop();
    virtual std::vector<std::shared_ptr<eng::Button>> menuButtons() const = 0;
    ButtonHandlers handlers_;
};
