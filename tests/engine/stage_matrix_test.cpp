// An object's transform to the stage is kept between two moves. Whatever changes on the way up
// (a place number of the object or of any ancestor, a new parent, a parent that dies, a tween)
// must give the product taken from scratch, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestTextures.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"

using namespace eng;

namespace {

// The product as the tree gives it, from the object up, with nothing kept.
Matrix fromScratch(const DisplayObject& o) {
    Matrix m = o.transformationMatrix();
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        m = Matrix::concat(m, p->transformationMatrix());
    return m;
}

bool sameBits(const Matrix& a, const Matrix& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Tree {
    Stage stage{800, 600};
    std::shared_ptr<Sprite> field = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> other = std::make_shared<Sprite>();
    std::shared_ptr<Image> unit = std::make_shared<Image>(testTexture(8, 8));
    Tree() {
        stage.addChild(field);
        field->addChild(layer);
        field->addChild(other);
        layer->addChild(unit);
        field->x = 13.7;
        layer->y = -2.25;
        other->x = 0.1;
        other->scaleY = 1.5;
        unit->x = 100.3;
        unit->y = 41.9;
    }
};

struct Change {
    std::string what;
    std::function<void(Tree&)> apply;
};

TEST(StageMatrix, FollowsEveryChangeOnTheWayUp) {
    const std::vector<Change> changes = {
        {"the object moves", [](Tree& t) { t.unit->x += 0.3; }},
        {"the object turns", [](Tree& t) { t.unit->rotation = 0.7; }},
        {"the object is mirrored", [](Tree& t) { t.unit->scaleX = -1; }},
        {"the object's pivot moves", [](Tree& t) { t.unit->pivotY = 4; }},
        {"its parent moves", [](Tree& t) { t.layer->x = 5.5; }},
        {"its parent scales", [](Tree& t) { t.layer->scaleX *= 0.75; }},
        {"the top layer shakes", [](Tree& t) { t.field->y = 3.1; }},
        {"the top layer scrolls", [](Tree& t) { t.field->x -= 7; }},
        {"the stage itself moves", [](Tree& t) { t.stage.x = 2; }},
        {"the object gets another parent", [](Tree& t) { t.other->addChild(t.unit); }},
        {"its parent gets another parent", [](Tree& t) { t.other->addChild(t.layer); }},
        {"its parent leaves the tree", [](Tree& t) { t.layer->removeFromParent(); }},
        {"its parent dies", [](Tree& t) {
             t.field->removeChild(t.layer.get());
             t.layer.reset();
         }},
        {"a tween moves its parent", [](Tree& t) {
             Juggler j;
             j.tween(t.layer, 1).moveTo(40, 12.5);
             j.advanceTime(0.3);
         }},
        {"several changes at once", [](Tree& t) {
             t.unit->y -= 1.1;
             t.layer->rotation = -0.2;
             t.field->scaleY = 0.9;
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tree t;
        const Matrix before = t.unit->getTransformationMatrix(nullptr);
        ASSERT_TRUE(sameBits(before, fromScratch(*t.unit)));
        ASSERT_TRUE(sameBits(t.unit->getTransformationMatrix(nullptr), before));  // kept
        c.apply(t);
        const Matrix after = t.unit->getTransformationMatrix(nullptr);
        EXPECT_TRUE(sameBits(after, fromScratch(*t.unit)));
        EXPECT_FALSE(sameBits(after, before));
        // The points it places follow too.
        const Point p = t.unit->localToGlobal({3, 4});
        const Point q = fromScratch(*t.unit).transform({3, 4});
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
    }
}

// Writing a number with its own value, or moving a sibling, keeps the product as it is.
TEST(StageMatrix, ChangesBesideThePathLeaveItRight) {
    Tree t;
    const Matrix before = t.unit->getTransformationMatrix(nullptr);
    t.other->x = 400;
    t.other->addChild(std::make_shared<Image>(testTexture(4, 4)));
    t.unit->x = t.unit->x;
    EXPECT_TRUE(sameBits(t.unit->getTransformationMatrix(nullptr), before));
    EXPECT_TRUE(sameBits(fromScratch(*t.unit), before));
}

}  // namespace

// A watched object writes down every change of its own place, and nothing else: an object
// holding the watch of a whole list of units knows when any of them moved.
TEST(StageMatrix, AWatchedPlaceNotesEachChangeOfItsOwn) {
    struct Case {
        std::string what;
        std::function<void(Tree&)> apply;
        bool noted;
    };
    const std::vector<Case> cases = {
        {"x", [](Tree& t) { t.unit->x += 1; }, true},
        {"y", [](Tree& t) { t.unit->y = 3; }, true},
        {"pivot x", [](Tree& t) { t.unit->pivotX = 2; }, true},
        {"pivot y", [](Tree& t) { t.unit->pivotY = 2; }, true},
        {"scale x", [](Tree& t) { t.unit->scaleX = -1; }, true},
        {"scale y", [](Tree& t) { t.unit->scaleY *= 2; }, true},
        {"rotation", [](Tree& t) { t.unit->rotation = 0.5; }, true},
        {"another parent", [](Tree& t) { t.other->addChild(t.unit); }, true},
        {"out of the tree", [](Tree& t) { t.unit->removeFromParent(); }, true},
        {"its parent moves", [](Tree& t) { t.layer->x = 9; }, false},
        {"its alpha", [](Tree& t) { t.unit->alpha = 0.5; }, false},
    };
    for (const Case& c : cases) {
        Tree t;
        std::uint64_t watch = 0;
        t.unit->watchPlace(&watch);
        EXPECT_EQ(t.unit->placeWatch(), &watch);
        c.apply(t);
        if (c.noted)
            EXPECT_EQ(watch, ChangeClock::now()) << c.what;
        else
            EXPECT_EQ(watch, 0u) << c.what;
        t.unit->watchPlace(nullptr);
        t.unit->x += 1;  // no longer watched
        EXPECT_NE(watch, ChangeClock::now()) << c.what;
    }
}
