/*
 * Drives a button through a stage's simulated touches, taps and hovers, and checks when it
 * triggers, which state and skin it shows and how large it is drawn. Pointer calls go to the stage
 * in stage coordinates, so the hit test and the bubbling of events are exercised along with the
 * button. The fixture builds a fresh stage and button for each test and counts TRIGGERED events in
 * one shared counter.
 */
#include <gtest/gtest.h>

#include "TestTextures.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

using namespace eng;

namespace {

// A 100 x 40 button at (200, 200); its trigger area reaches MAX_DRAG_DIST (50) beyond that.
class ButtonTest : public testing::Test {
protected:
    // The button gets no down skin here; the shrinking test relies on that and sets one itself
    // later on.
    void SetUp() override {
        up = testTexture(100, 40, 0, 0, "up");
        over = testTexture(100, 40, 0, 0, "over");
        down = testTexture(100, 40, 0, 0, "down");
        btn = std::make_shared<Button>(up, "", nullptr, over);
        btn->x = 200;
        btn->y = 200;
        stage.addChild(btn);
        btn->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
    }
    Stage stage{800, 600};
    TexturePtr up, over, down;
    ButtonPtr btn;
    int triggered = 0;
};

// One drag from press to release; the release point is separate from the moves, so a case can end
// where no move ever went.
struct DragCase {
    const char* what;
    std::vector<Point> moves;  // after the press at (250, 220)
    Point end;
    bool triggers;
};

class ButtonDrag : public ButtonTest, public testing::WithParamInterface<DragCase> {};

TEST_P(ButtonDrag, TriggersOnlyForTouchesThatStayNearIt) {
    const DragCase& c = GetParam();
    stage.touchBegan(1, 250, 220);
    EXPECT_EQ(btn->state(), Button::State::Down);
    for (Point p : c.moves) stage.touchMoved(1, p.x, p.y);
    stage.touchEnded(1, c.end.x, c.end.y);
    EXPECT_EQ(triggered, c.triggers ? 1 : 0) << c.what;
    EXPECT_EQ(btn->state(), Button::State::Up);
}

// The button spans x 200..300 and y 200..240, so its trigger area is 150..350 by 150..290.
// Releasing at x 340 triggers and at 360 does not. A move to y 400 leaves the area and cancels the
// touch for good, even if it comes back.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonDrag,
    testing::Values(DragCase{"tap", {}, {250, 220}, true},
                    DragCase{"ends outside the button but within the drag allowance", {{340, 220}}, {340, 220}, true},
                    DragCase{"ends beyond the allowance", {{360, 220}}, {360, 220}, false},
                    DragCase{"left the area and came back", {{250, 400}, {250, 220}}, {250, 220}, false},
                    DragCase{"ends far away without a move", {}, {700, 500}, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The press at (600, 500) lies outside the trigger area, so moving onto the button and releasing
// there must not count.
TEST_F(ButtonTest, TouchThatBeganElsewhereDoesNotTrigger) {
    stage.touchBegan(1, 600, 500);
    stage.touchMoved(1, 250, 220);
    stage.touchEnded(1, 250, 220);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonTest, TriggeredBubblesToTheParent) {
    int heard = 0;
    stage.addEventListener(Event::TRIGGERED, [&](Event& e) {
        ++heard;
        EXPECT_EQ(e.target, btn.get());
    });
    stage.tap(210, 210);
    EXPECT_EQ(heard, 1);
}

TEST_F(ButtonTest, HoverShowsTheOverSkinAndLeavingRestoresIt) {
    // Reaches the skin through the button's child order: first child the contents, whose first
    // child is the image. The casts are unchecked, so a change of that structure must be followed
    // here.
    auto skinName = [&] {
        auto* contents = static_cast<Sprite*>(btn->getChildAt(0));
        return static_cast<Image*>(contents->getChildAt(0))->texture()->name;
    };
    EXPECT_EQ(skinName(), "up");
    stage.hover(250, 220);
    EXPECT_EQ(btn->state(), Button::State::Over);
    EXPECT_EQ(skinName(), "over");
    EXPECT_TRUE(stage.handCursorWanted());
    stage.hover(10, 10);
    EXPECT_EQ(btn->state(), Button::State::Up);
    EXPECT_EQ(skinName(), "up");
    stage.hover(250, 220);
    stage.hoverLeft();
    EXPECT_EQ(btn->state(), Button::State::Up);
}

TEST_F(ButtonTest, PressShrinksAboutTheCentreWithoutADownSkin) {
    Rect before = btn->getBounds(nullptr);
    stage.touchBegan(1, 250, 220);
    Rect pressed = btn->getBounds(nullptr);
    EXPECT_NEAR(pressed.width, before.width * btn->scaleWhenDown, 1e-9);
    // The centre stays put, so the shrunken button must also shift right and down, not just scale
    // from its top left corner.
    EXPECT_NEAR(pressed.x + pressed.width / 2, before.x + before.width / 2, 1e-9);
    EXPECT_NEAR(pressed.y + pressed.height / 2, before.y + before.height / 2, 1e-9);
    stage.touchEnded(1, 250, 220);
    EXPECT_NEAR(btn->getBounds(nullptr).width, before.width, 1e-9);

    // With a skin for the pressed state, the button keeps its full size.
    btn->setDownState(down);
    stage.touchBegan(2, 250, 220);
    EXPECT_NEAR(btn->getBounds(nullptr).width, before.width, 1e-9);
    stage.touchEnded(2, 250, 220);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTouchesAndWantsNoHand) {
    btn->setEnabled(false);
    stage.hover(250, 220);
    EXPECT_FALSE(stage.handCursorWanted());
    stage.tap(250, 220);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(btn->state(), Button::State::Disabled);
    btn->setEnabled(true);
    stage.tap(250, 220);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, PivotedButtonTriggersAroundItsCentre) {
    // Pivot (50, 20) at (500, 100) makes the button span 450..550 by 80..120. The tap at (455, 85)
    // would miss if the pivot were ignored.
    auto centred = std::make_shared<Button>(up);
    centred->pivotX = 50;
    centred->pivotY = 20;
    centred->x = 500;
    centred->y = 100;
    stage.addChild(centred);
    int n = 0;
    centred->addEventListener(Event::TRIGGERED, [&](Event&) { ++n; });
    stage.tap(455, 85);
    EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, LabelIsSizedToTheSkinAndNotTouchable) {
    btn->setText("Play");
    TextField& label = btn->textField();
    EXPECT_EQ(label.text(), "Play");
    EXPECT_DOUBLE_EQ(label.boxWidth(), 100);
    EXPECT_DOUBLE_EQ(label.boxHeight(), 40);
    EXPECT_FALSE(label.touchable);
    stage.tap(250, 220);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, ButtonWithoutSkinDoesNotCrash) {
    auto bare = std::make_shared<Button>(nullptr, "x");
    stage.addChild(bare);
    stage.tap(0, 0);
    EXPECT_DOUBLE_EQ(bare->width(), 0);
}

TEST_F(ButtonTest, TriggerHandlerMayFreeTheButton) {
    // This drops the stage's and the fixture's references while the button is still dispatching,
    // so the rest of the tap must cope with that.
    btn->addEventListener(Event::TRIGGERED, [this](Event&) {
        btn->removeFromParent(true);
        btn.reset();
    });
    stage.tap(250, 220);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(stage.numChildren(), 0);
}

}  // namespace
