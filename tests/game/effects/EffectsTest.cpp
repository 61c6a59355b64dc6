#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GV.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "effects/GravityObj.h"
#include "game/battlefield/LevelFixture.h"
#include "hud/TopMenu.h"
#include "support/Harness.h"

namespace {

// A running mission on an empty level, with debris pictures of known sizes.
struct Field {
    Harness h;
    Field() {
        fixture::allCardsSeen();
        fixture::Level l;
        l.width = 100;
        fixture::injectLevel(12, l);
        fixture::loadPictures({{"TestFx_0000", 5, 7},
                               {"TestFx_0001", 5, 7},
                               {"TestFx_0002", 5, 7},
                               {"TestOne_0000", 9, 9},
                               {"test_part", 20, 10}});
        h.startMission(12);
    }
    bool inEffects(const IGameObject* o) const { return GV::game->effects.contains(o); }
    // Among the members the effects list's walk visits (not those it passes over).
    bool walked(const IGameObject* o) const {
        const auto& v = GV::game->effects.objects;
        return std::any_of(v.begin(), v.end(), [o](const auto& e) { return e.get() == o; });
    }
    // Rest line of "test_part": grY - 10 / 2 + 5.
    int rest() const { return GV::grY; }
};

TEST(Effect, PlaysOnceCentredAndIsFreedOnItsLastFrame) {
    Field f;
    auto e = Effect::make(300, 200, "TestFx_", 24);
    ASSERT_TRUE(e->_sprite);
    EXPECT_EQ(e->_totalFrame, 2);
    EXPECT_EQ(e->_sprite->pivotX, 2);  // half of 5 and of 7, cut
    EXPECT_EQ(e->_sprite->pivotY, 3);
    EXPECT_EQ(e->_sprite->x, 300);
    EXPECT_EQ(e->_sprite->parent(), GV::game->lay_4.get());
    EXPECT_TRUE(f.inEffects(e.get()));
    EXPECT_TRUE(GV::animationClock->contains(e->_sprite.get()));
    auto clip = e->_sprite;
    int frames = 0, lastSeen = 0;
    while (!e->_isFree && frames < 100) {
        lastSeen = clip->currentFrame();
        f.h.step();
        ++frames;
    }
    EXPECT_TRUE(e->_isFree);
    EXPECT_EQ(lastSeen, 1);  // it was never left standing on its last frame
    EXPECT_FALSE(f.inEffects(e.get()));
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(GV::animationClock->contains(clip.get()));
    e->free();  // once only
}

TEST(Effect, AOneFrameEffectGoesOnItsFirstUpdate) {
    Field f;
    auto e = Effect::make(10, 10, "TestOne_", 24);
    EXPECT_EQ(e->_totalFrame, 0);
    f.h.step();
    EXPECT_TRUE(e->_isFree);
}

TEST(Effect, StandsStillWhilePaused) {
    Field f;
    auto e = Effect::make(10, 10, "TestFx_", 24);
    GV::isPlay = false;
    f.h.step(30);
    EXPECT_FALSE(e->_isFree);
    EXPECT_EQ(e->_sprite->currentFrame(), 0);
}

// An effect leaves in the frame its clip first shows its last frame, however it gets there,
// and its turns before that do nothing (they are passed over).
TEST(Effect, LeavesInTheFrameItsClipReachesTheLastFrame) {
    const struct {
        const char* name;
        int fps;
        int setAt;  // the frame its clip is set to its last frame from outside, or -1
    } cases[] = {
        {"TestFx_", 24, -1}, {"TestFx_", 12, -1}, {"TestFx_", 60, -1}, {"TestFx_", 5, -1},
        {"TestFx_", 24, 1},  {"TestFx_", 5, 4},
    };
    for (const auto& c : cases) {
        Field f;
        const int before = GV::game->effects.length();
        auto e = Effect::make(10, 10, c.name, c.fps);
        auto clip = e->_sprite;
        EXPECT_EQ(GV::game->effects.length(), before + 1);
        // Its clip shows frame 2 of 0..2 once two frames' time is spent.
        const int natural = static_cast<int>(std::ceil(2 * 60.0 / c.fps - 1e-9));
        const int expected = c.setAt > 0 ? std::min(c.setAt, natural) : natural;
        int freedAt = -1;
        for (int frame = 1; frame <= 200 && freedAt < 0; ++frame) {
            if (frame == c.setAt) clip->setCurrentFrame(e->_totalFrame);
            f.h.step();
            if (e->_isFree) {
                freedAt = frame;
                break;
            }
            EXPECT_LT(clip->currentFrame(), e->_totalFrame) << frame;
            // Still a member, passed over by the walk.
            EXPECT_TRUE(f.inEffects(e.get())) << frame;
            EXPECT_FALSE(f.walked(e.get())) << frame;
        }
        const std::string what = std::to_string(c.fps) + " fps, set at " + std::to_string(c.setAt);
        // A frame set before the step is seen by that step's update of the effects.
        EXPECT_EQ(freedAt, expected) << what;
        EXPECT_FALSE(f.inEffects(e.get())) << what;
        EXPECT_EQ(GV::game->effects.length(), before) << what;
    }
}

// An effect taken out of its list by hand dies while its clip plays on: the clip must not
// tell it of its last frame.
TEST(Effect, AClipOutlivingItsEffectTellsNoOne) {
    Field f;
    auto e = Effect::make(10, 10, "TestFx_", 24);
    std::weak_ptr<Effect> gone = e;
    auto clip = e->_sprite;
    GV::game->effects.remove(e.get());
    e.reset();
    ASSERT_TRUE(gone.expired());
    f.h.step(20);
    EXPECT_EQ(clip->currentFrame(), 2);  // it played on, and nothing was told
    EXPECT_EQ(clip->parent(), GV::game->lay_4.get());
}

// Freeing a level frees the effects still waiting for their last frame.
TEST(Effect, FreeingTheLevelFreesEffectsStillPlaying) {
    Field f;
    std::vector<std::weak_ptr<Effect>> made;
    for (int i = 0; i < 5; ++i) made.push_back(Effect::make(10 * i, 10, "TestFx_", 24));
    f.h.step();
    GV::game->free_level();
    EXPECT_EQ(GV::game->effects.length(), 0);
    for (const auto& w : made) EXPECT_TRUE(w.expired());
}

std::shared_ptr<GravityObj> piece(int y, bool right, double spX, double grX, double spY,
                                  double grav, double jY, double rot, double ang, int numR) {
    return GravityObj::make(300, y, "test_part", right, spX, grX, spY, grav, jY, rot, ang, numR);
}

TEST(GravityObj, ABounceListOfMinus4GivesUpwardSpeeds4Then2Then1) {
    Field f;
    auto g = piece(f.rest() - 100, true, 0, 0, 0, 0.8, -4, 0, 0, 0);
    EXPECT_EQ(g->_posY, f.rest());
    EXPECT_EQ(g->_sprite->parent(), GV::game->lay_2.get());
    std::vector<double> bounces;
    for (int i = 0; i < 170 && g->_isjump; ++i) {
        f.h.step();
        if (g->_sprite->y == g->_posY && g->_isjump && g->_speedY < 0)
            bounces.push_back(-g->_speedY);
    }
    EXPECT_EQ(bounces, (std::vector<double>{4, 2, 1}));
    EXPECT_FALSE(g->_isjump);
    EXPECT_EQ(g->_sprite->y, g->_posY);
    EXPECT_EQ(g->_gravY, 1);
}

TEST(GravityObj, ADeadDropRestsWithoutABounceAndSinksAfterThreeSeconds) {
    Field f;
    const int born = GV::real_time;
    auto g = piece(f.rest() - 60, true, 0, 0, 0, 0.8, 0, 0, 0, 0);
    int landings = 0;
    double lastY = g->_sprite->y;
    while (!g->_isFree && GV::real_time < born + 6000) {
        f.h.step();
        if (g->_isFree) break;
        EXPECT_EQ(g->_sprite->x, 300);
        if (g->_sprite->y == g->_posY && lastY != g->_posY) ++landings;
        if (GV::real_time <= born + 3000) {
            EXPECT_LE(g->_sprite->y, g->_posY);  // not sinking yet
        }
        lastY = g->_sprite->y;
    }
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(g->_isFree);
    // Sinking at 1 px a frame from the rest line to 50 px below the ground line takes 51 frames.
    EXPECT_NEAR(GV::real_time - born, 3000 + 51 * 1000 / 60.0, 40);
    EXPECT_FALSE(f.inEffects(g.get()));
}

// A piece lying still is passed over by the effects list's walk until it starts to sink, and
// starts in the very frame whose walk first sees the game's clock past its time, as it did when
// it was looked at every frame.
TEST(GravityObj, APieceLyingStillSinksInTheFrameItsTimeHasPassed) {
    const struct {
        const char* what;
        int above;  // px above its rest line
        double spX, grX, spY, jY, rot, ang;
        int numR;
    } cases[] = {
        {"a dead drop", 60, 0, 0, 0, 0, 0, 0, 0},
        {"a glide that stops", 0, 6, 0.5, 0, 0, 0, 0, 0},
        {"bounces", 40, 0, 0, -6, -4, 0, 0, 0},
        {"turns upright", 0, 0, 0, 0, 0, 0.1, 1.0, 2},
    };
    for (const auto& c : cases) {
        Field f;
        auto g = piece(f.rest() - c.above, true, c.spX, c.grX, c.spY, 0.8, c.jY, c.rot, c.ang,
                       c.numR);
        std::vector<int> clock;  // the game's clock after each frame
        int sankAt = -1, stillFrames = 0;
        for (int frame = 0; frame < 400 && sankAt < 0; ++frame) {
            f.h.step();
            clock.push_back(GV::real_time);
            if (g->_sprite->y > g->_posY) {
                sankAt = frame;
                break;
            }
            const bool still = g->_speedX == 0 && !g->_isjump && !g->_isRotation;
            EXPECT_TRUE(f.inEffects(g.get())) << c.what << " " << frame;
            if (still) {
                ++stillFrames;
                EXPECT_FALSE(f.walked(g.get())) << c.what << " " << frame;  // passed over while still
            }
        }
        ASSERT_GE(sankAt, 2) << c.what;
        EXPECT_GT(stillFrames, 100) << c.what;
        // The walk of frame k reads the clock as frame k - 1 left it.
        EXPECT_LT(g->_time, clock[static_cast<std::size_t>(sankAt - 1)]) << c.what;
        EXPECT_GE(g->_time, clock[static_cast<std::size_t>(sankAt - 2)]) << c.what;
    }
}

TEST(GravityObj, APieceBelowItsRestLineIsPutOnIt) {
    Field f;
    auto g = piece(f.rest() + 30, false, 0, 0, 0, 0.8, 0, 0, 0, 0);
    f.h.step();
    EXPECT_EQ(g->_sprite->y, g->_posY);
    EXPECT_FALSE(g->_isjump);
}

TEST(GravityObj, TheDragStopsTheGlideAtZero) {
    struct Case {
        bool right;
        double spX;
        std::vector<double> xs;
    };
    const Case cases[] = {{true, 3, {303, 304.8, 305.4, 305.4}},
                          {false, -3, {297, 295.2, 294.6, 294.6}}};
    for (const auto& c : cases) {
        Field f;
        auto g = piece(100, c.right, c.spX, 1.2, 0, 0, 0, 0, 0, 0);
        for (double x : c.xs) {
            f.h.step();
            EXPECT_NEAR(g->_sprite->x, x, 1e-9) << c.right;
        }
        EXPECT_EQ(g->_speedX, 0);
    }
}

TEST(GravityObj, Turning) {
    struct Case {
        const char* name;
        bool right;
        double ang;
        int numR;
        bool landsAtOnce;
        double finalRotation;
    };
    const Case cases[] = {
        {"threeHalfTurnsRight", true, 0, 3, false, 3 * 3.14},
        {"twoHalfTurnsLeft", false, 0, 2, false, -2 * 3.14},
        {"landingCutsItToOneRight", true, 0, 3, true, 3.14},
        {"landingCutsItToOneLeft", false, 0, 3, true, -3.14},
        {"tiltedTurnsBackUpright", true, 1.5, 1, false, 0},
        {"noTurns", true, 0.7, 0, false, 0.7},
    };
    for (const auto& c : cases) {
        Field f;
        // In the air without gravity, or one pixel above the ground and falling.
        auto g = c.landsAtOnce ? piece(f.rest() - 1, c.right, 0, 0, 2, 0.8, 0, 0.05, c.ang, c.numR)
                               : piece(100, c.right, 0, 0, 0, 0, 0, 0.1, c.ang, c.numR);
        f.h.step(170);  // well within the three seconds before sinking
        EXPECT_NEAR(g->_sprite->rotation, c.finalRotation, 1e-9) << c.name;
        EXPECT_FALSE(g->_isRotation) << c.name;
    }
}

TEST(GravityObj, APauseDoesNotBringTheSinkingForward) {
    Field f;
    auto g = piece(f.rest() - 20, true, 0, 0, 0, 0.8, 0, 0, 0, 0);
    f.h.step(30);
    GV::TM->pause_game();
    ASSERT_FALSE(GV::isPlay);
    f.h.stepSeconds(10);
    GV::isPlay = true;  // as the pause screen's continue does
    GV::tweens->resumeAll();
    int played = 30;
    while (g->_sprite->y <= g->_posY && played < 400) {
        f.h.step();
        ++played;
    }
    EXPECT_NEAR(played, 180, 3);
}

}  // namespace
