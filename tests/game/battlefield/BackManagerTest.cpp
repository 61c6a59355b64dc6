#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/BackManager.h"
#include "battlefield/BackObj.h"
#include "battlefield/LevelManager.h"
#include "core/GV.h"
#include "core/Game.h"
#include "game/battlefield/LevelFixture.h"
#include "support/Harness.h"

using fixture::Level;

namespace {

void start(Harness& h, int mission, int width = 200) {
    fixture::allCardsSeen();
    Level l;
    l.width = width;
    fixture::injectLevel(mission, l);
    h.startMission(mission);
}

TEST(BackManager, BuildsTheEpisodesPicturesAndGround) {
    Harness h;
    start(h, 2);
    auto& bm = *GV::BM;
    EXPECT_EQ(bm._num, 1);
    ASSERT_TRUE(bm._back1 && bm._back2);
    EXPECT_EQ(bm._back1->texture(), GV::assets->getTexture("Ba\xD1\x81k1"));
    EXPECT_EQ(bm._back1->x, 0);
    EXPECT_EQ(bm._back2->x, -900);
    // Its foot hides 10 px behind the ground strip.
    EXPECT_EQ(bm._back1->y, GV::grY + 10 - bm._back1->texture()->height);
    EXPECT_EQ(bm._back1->parent(), GV::game->_back.get());
    ASSERT_EQ(bm._gArr.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bm._gArr[i]->x, -10 + 119 * i);
        EXPECT_EQ(bm._gArr[i]->y, GV::grY);
        EXPECT_EQ(bm._gArr[i]->parent(), GV::game->lay_7.get());
        EXPECT_EQ(bm._gArr[i]->texture(), GV::assets->getTexture("Ground0000"));
    }
    // The first movement puts the second picture 898 px right of the first.
    GV::posX = -50;
    h.step();
    EXPECT_EQ(bm._back1->x, -1);
    EXPECT_EQ(bm._back2->x, -1 + 898);
}

TEST(BackManager, AMissionOfTheSameEpisodeReusesTheGround) {
    Harness h;
    start(h, 3);
    auto& bm = *GV::BM;
    auto pieces = bm._gArr;
    auto back1 = bm._back1;
    GV::posX = -400;
    h.stepSeconds(3);
    ASSERT_NE(bm._gN, 0);
    GV::game->free_level();

    start(h, 4);
    EXPECT_EQ(bm._gArr, pieces);
    EXPECT_EQ(bm._back1, back1);
    EXPECT_EQ(bm._gN, 0);
    EXPECT_EQ(bm._back1->x, 0);
    EXPECT_EQ(bm._back2->x, 898);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bm._gArr[i]->x, -10 + 119 * i);

    // Another episode builds new ones.
    GV::game->free_level();
    start(h, 13);
    EXPECT_EQ(bm._num, 2);
    EXPECT_NE(bm._gArr[0], pieces[0]);
    EXPECT_EQ(pieces[0]->parent(), nullptr);
    EXPECT_EQ(bm._back2->x, -900);
    EXPECT_EQ(bm._gArr[0]->texture(), GV::assets->getTexture("Ground0001"));
}

TEST(BackManager, TheCameraReachesATarget100PixelsAheadIn51Frames) {
    Harness h;
    start(h, 5);
    auto& stage = *GV::game->_stage;
    GV::posX = -100;
    std::vector<int> steps;
    int last = 0;
    while (stage.x != -100 && steps.size() < 200) {
        h.step();
        steps.push_back(last - static_cast<int>(stage.x));
        last = static_cast<int>(stage.x);
    }
    EXPECT_EQ(steps.size(), 51u);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 4), 7);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), 8);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 2), 12);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 24);
    // The background moved one pixel per moving frame, and stands with the camera.
    const double b1 = GV::BM->_back1->x;
    h.step(10);
    EXPECT_EQ(stage.x, -100);
    EXPECT_EQ(GV::BM->_back1->x, b1);
}

TEST(BackManager, PicturesWrapAndOverlapByTwoPixels) {
    Harness h;
    start(h, 6);
    auto& bm = *GV::BM;
    GV::posX = -1000;
    bm._back1->x = -899;
    bm._back2->x = 0;
    h.step();
    EXPECT_EQ(bm._back1->x, -1 + 898);
    bm._back2->x = -899;
    h.step();
    EXPECT_EQ(bm._back2->x, bm._back1->x + 898);
}

// However far the camera goes, the pictures cover the screen from edge to edge: on a 19.5:9
// phone two copies of 900 px once left the sky black on the right for good once the camera
// stood still with the first copy far enough left.
TEST(BackManager, PicturesCoverTheWholeScreenAtEveryScrollOnEveryWidth) {
    for (int w : {760, 888, 898, 899, 1083, 1111}) {
        SCOPED_TRACE("width " + std::to_string(w));
        Harness::Options o;
        if (w != 760) {
            o.desktop = false;
            o.screenW = w;
            o.screenH = 500;
        }
        Harness h(o);
        ASSERT_EQ(GV::scr_X, w);
        start(h, 6, 400);
        auto& bm = *GV::BM;
        std::vector<eng::Image*> copies{bm._back1.get(), bm._back2.get()};
        for (const auto& b : bm._backMore) copies.push_back(b.get());
        EXPECT_EQ(copies.size(), w > 898 ? 3u : 2u);
        int gaps = 0;
        for (int f = 0; f < 2000 && gaps < 3; ++f) {
            // The camera one step short of its target every frame: the pictures move a pixel.
            GV::game->_stage->x = -f;
            GV::posX = -f - 1;
            h.step();
            std::vector<std::pair<double, double>> spans;
            for (eng::Image* b : copies) {
                const eng::Point p = b->parent()->localToGlobal({b->x, b->y});
                spans.push_back({p.x, p.x + 900});
            }
            std::sort(spans.begin(), spans.end());
            double reached = 0;
            for (const auto& [a, b] : spans)
                if (a <= reached) reached = std::max(reached, b);
            if (reached < w) {
                ADD_FAILURE() << "frame " << f << ": the pictures end at " << reached;
                ++gaps;
            }
        }
    }
}

TEST(BackManager, GroundPiecesLeavingTheScreenGoToTheFarEndOneAFrame) {
    Harness h;
    start(h, 7);
    auto& bm = *GV::BM;
    auto& stage = *GV::game->_stage;
    stage.x = -111;
    GV::posX = -112;  // this frame's camera step: piece 0 to screen x -122, piece 1 to -3
    h.step();
    EXPECT_EQ(stage.x, -112);
    EXPECT_EQ(bm._gN, 1);
    EXPECT_EQ(bm._gArr[0]->x, -10 + 9 * 119);
    EXPECT_EQ(bm._gArr[1]->x, -10 + 119);
    stage.x = -1000;  // several pieces off screen at once
    GV::posX = -1001;
    h.step();
    EXPECT_EQ(bm._gN, 2);
    h.step();
    EXPECT_EQ(bm._gN, 3);
    // Piece 8 is followed by piece 0 again.
    bm._gN = 8;
    stage.x = -100000;
    GV::posX = -100001;
    h.step();
    EXPECT_EQ(bm._gN, 0);
}

TEST(BackManager, ANarrowLevelNeverMovesTheCamera) {
    Harness h;
    start(h, 8, 4);
    GV::posX = -300;
    h.step(5);
    EXPECT_EQ(GV::game->_stage->x, 0);
    EXPECT_EQ(GV::BM->_back2->x, -900);
}

TEST(BackObj, IsFreedOnceWhollyLeftOfTheScreen) {
    Harness h;
    start(h, 9);
    auto o = BackObj::make(400, 100, 3);
    GV::game->lay_0->addChild(o);
    o->_width = 60;
    auto& stage = *GV::game->_stage;
    stage.x = -460;
    h.step();
    EXPECT_FALSE(o->_isFree);
    stage.x = -461;
    h.step();
    EXPECT_TRUE(o->_isFree);
    EXPECT_EQ(o->parent(), nullptr);
    const auto& list = GV::game->objs.objects;
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [&](const auto& p) { return p.get() == o->asGameObject().get(); }),
              0);
    o->free();  // a second call does nothing
}

TEST(BackObj, TakesItsPictureByCodeAtItsTopLeftCorner) {
    Harness h;
    ASSERT_TRUE(fixture::loadPictures({{"ob_99_0000", 44, 110}}));
    start(h, 9);
    auto o = BackObj::make(70, 40, 99);
    EXPECT_EQ(o->_num, 99);
    EXPECT_EQ(o->_width, 44);
    ASSERT_TRUE(o->_sprite);
    EXPECT_EQ(o->_sprite->texture(), GV::assets->getTexture("ob_99_0000"));
    EXPECT_EQ(o->_sprite->x, 0);
    EXPECT_EQ(o->_sprite->y, 0);
    EXPECT_EQ(o->x, 70);
    EXPECT_EQ(o->y, 40);
}

}  // namespace

// A 19.5:9 phone widens the design area to 1083 px: the strip and the pictures must still reach
// the right edge, at the start and while the camera travels.
TEST(BackManager, AWidePhoneScreenIsCoveredToItsRightEdge) {
    Harness::Options o;
    o.screenW = 780;
    o.screenH = 360;
    o.desktop = false;
    Harness h(o);
    ASSERT_EQ(GV::scr_X, 1083);
    start(h, 2);
    auto& bm = *GV::BM;
    auto covered = [&](double screenX) {
        bool ground = false;
        for (auto& g : bm._gArr) {
            const double left = g->x + GV::game->_stage->x;
            ground = ground || (left <= screenX && screenX < left + g->texture()->width);
        }
        bool picture = false;
        for (auto* b : {bm._back1.get(), bm._back2.get()})
            picture = picture || (b->x <= screenX && screenX < b->x + b->texture()->width);
        return ground && picture;
    };
    EXPECT_TRUE(covered(0));
    EXPECT_TRUE(covered(GV::scr_X - 1));
    GV::posX = -2000;
    for (int f = 0; f < 600; ++f) {
        h.step();
        ASSERT_TRUE(covered(0) && covered(GV::scr_X - 1)) << "frame " << f;
    }
}
