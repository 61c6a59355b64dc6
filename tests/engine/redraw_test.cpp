#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestTextures.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Display.h"
#include "engine/runtime/EventPump.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"

using namespace eng;

namespace {

// A small scene on a real headless display: a layer (what the camera scrolls) holding a quad, an
// image, a clip, a text and a spare child; a juggler runs the tweens and the clip. Each frame is
// one logic step, then the frame drawn only when its picture changed, as the window does it.
struct Scene {
    Scene() {
        display.stage().addChild(layer);
        clip->pause();
        for (const DisplayObjectPtr& o : {DisplayObjectPtr(quad), DisplayObjectPtr(image),
                                          DisplayObjectPtr(clip), DisplayObjectPtr(text),
                                          DisplayObjectPtr(spare)})
            layer->addChild(o);
        juggler.add(clip);
        frame();  // the first picture
    }
    ~Scene() {
        juggler.purge();
        display.stage().removeChildren();
    }
    // One step: the juggler's time, then a draw if the picture changed. True when drawn.
    bool frame() {
        juggler.advanceTime(1.0 / 60);
        return display.renderIfChanged();
    }

    HeadlessDisplay display{120, 80, 120, 80};
    Juggler juggler;
    TexturePtr texA = testTexture(8, 8, 0, 0, "a"), texB = testTexture(8, 8, 0, 0, "b");
    std::shared_ptr<DisplayObjectContainer> layer = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 10, 0x336699);
    std::shared_ptr<Quad> spare = std::make_shared<Quad>(4, 4);
    std::shared_ptr<Image> image = std::make_shared<Image>(texA);
    std::shared_ptr<MovieClip> clip =
        std::make_shared<MovieClip>(std::vector<TexturePtr>{texA, texB}, 12);
    std::shared_ptr<TextField> text = std::make_shared<TextField>(60, 20, "one");
};

class RedrawTest : public ::testing::Test, public Scene {
  protected:
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
};

TEST_F(RedrawTest, AStillPictureIsNeverDrawnAgain) {
    const long long drawn = display.framesDrawn();
    for (int i = 0; i < 120; ++i) EXPECT_FALSE(frame()) << "frame " << i;
    EXPECT_EQ(display.framesDrawn(), drawn);
    // Writing what is already there changes nothing either.
    quad->alpha = 1;
    quad->visible = true;
    quad->color = 0x336699;
    image->setTexture(texA);
    text->setText("one");
    text->setColor(0xffffff);
    clip->setCurrentFrame(0);
    EXPECT_FALSE(frame());
}

// Every kind of change to what a frame shows: the next frame is drawn, once, and the one after
// it is not.
TEST(Redraw, EveryKindOfChangeDrawsTheNextFrame) {
    Log::setQuiet(true);
    struct Case {
        const char* change;
        std::function<void(Scene&)> make;  // null: nothing changes
        bool once = true;                  // a running animation draws on
    };
    const Case cases[] = {
        {"nothing", nullptr},
        {"place", [](Scene& s) { s.quad->x += 3; }},
        {"scale", [](Scene& s) { s.image->scaleX = 2; }},
        {"rotation", [](Scene& s) { s.image->rotation = 0.5; }},
        {"pivot", [](Scene& s) { s.quad->pivotY = 2; }},
        {"texture", [](Scene& s) { s.image->setTexture(s.texB); }},
        {"alpha", [](Scene& s) { s.quad->alpha = 0.5; }},
        {"alpha taken from", [](Scene& s) { s.quad->alpha -= 0.25; }},
        {"visibility", [](Scene& s) { s.spare->visible = false; }},
        {"image colour", [](Scene& s) { s.image->color = 0xff0000; }},
        {"quad colour", [](Scene& s) { s.quad->color = 0x00ff00; }},
        {"quad size", [](Scene& s) { s.quad->setSize(20, 5); }},
        {"stage colour", [](Scene& s) { s.display.stage().color = 0x202020; }},
        {"stage size", [](Scene& s) { s.display.setStageSize(100, 80); }},
        {"text", [](Scene& s) { s.text->setText("two"); }},
        {"text colour", [](Scene& s) { s.text->setColor(0xff00ff); }},
        {"text size", [](Scene& s) { s.text->setFontSize(20); }},
        {"text font", [](Scene& s) { s.text->setFontName("OTHER"); }},
        {"text alignment", [](Scene& s) { s.text->setHAlign(HAlign::Left); }},
        {"text box", [](Scene& s) { s.text->setBoxSize(80, 30); }},
        {"font registered", [](Scene&) { BitmapFont::registerFont("LATE", nullptr); }},
        {"child added", [](Scene& s) { s.layer->addChild(std::make_shared<Quad>(2, 2)); }},
        {"child removed", [](Scene& s) { s.spare->removeFromParent(); }},
        {"child moved in front", [](Scene& s) { s.layer->setChildIndex(s.quad.get(), 4); }},
        {"clip's frame set", [](Scene& s) { s.clip->setCurrentFrame(1); }},
        {"clip playing", [](Scene& s) { s.clip->play(); }, false},
        {"tween step", [](Scene& s) { s.juggler.tween(s.quad, 1.0).animate(Prop::X, 50); }, false},
        {"tween of a callback only",
         [](Scene& s) { s.juggler.add(Tween::create(nullptr, 1.0)->onUpdate([] {}).shared_from_this()); },
         false},
        {"camera", [](Scene& s) { s.layer->x = -40; }},
        {"platform asks", [](Scene& s) { s.display.invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        ASSERT_FALSE(scene.frame()) << "the scene is still before the change";
        if (c.make) c.make(scene);
        bool drawn = false;
        // A playing clip shows its next frame after 1/12 s, five steps.
        for (int i = 0; i < 5 && !drawn; ++i) drawn = scene.frame();
        EXPECT_EQ(drawn, c.make != nullptr);
        if (c.once) EXPECT_FALSE(scene.frame()) << "drawn once, not again";
    }
    Log::setQuiet(false);
}

TEST_F(RedrawTest, ATweenWaitingForItsDelayDrawsNothing) {
    juggler.tween(quad, 0.5).animate(Prop::Alpha, 0).delay(0.5);
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(frame()) << "frame " << i;
    int drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += frame();
    // Each of its 30 steps (give or take the step it starts on), then nothing once it is done.
    EXPECT_GE(drawn, 29);
    EXPECT_LE(drawn, 31);
    EXPECT_FALSE(frame());
}

TEST_F(RedrawTest, ADrawnFrameMatchesTheTreeAfterAChange) {
    // The real pixels: a quad moved while nothing else happens is where the next frame shows it.
    display.stage().color = 0x000000;
    quad->x = 0;
    quad->y = 0;
    quad->color = 0xff0000;
    layer->removeChildren();
    layer->addChild(quad);
    frame();
    EXPECT_EQ(display.pixel(5, 5), 0xffff0000u);
    quad->x = 60;
    ASSERT_TRUE(frame());
    EXPECT_EQ(display.pixel(5, 5), 0xff000000u);
    EXPECT_EQ(display.pixel(65, 5), 0xffff0000u);
}

TEST_F(RedrawTest, InTheBackgroundNothingIsDrawnAndTheChangeWaits) {
    display.rendering = false;
    quad->x = 30;
    EXPECT_FALSE(frame());
    display.rendering = true;
    EXPECT_TRUE(frame());
}

// What the window says about its pixels: exposed, resized, shown again, the device's textures
// lost, back from the background. Each asks for a redraw; a pointer over nothing does not.
TEST(RedrawEvents, TheWindowAndTheDeviceAskForARedraw) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Log::setQuiet(true);
    HeadlessDisplay display{100, 100, 100, 100};
    EventPump pump(display, nullptr);
    struct Case {
        const char* name;
        SDL_Event event;
        bool redraw;
    };
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto of = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 10;
    const Case cases[] = {
        {"exposed", window(SDL_WINDOWEVENT_EXPOSED), true},
        {"size changed", window(SDL_WINDOWEVENT_SIZE_CHANGED), true},
        {"resized", window(SDL_WINDOWEVENT_RESIZED), true},
        {"shown", window(SDL_WINDOWEVENT_SHOWN), true},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), true},
        {"maximized", window(SDL_WINDOWEVENT_MAXIMIZED), true},
        {"targets reset", of(SDL_RENDER_TARGETS_RESET), true},
        {"device reset", of(SDL_RENDER_DEVICE_RESET), true},
        {"back from the background", of(SDL_APP_DIDENTERFOREGROUND), true},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"pointer moved over nothing", move, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.render();
        ASSERT_FALSE(display.needsRedraw());
        pump.handle(c.event);
        EXPECT_EQ(display.needsRedraw(), c.redraw);
        EXPECT_EQ(display.renderIfChanged(), c.redraw);
        EXPECT_FALSE(display.needsRedraw());
    }
    Log::setQuiet(false);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
