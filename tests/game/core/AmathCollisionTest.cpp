#include <gtest/gtest.h>

#include "core/Amath.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace {
// Objects with a hit box, as units and projectiles carry them.
struct Boxed : eng::Quad {
    Boxed() : eng::Quad(1, 1) {}
    eng::Point _p1{0, 0}, _p2{10, 10};
};

TEST(AmathCollision, StrictOverlapThroughTheDisplayTransforms) {
    auto layer = std::make_shared<eng::Sprite>();
    auto a = std::make_shared<Boxed>();
    auto b = std::make_shared<Boxed>();
    layer->addChild(a);
    layer->addChild(b);
    struct Case {
        double bx, by;
        bool hit;
    };
    const Case cases[] = {
        {10, 0, false},  // shares the right edge
        {0, 10, false},  // shares the bottom edge
        {9.5, 0, true},  // half a unit of overlap
        {-9.9, -9.9, true}, {-10, 0, false}, {20, 20, false},
    };
    for (const auto& c : cases) {
        b->x = c.bx;
        b->y = c.by;
        EXPECT_EQ(Amath::collision(*a, *b), c.hit) << c.bx << "," << c.by;
        EXPECT_EQ(Amath::collision(*b, *a), c.hit) << c.bx << "," << c.by;
    }
    // Moving the shared container (the camera) moves both boxes alike.
    b->x = 9.5;
    b->y = 0;
    layer->x = -300;
    EXPECT_TRUE(Amath::collision(*a, *b));
    // A box in another container is compared in stage coordinates.
    auto other = std::make_shared<eng::Sprite>();
    auto c = std::make_shared<Boxed>();
    other->addChild(c);
    c->x = -300 + 9.5;
    EXPECT_TRUE(Amath::collision(*a, *c));
    c->x = -300 + 10;
    EXPECT_FALSE(Amath::collision(*a, *c));
}
}  // namespace
