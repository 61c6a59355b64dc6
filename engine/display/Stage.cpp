#include "engine/display/Stage.h"
namespace eng {
Stage::Stage(int w, int h, std::uint32_t c) : stageWidth(w), stageHeight(h), color(c) {}
void Stage::advanceTime(double) {}
void Stage::touchBegan(int, double, double) {}
void Stage::touchMoved(int, double, double) {}
void Stage::touchEnded(int, double, double) {}
void Stage::hover(double, double) {}
void Stage::hoverLeft() {}
void Stage::tap(double, double) {}
DisplayObject* Stage::hitTest(Point) { return this; }
void Stage::dispatchTouch(DisplayObject*, const Touch&) {}
}  // namespace eng
