/*
 * Feeds touches and hovers into a stage by hand and checks which objects hear of them. Quad a sits
 * inside a sprite at (100, 100) and quad b directly on the stage at (200, 0), both 50 by 50. A
 * listener on each quad appends what it hears to seenA or seenB, so the lists show both who was
 * told and in what order.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace eng;

namespace {

struct Seen {
    TouchPhase phase;
    double x, y;
    bool mine;  // the touch's target is the listening object (or inside it)
};

class TouchTest : public testing::Test {
protected:
    void SetUp() override {
        box = std::make_shared<Sprite>();
        box->x = 100;
        box->y = 100;
        stage.addChild(box);
        a = std::make_shared<Quad>(50, 50);
        box->addChild(a);
        b = std::make_shared<Quad>(50, 50);
        b->x = 200;
        stage.addChild(b);
        listen(a, seenA);
        listen(b, seenB);
    }
    void listen(const std::shared_ptr<Quad>& q, std::vector<Seen>& out) {
        // A raw pointer, because a shared one stored in the quad's own listener would keep the
        // quad alive, and one test needs b to be really freed.
        DisplayObject* self = q.get();
        q->addEventListener(Event::TOUCH, [&out, self](Event& ev) {
            auto& e = static_cast<TouchEvent&>(ev);
            const Touch& t = e.touches.at(0);
            out.push_back({t.phase, t.globalX, t.globalY, e.getTouch(self) != nullptr});
        });
    }
    Stage stage{800, 600};
    std::shared_ptr<Sprite> box;
    std::shared_ptr<Quad> a, b;
    std::vector<Seen> seenA, seenB;
};

TEST_F(TouchTest, MovesAndEndGoToTheObjectTheTouchBeganOn) {
    stage.touchBegan(1, 110, 110);
    stage.touchMoved(1, 210, 10);  // now over b
    stage.touchEnded(1, 220, 20);
    ASSERT_EQ(seenA.size(), 3u);
    EXPECT_EQ(seenA[0].phase, TouchPhase::Began);
    EXPECT_EQ(seenA[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seenA[2].phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(seenA[2].x, 220);
    EXPECT_TRUE(seenA[2].mine);
    EXPECT_TRUE(seenB.empty());
}

TEST_F(TouchTest, BubblesToContainersWithTheLeafAsTarget) {
    int boxTouches = 0;
    box->addEventListener(Event::TOUCH, [&](Event& ev) {
        auto& e = static_cast<TouchEvent&>(ev);
        // The sprite asks for itself and still gets a touch whose target is its child. The phase
        // filter keeps the count at 1, as a tap delivers more than one event.
        if (e.getTouch(box.get(), TouchPhase::Began)) ++boxTouches;
        EXPECT_EQ(e.touches[0].target, a.get());
    });
    stage.tap(120, 120);
    EXPECT_EQ(boxTouches, 1);
}

TEST_F(TouchTest, TouchOnAnObjectFreedMeanwhileIsDropped) {
    stage.touchBegan(1, 210, 10);
    b->removeFromParent(true);
    // The fixture's own reference has to go too, or the quad would outlive its removal from the
    // stage.
    b.reset();
    stage.touchMoved(1, 211, 11);
    stage.touchEnded(1, 212, 12);  // no crash, nothing delivered
    // The one entry is the Began from before the removal.
    EXPECT_EQ(seenB.size(), 1u);
}

TEST_F(TouchTest, SeveralTouchesAreTrackedApart) {
    stage.touchBegan(1, 110, 110);
    stage.touchBegan(2, 210, 10);
    // The second finger lifts first, so an end must be matched by its id and not by order.
    stage.touchEnded(2, 210, 10);
    stage.touchEnded(1, 110, 110);
    ASSERT_EQ(seenA.size(), 2u);
    ASSERT_EQ(seenB.size(), 2u);
    EXPECT_EQ(seenB[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seenA[1].phase, TouchPhase::Ended);
}

TEST_F(TouchTest, StrayMovesAndEndsAreIgnored) {
    // Id 5 never began, so nothing is delivered although the point lies on a.
    stage.touchMoved(5, 110, 110);
    stage.touchEnded(5, 110, 110);
    EXPECT_TRUE(seenA.empty());
}

TEST_F(TouchTest, HoverIsHitTestedAndTheOldTargetHearsThatItLostThePointer) {
    stage.hover(110, 110);
    stage.hover(115, 115);
    stage.hover(210, 10);
    ASSERT_EQ(seenA.size(), 3u);
    EXPECT_TRUE(seenA[0].mine);
    EXPECT_TRUE(seenA[1].mine);
    EXPECT_FALSE(seenA[2].mine);  // told that the hover is now someone else's
    ASSERT_EQ(seenB.size(), 1u);
    EXPECT_EQ(seenB[0].phase, TouchPhase::Hover);
    stage.hoverLeft();
    ASSERT_EQ(seenB.size(), 2u);
    EXPECT_FALSE(seenB[1].mine);
}

TEST_F(TouchTest, HandCursorFollowsTheHoveredObjectOrItsAncestors) {
    // Set on the parent only; a itself has no flag, so the answer must come from walking up.
    box->useHandCursor = true;
    stage.hover(110, 110);
    EXPECT_TRUE(stage.handCursorWanted());
    stage.hover(210, 10);
    EXPECT_FALSE(stage.handCursorWanted());
    stage.hover(110, 110);
    stage.hoverLeft();
    EXPECT_FALSE(stage.handCursorWanted());
}

TEST_F(TouchTest, UntouchableLayerLetsTouchesThroughToWhatIsBelow) {
    auto cover = std::make_shared<Quad>(800, 600);
    cover->touchable = false;
    // Added last, so it lies over everything and would take the tap if it were touchable.
    stage.addChild(cover);
    stage.tap(110, 110);
    EXPECT_EQ(seenA.size(), 2u);
}

}  // namespace
