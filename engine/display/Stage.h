#pragma once
#include <cstdint>
#include <map>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"

namespace eng {

// The root of the display tree: stageWidth by stageHeight design pixels. It turns pointer input
// into touch events (hit-tested top-down) and broadcasts ENTER_FRAME.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, std::uint32_t color = 0x000000);
    Stage* asStage() override { return this; }
    int stageWidth, stageHeight;
    DrawnValue<std::uint32_t> color;
    void setSize(int w, int h) {
        if (w != stageWidth || h != stageHeight) ChangeClock::tick();
        stageWidth = w;
        stageHeight = h;
    }

    // ENTER_FRAME with passedTime to every object on the stage that listens for it.
    void advanceTime(double seconds);

    // Pointer input in stage coordinates. A touch is captured by the object it began on; moves
    // and the end go to that object. Hover (no button down) is hit-tested on every move.
    void touchBegan(int id, double x, double y);
    void touchMoved(int id, double x, double y);
    void touchEnded(int id, double x, double y);
    void hover(double x, double y);   // mouse moved with no button down
    void hoverLeft();                 // the pointer left the window
    // Convenience for tests and scripted input: began and ended at the same point.
    void tap(double x, double y);

    DisplayObject* hitTest(Point global) override;  // the stage itself when nothing else is hit
    bool handCursorWanted() const { return handCursor_; }

private:
    void dispatchTouch(DisplayObject* target, const Touch& t);
    std::map<int, Touch> touches_;
    std::weak_ptr<DisplayObject> hoverTarget_;
    std::map<int, std::weak_ptr<DisplayObject>> captured_;
    bool handCursor_ = false;
};

}  // namespace eng
