#include <gtest/gtest.h>

#include <algorithm>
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
// The quick look that passes over far-off units may never pass over one the exact test would
// hit. Random trees: the mine's and the units' layers under a camera under the stage, each with
// its own offset and scale (mirrored too), sometimes turned; units mirrored, scaled, turned,
// pivoted, and placed so that many boxes just touch, just overlap or just miss by a hair.
TEST(AmathCollision, ReachNeverPassesOverABoxThatOverlaps) {
    std::mt19937 rng(7);
    auto real = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto scale = [&] {
        switch (pick(0, 5)) {
            case 0: return -1.0;
            case 1: return 1.0;
            case 2: return real(0.05, 3);
            case 3: return -real(0.05, 3);
            default: return 1.0;
        }
    };
    int hits = 0, passedOver = 0, turnedParents = 0;
    for (int tree = 0; tree < 400; ++tree) {
        auto stage = std::make_shared<eng::Sprite>();
        auto camera = std::make_shared<eng::Sprite>();
        stage->addChild(camera);
        camera->x = real(-2000, 2000);
        camera->y = real(-50, 50);
        if (pick(0, 3) == 0) camera->scaleX = scale();
        if (pick(0, 3) == 0) camera->scaleY = scale();
        std::vector<std::shared_ptr<eng::Sprite>> layers;
        for (int l = 0; l < 6; ++l) {  // more layers than the look keeps
            auto layer = std::make_shared<eng::Sprite>();
            camera->addChild(layer);
            if (pick(0, 1)) layer->x = real(-100, 100);
            if (pick(0, 2) == 0) layer->scaleX = scale();
            if (pick(0, 5) == 0) {
                layer->rotation = real(-3.2, 3.2);
                ++turnedParents;
            }
            layers.push_back(layer);
        }
        auto mine = std::make_shared<Boxed>();
        mine->_p1 = {real(-20, 0), real(-20, 0)};
        mine->_p2 = {real(0, 30), real(0, 30)};
        mine->x = real(-300, 300);
        if (pick(0, 3) == 0) mine->scaleX = scale();
        layers[0]->addChild(mine);
        const Amath::StageBox box = Amath::boxOnStage(*mine);
        std::vector<std::shared_ptr<Boxed>> units;
        for (int u = 0; u < 60; ++u) {
            auto unit = std::make_shared<Boxed>();
            unit->_p1 = {real(-40, 0), real(-60, 0)};
            unit->_p2 = {real(0, 40), real(0, 10)};
            if (pick(0, 2) == 0) unit->scaleX = scale();
            if (pick(0, 4) == 0) unit->scaleY = scale();
            if (pick(0, 6) == 0) unit->rotation = real(-3.2, 3.2);
            if (pick(0, 4) == 0) unit->pivotX = real(-20, 20);
            layers[pick(0, 5)]->addChild(unit);
            unit->y = real(-40, 40);
            // Most units near the mine, some far away; one in three moved until its box's edge
            // sits on the mine's, give or take a hair.
            unit->x = pick(0, 3) == 0 ? real(-5000, 5000) : real(-400, 400);
            if (pick(0, 2) == 0) {
                const Amath::StageBox ub = Amath::boxOnStage(*unit);
                const double ownEdge = pick(0, 1) ? std::max(box.p1.x, box.p2.x) : std::min(box.p1.x, box.p2.x);
                const double unitEdge = pick(0, 1) ? std::max(ub.p1.x, ub.p2.x) : std::min(ub.p1.x, ub.p2.x);
                const eng::Matrix toStage = unit->parent()->getTransformationMatrix(nullptr);
                if (toStage.a != 0)
                    unit->x = unit->x + (ownEdge - unitEdge) / toStage.a +
                              real(-1e-3, 1e-3) * pick(0, 1);
            }
            units.push_back(unit);
        }
        // The units tested one after another, as a mine tests the heroes, the camera now and
        // then moving in between (every layer's place is then taken again).
        Amath::Reach reach;
        for (int u = 0; u < static_cast<int>(units.size()); ++u) {
            Boxed* unit = units[u].get();
            if (pick(0, 20) == 0) camera->x = camera->x + real(-50, 50);
            const Amath::StageBox mineNow = Amath::boxOnStage(*mine);
            const bool exact = Amath::overlap(mineNow, Amath::boxOnStage(*unit));
            const bool may = reach.mayOverlap(mineNow, *unit);
            hits += exact;
            passedOver += !may;
            if (exact) {
                EXPECT_TRUE(may) << "tree " << tree << " unit " << u;
            }
            if (!may) EXPECT_FALSE(exact);
        }
    }
    EXPECT_GT(hits, 500);          // many boxes did overlap, many at the very edge
    EXPECT_GT(passedOver, 5000);   // and the quick look did pass over the far ones
    EXPECT_GT(turnedParents, 100);  // turned layers were among them
}

// Without a parent, or under a turned one, no box is passed over, however far.
TEST(AmathCollision, ReachLeavesTurnedOrLooseBoxesToTheExactTest) {
    auto layer = std::make_shared<eng::Sprite>();
    auto unit = std::make_shared<Boxed>();
    Amath::Reach reach;
    const Amath::StageBox far{{10000, 0}, {10010, 10}};
    EXPECT_TRUE(reach.mayOverlap(far, *unit));
    layer->addChild(unit);
    EXPECT_FALSE(reach.mayOverlap(far, *unit));
    layer->rotation = 0.01;
    EXPECT_TRUE(reach.mayOverlap(far, *unit));  // the layer's turn is seen at once
}
}  // namespace
