/*
 * Checks the display tree from its matrices up: bounds in any coordinate space, hit tests, the
 * child list, and the events sent as objects are added, removed, broadcast to or disposed. Most
 * tests build a small tree by hand, change it through the public calls and compare positions,
 * order or recorded events. Objects are held by shared_ptr, and several tests let go of their own
 * reference on purpose to see who still keeps an object alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TestTextures.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace eng;

namespace {

constexpr double kPi = std::numbers::pi;

// Compares with a tolerance because rotated bounds come from sines and cosines, which leave tiny
// remainders where the exact answer is a whole number.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// The order matters: scaling first takes (1, 1) to (2, 3) and then to (12, 23), while moving first
// takes it to (11, 21) and then to (22, 63).
TEST(Geom, MatrixConcatAppliesFirstThenSecond) {
    Matrix scale{2, 0, 0, 3, 0, 0};
    Matrix move{1, 0, 0, 1, 10, 20};
    Point p = Matrix::concat(scale, move).transform({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 23);
    p = Matrix::concat(move, scale).transform({1, 1});
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 63);
}

// Mirroring, uneven scale, rotation, pivot and offset are combined so that no term of the inverse
// can go wrong unnoticed. The determinant is -2 * 0.5 = -1, so an inverse exists.
TEST(Geom, InvertedUndoesARotatedScaledMatrix) {
    Quad q(10, 10);
    q.x = 30;
    q.y = -7;
    q.rotation = 0.7;
    q.scaleX = -2;
    q.scaleY = 0.5;
    q.pivotX = 3;
    Matrix m = q.transformationMatrix();
    Point p = m.inverted().transform(m.transform({4, 9}));
    EXPECT_NEAR(p.x, 4, 1e-9);
    EXPECT_NEAR(p.y, 9, 1e-9);
}

// Counted as a point, the empty rectangle at (100, 100) would stretch the union with a to 100 x
// 100. The last check has the empty one on the left, so neither side may be treated specially.
TEST(Geom, UnitedIgnoresEmptyRects) {
    Rect a{0, 0, 10, 10}, b{20, 5, 5, 10}, empty{100, 100, 0, 0};
    expectRect(a.united(b), 0, 0, 25, 15);
    expectRect(a.united(empty), 0, 0, 10, 10);
    expectRect(empty.united(b), 20, 5, 5, 10);
}

// A 20 x 10 quad under a parent, in several transforms: its bounds in the parent's space and
// whether a global point hits it.
struct TransformCase {
    const char* what;
    // The pivot is in the quad's own unscaled pixels and the rotation in radians.
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rect bounds;
    // Both points are given in the parent's space, like the bounds; the test adds the parent's
    // offset before it asks the stage.
    Point inside, outside;
};

class Transforms : public testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, BoundsAndHits) {
    const TransformCase& c = GetParam();
    Stage stage(800, 600);
    auto parent = std::make_shared<Sprite>();
    parent->x = 100;
    parent->y = 50;
    stage.addChild(parent);
    auto q = std::make_shared<Quad>(20, 10);
    q->x = c.x;
    q->y = c.y;
    q->pivotX = c.pivotX;
    q->pivotY = c.pivotY;
    q->scaleX = c.scaleX;
    q->scaleY = c.scaleY;
    q->rotation = c.rotation;
    parent->addChild(q);

    // The parent is only shifted by (100, 50), so the global bounds must be the parent-space
    // bounds moved by that much, with the same size.
    Rect b = q->bounds();
    expectRect(b, c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height);
    Rect g = q->getBounds(nullptr);
    expectRect(g, c.bounds.x + 100, c.bounds.y + 50, c.bounds.width, c.bounds.height);
    EXPECT_EQ(stage.hitTest({c.inside.x + 100, c.inside.y + 50}), q.get()) << c.what;
    // A miss lands on the stage rather than on nothing, so this asks only that the quad is not
    // what was hit.
    EXPECT_NE(stage.hitTest({c.outside.x + 100, c.outside.y + 50}), q.get()) << c.what;
    // Round trip through the global space.
    Point local = q->globalToLocal(q->localToGlobal({3, 4}));
    EXPECT_NEAR(local.x, 3, 1e-9);
    EXPECT_NEAR(local.y, 4, 1e-9);
}

// A point has the pivot subtracted, is scaled, then turned, then moved to x and y. Mirrored about
// pivot 5, the quad's 0..20 becomes -5..15, then -15..5, and at x 50 it spans 35..55. A quarter
// turn takes (x, y) to (-y, x), so the 20 x 10 quad spans 40..50 by 0..20. The last case fixes the
// order of scale and turn: turning before mirroring would give 50..60 by 0..20 instead.
INSTANTIATE_TEST_SUITE_P(
    Display, Transforms,
    testing::Values(
        TransformCase{"plain", 5, 5, 0, 0, 1, 1, 0, {5, 5, 20, 10}, {6, 6}, {26, 6}},
        TransformCase{"pivot at centre", 50, 50, 10, 5, 1, 1, 0, {40, 45, 20, 10}, {41, 46}, {39, 50}},
        TransformCase{"scaled", 0, 0, 0, 0, 2, 3, 0, {0, 0, 40, 30}, {39, 29}, {41, 10}},
        TransformCase{"mirrored about its pivot", 50, 0, 5, 0, -1, 1, 0, {35, 0, 20, 10}, {54, 5}, {56, 5}},
        TransformCase{"mirrored vertically", 0, 50, 0, 0, 1, -1, 0, {0, 40, 20, 10}, {5, 45}, {5, 51}},
        TransformCase{"quarter turn", 50, 0, 0, 0, 1, 1, kPi / 2, {40, 0, 10, 20}, {45, 15}, {55, 15}},
        TransformCase{"half turn about the pivot", 50, 50, 10, 5, 1, 1, kPi, {40, 45, 20, 10}, {42, 46}, {61, 50}},
        TransformCase{"turned and mirrored", 50, 0, 0, 0, -1, 1, kPi / 2, {40, -20, 10, 20}, {45, -15}, {45, 5}}),
    [](const auto& info) {
        // GoogleTest allows no spaces in test names, so they become underscores. The descriptions
        // must stay distinct after that, as names within a suite may not repeat.
        std::string n = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Display, ContainerBoundsCoverChildrenInAnySpace) {
    Stage stage(800, 600);
    auto outer = std::make_shared<Sprite>();
    outer->x = 10;
    outer->scaleX = 2;
    stage.addChild(outer);
    auto inner = std::make_shared<Sprite>();
    inner->y = 100;
    outer->addChild(inner);
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);
    b->x = 30;
    b->y = 20;
    inner->addChild(a);
    inner->addChild(b);

    // The children cover 0..10 and 30..40 across, 0..10 and 20..30 down, which makes 40 x 30. Seen
    // globally, outer doubles the width to 80 and shifts it by 10.
    expectRect(inner->getBounds(inner.get()), 0, 0, 40, 30);
    expectRect(inner->getBounds(outer.get()), 0, 100, 40, 30);
    expectRect(inner->getBounds(nullptr), 10, 100, 80, 30);
    expectRect(a->getBounds(b.get()), -30, -20, 10, 10);  // a sibling's space
    // The width is measured in the parent's space, so the object's own scale of 2 counts.
    EXPECT_DOUBLE_EQ(outer->width(), 80);

    auto empty = std::make_shared<Sprite>();
    empty->x = 7;
    empty->y = 8;
    outer->addChild(empty);
    // A container without children still has a place: a zero-sized rectangle at its own position,
    // not at the origin of the space asked for.
    expectRect(empty->getBounds(outer.get()), 7, 8, 0, 0);
}

TEST(Display, SetWidthScalesAndKeepsMirroring) {
    auto q = std::make_shared<Quad>(20, 10);
    q->scaleX = -1;
    // The quad is 20 wide, so 60 needs a scale of 3, and the sign of the old scale is kept. A
    // plain division by the current width would lose the mirroring.
    q->setWidth(60);
    EXPECT_DOUBLE_EQ(q->scaleX, -3);
    EXPECT_DOUBLE_EQ(q->width(), 60);
    q->setHeight(5);
    EXPECT_DOUBLE_EQ(q->scaleY, 0.5);
}

TEST(Display, HitTestIsTopDownAndSkipsHiddenOrUntouchable) {
    Stage stage(800, 600);
    auto bottom = std::make_shared<Quad>(100, 100);
    auto top = std::make_shared<Quad>(100, 100);
    stage.addChild(bottom);
    stage.addChild(top);
    // The child added last lies on top and is tried first.
    EXPECT_EQ(stage.hitTest({50, 50}), top.get());
    top->visible = false;
    EXPECT_EQ(stage.hitTest({50, 50}), bottom.get());
    top->visible = true;
    top->touchable = false;
    EXPECT_EQ(stage.hitTest({50, 50}), bottom.get());
    top->touchable = true;
    top->alpha = 0;  // transparent but there: still catches touches
    EXPECT_EQ(stage.hitTest({50, 50}), top.get());
    EXPECT_EQ(stage.hitTest({500, 500}), &stage);  // nothing else: the stage itself
}

// The flag is switched off two levels above the quad, whose own flag stays on. The search must
// then go on to the sibling below instead of stopping at the layer.
TEST(Display, UntouchableContainerHidesItsWholeSubtree) {
    Stage stage(800, 600);
    auto under = std::make_shared<Quad>(100, 100);
    stage.addChild(under);
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    auto deep = std::make_shared<Sprite>();
    layer->addChild(deep);
    auto q = std::make_shared<Quad>(100, 100);
    deep->addChild(q);
    EXPECT_EQ(stage.hitTest({10, 10}), q.get());
    layer->touchable = false;
    EXPECT_EQ(stage.hitTest({10, 10}), under.get());
}

TEST(Display, ImageTakesItsTexturePivot) {
    auto img = std::make_shared<Image>(testTexture(40, 20, 10, 15));
    EXPECT_DOUBLE_EQ(img->pivotX, 10);
    EXPECT_DOUBLE_EQ(img->pivotY, 15);
    img->x = 100;
    img->y = 100;
    // The pivot (10, 15) lands on (100, 100), so the picture starts at (90, 85).
    expectRect(img->bounds(), 90, 85, 40, 20);
    img->setTexture(testTexture(10, 10, 1, 2));  // keeps the pivot by default
    EXPECT_DOUBLE_EQ(img->pivotX, 10);
    // With false as second argument, the pivot is taken from the new texture.
    img->setTexture(testTexture(10, 10, 1, 2), false);
    EXPECT_DOUBLE_EQ(img->pivotX, 1);
    EXPECT_DOUBLE_EQ(img->pivotY, 2);
}

TEST(Display, ImageWithoutTextureIsEmptyAndNeverHit) {
    Stage stage(800, 600);
    auto img = std::make_shared<Image>(nullptr);
    img->x = 5;
    stage.addChild(img);
    expectRect(img->bounds(), 5, 0, 0, 0);
    // The point is exactly the corner of the empty bounds, so a hit test that counts edges without
    // looking at the size would find the image here.
    EXPECT_EQ(stage.hitTest({5, 0}), &stage);
}

TEST(Display, ChildListOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = std::make_shared<Quad>(1, 1), b = std::make_shared<Quad>(1, 1),
         d = std::make_shared<Quad>(1, 1);
    a->name = "a";
    c->addChild(a);
    c->addChild(b);
    // The order is now d a b. Moving d to the top makes it a b d, and adding a again makes it b d
    // a, still with three children.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildAt(0), d.get());
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    EXPECT_EQ(c->getChildByName("a"), a.get());
    c->setChildIndex(d.get(), 5);  // clamped to the top
    EXPECT_EQ(c->getChildAt(2), d.get());
    c->addChild(a);  // re-adding moves it to the top
    EXPECT_EQ(c->getChildAt(2), a.get());
    EXPECT_EQ(c->numChildren(), 3);

    auto other = std::make_shared<Sprite>();
    // No removal from c comes first: adding to a new parent has to take the child out of the old
    // one, or it would be listed twice.
    other->addChild(b);  // moving to another parent
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(c->getChildIndex(b.get()), -1);
    EXPECT_EQ(c->numChildren(), 2);
}

// Children leave an empty slot that is closed up later; whatever reads the list by position,
// or draws it, sees the children in their order without gaps, however many came and went.
TEST(Display, ChildrenLeavingAndComingKeepTheirOrder) {
    auto c = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Quad>> q;
    for (int i = 0; i < 10; ++i) {
        q.push_back(std::make_shared<Quad>(1, 1));
        q.back()->name = std::string(1, char('a' + i));
        c->addChild(q.back());
    }
    auto names = [&] {
        std::string s;
        for (int i = 0; i < c->numChildren(); ++i) s += c->getChildAt(i)->name;
        return s;
    };
    // Taking c and f out of a..j leaves abdeghij, and c then returns at the end. h, once at index
    // 7, must now be found at 5, because indices count children and not slots.
    c->removeChild(q[2].get());
    c->removeChild(q[5].get());
    c->addChild(q[2]);  // back on top
    EXPECT_EQ(q[7]->parent(), c.get());
    EXPECT_EQ(c->getChildIndex(q[7].get()), 5);
    EXPECT_EQ(names(), "abdeghijc");
    c->removeChild(q[9].get());  // the top slot
    c->removeChild(q[0].get());
    c->removeChild(q[0].get());  // not a child any more: nothing
    EXPECT_EQ(c->getChildIndex(q[0].get()), -1);
    EXPECT_EQ(c->numChildren(), 7);
    EXPECT_EQ(names(), "bdeghic");
    std::string seen;
    for (const auto& ch : c->children()) seen += ch->name;
    EXPECT_EQ(seen, "bdeghic");
    // The insert position also counts children only: a goes in after b and d. Removing index 3
    // then takes e, and moving i to the front gives ibdaghc.
    c->addChildAt(q[0], 2);
    EXPECT_EQ(names(), "bdaeghic");
    EXPECT_EQ(c->removeChildAt(3)->name, "e");
    c->setChildIndex(q[8].get(), 0);
    EXPECT_EQ(names(), "ibdaghc");
    // Index and position must undo each other for each child, whatever has been moved before.
    for (int i = 0; i < c->numChildren(); ++i) EXPECT_EQ(c->getChildIndex(c->getChildAt(i)), i);
    // Most of them leave at once (past half the list): found and counted as before.
    for (const char* n : {"i", "d", "g", "h", "c"}) c->removeChild(c->getChildByName(n));
    // Five of ibdaghc have left, and the two that stay keep their order, b before a.
    EXPECT_EQ(names(), "ba");
    EXPECT_EQ(c->getChildIndex(q[0].get()), 1);
}

// Drawing and touching skip the slots children left, in the middle of a frame's changes.
TEST(Display, HitsAndBoundsIgnoreLeftSlots) {
    auto c = std::make_shared<Sprite>();
    auto low = std::make_shared<Quad>(10, 10), mid = std::make_shared<Quad>(10, 10),
         top = std::make_shared<Quad>(10, 10);
    mid->x = 100;
    top->x = 200;
    for (auto& o : {low, mid, top}) c->addChild(o);
    c->removeChild(mid.get());
    // Asked of the container itself, which has no stage here, a miss gives null. The point lies
    // where mid was, between the two remaining quads.
    EXPECT_EQ(c->hitTest({105, 5}), nullptr);
    EXPECT_EQ(c->hitTest({205, 5}), top.get());
    const Rect r = c->getBounds(c.get());
    EXPECT_DOUBLE_EQ(r.x, 0);
    // The bounds run from low at 0 to the right edge of top at 210; the gap between them does not
    // matter.
    EXPECT_DOUBLE_EQ(r.width, 210);
    c->dispose();
}

TEST(Display, RefusesCyclesAndBadIndices) {
    // Has to exist before the refused calls, so that it can collect what they log.
    LogCapture log;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    // Adding a parent to its own descendant would make the two own each other and send any walk
    // over the tree round in circles. Adding an object to itself is the shortest such loop. Both
    // are refused and leave the tree as it was.
    inner->addChild(outer);
    outer->addChild(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 0);
    // A bad index gives null and changes nothing.
    EXPECT_EQ(outer->removeChildAt(7), nullptr);
    EXPECT_EQ(outer->getChildAt(-1), nullptr);
    EXPECT_TRUE(log.contains("itself"));
    EXPECT_TRUE(log.contains("out of range"));
}

// The parent dies at the end of the inner block while the test still holds the child. The child's
// link back must be cleared then, or parent() and stage() would follow a dead object.
TEST(Display, ChildOutlivingItsParentForgetsIt) {
    auto child = std::make_shared<Quad>(1, 1);
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(Display, AddedAndStageEventsReachTheWholeSubtree) {
    Stage stage(800, 600);
    std::vector<std::string> seen;
    auto branch = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    branch->addChild(leaf);
    // Both pointers are cast to the base type so that the two pairs have one type, which the
    // braced list in this loop needs.
    for (auto [obj, tag] : {std::pair{static_cast<DisplayObject*>(branch.get()), "branch"},
                            std::pair{static_cast<DisplayObject*>(leaf.get()), "leaf"}}) {
        // The listeners run long after this loop, so they capture their own copies of the tag and
        // the type.
        std::string t = tag;
        for (const char* type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE,
                                 Event::REMOVED_FROM_STAGE}) {
            std::string ty = type;
            obj->addEventListener(type, [&seen, t, ty](Event&) { seen.push_back(t + " " + ty); });
        }
    }
    stage.addChild(branch);
    // Being added concerns only the branch itself, whereas reaching the stage concerns everything
    // below it too, parent before child.
    EXPECT_EQ(seen, (std::vector<std::string>{"branch added", "branch addedToStage",
                                              "leaf addedToStage"}));
    EXPECT_EQ(leaf->stage(), &stage);
    seen.clear();
    branch->removeFromParent();
    EXPECT_EQ(seen, (std::vector<std::string>{"branch removed", "branch removedFromStage",
                                              "leaf removedFromStage"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    seen.clear();
    auto off = std::make_shared<Sprite>();
    off->addChild(branch);  // not on the stage: no stage events
    EXPECT_EQ(seen, (std::vector<std::string>{"branch added"}));
}

TEST(Display, ListenerMayRemoveTheObjectWhileItIsBeingAdded) {
    Stage stage(800, 600);
    auto q = std::make_shared<Quad>(1, 1);
    // A shared_ptr captured by the quad's own listener would keep the quad alive for ever, and the
    // check for its end below could not succeed.
    std::weak_ptr<Quad> weak = q;
    q->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { weak.lock()->removeFromParent(); });
    stage.addChild(q);
    q.reset();
    // The listener has already taken the quad off the stage, so the test's reference was the last
    // one. Expiry shows that nothing in the adding code held on to it.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST(Display, BroadcastReceiversAreFixedBeforeTheFirstListener) {
    Stage stage(800, 600);
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    stage.addChild(a);
    stage.addChild(b);
    auto late = std::make_shared<Quad>(1, 1);
    int aRuns = 0, bRuns = 0, lateRuns = 0;
    double passed = 0;
    // Disposing is what silences b: it was already among the receivers, but its listeners are gone
    // when its turn comes. Removed without disposing, it would still hear this frame.
    a->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++aRuns;
        passed = e.passedTime;
        stage.addChild(late);         // added during the broadcast: next frame
        b->removeFromParent(true);    // disposed during the broadcast: hears nothing more
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bRuns; });
    late->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++lateRuns; });
    stage.advanceTime(0.25);
    EXPECT_EQ(aRuns, 1);
    EXPECT_DOUBLE_EQ(passed, 0.25);
    EXPECT_EQ(bRuns, 0);
    EXPECT_EQ(lateRuns, 0);
    // The first listener runs again and adds late once more, which only moves a child that is
    // already there; late must still hear this frame exactly once.
    stage.advanceTime(0.1);
    EXPECT_EQ(lateRuns, 1);
}

TEST(Display, BroadcastKeepsAReceiverAliveThatFreesItself) {
    Stage stage(800, 600);
    auto q = std::make_shared<Quad>(1, 1);
    Quad* raw = q.get();
    bool after = false;
    // Captures the raw pointer, since a shared_ptr would keep the quad alive by itself and prove
    // nothing about the broadcast.
    raw->addEventListener(Event::ENTER_FRAME, [&, raw](Event&) {
        raw->removeFromParent(true);
        after = raw->parent() == nullptr;  // still a valid object here
    });
    stage.addChild(q);
    // From here the stage is the owner, and the listener takes the quad off it. Only a reference
    // held by the broadcast can keep the object valid until the listener returns.
    q.reset();
    stage.advanceTime(1.0 / 60);
    EXPECT_TRUE(after);
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST(Display, DisposeStopsListeningInTheWholeSubtree) {
    auto c = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(1, 1);
    c->addChild(q);
    // Any event type will do: disposing drops listeners whatever they listen for, on the container
    // and on its children.
    q->addEventListener("x", [](Event&) {});
    c->addEventListener("x", [](Event&) {});
    c->removeFromParent(true);  // no parent: disposes anyway
    EXPECT_FALSE(c->hasEventListener("x"));
    EXPECT_FALSE(q->hasEventListener("x"));
}

}  // namespace
