#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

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

// A blast held against a whole list, over random battles where a hit moves things: the blast
// itself (knocked back), the camera, the next target, or takes a target away. The held box must
// find the very hits, in the same order, that a fresh `collision` finds at each test.
TEST(AmathCollision, HeldBoxFindsWhatCollisionFindsWhileHitsMoveThings) {
    using Walk = std::function<bool(Boxed&, Boxed&, Amath::HeldBox&)>;
    const Walk fresh = [](Boxed& blast, Boxed& t, Amath::HeldBox&) {
        return Amath::collision(blast, t);
    };
    const Walk held = [](Boxed&, Boxed& t, Amath::HeldBox& own) {
        return Amath::overlap(own.get(), Amath::boxOnStage(t));
    };
    // The hits of one battle drawn from `seed`, walked with `test`.
    auto battle = [](unsigned seed, const Walk& test) {
        std::mt19937 rng(seed);
        auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto stage = std::make_shared<eng::Sprite>();
        auto camera = std::make_shared<eng::Sprite>();
        auto blastLayer = std::make_shared<eng::Sprite>();
        stage->addChild(camera);
        camera->addChild(blastLayer);
        std::vector<std::shared_ptr<Boxed>> targets;
        const int n = pick(5, 40);
        for (int i = 0; i < n; ++i) {
            auto t = std::make_shared<Boxed>();
            t->x = pick(-60, 60);
            t->y = pick(-30, 30);
            t->_p2 = {double(pick(1, 30)), double(pick(1, 30))};
            camera->addChild(t);
            targets.push_back(t);
        }
        auto blast = std::make_shared<Boxed>();
        blast->_p1 = {-double(pick(5, 40)), -double(pick(5, 20))};
        blast->_p2 = {double(pick(5, 40)), double(pick(5, 20))};
        blastLayer->addChild(blast);
        std::vector<int> hits;
        for (int round = 0; round < 4; ++round) {
            Amath::HeldBox own(*blast);
            for (int i = static_cast<int>(targets.size()) - 1; i >= 0; --i) {
                if (i >= static_cast<int>(targets.size())) continue;
                if (!test(*blast, *targets[i], own)) continue;
                hits.push_back(i * 10 + round);
                switch (pick(0, 4)) {
                    case 0: blast->x += pick(-15, 15); break;
                    case 1: camera->x += pick(-20, 20); break;
                    case 2: blastLayer->y += pick(-10, 10); break;
                    case 3:
                        if (i > 0) targets[i - 1]->x = pick(-60, 60);
                        break;
                    default:
                        targets[i]->removeFromParent();
                        targets.erase(targets.begin() + i);
                }
            }
            blast->x = pick(-50, 50);  // the next blast elsewhere
        }
        return hits;
    };
    int moved = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const auto expected = battle(seed, fresh);
        EXPECT_EQ(battle(seed, held), expected) << "seed " << seed;
        moved += expected.size() > 1;
    }
    EXPECT_GT(moved, 50);  // the battles did have hits after a first one had moved things
}
}  // namespace
