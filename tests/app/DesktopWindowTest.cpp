#include <gtest/gtest.h>

#include <SDL.h>

#include "app/DesktopWindow.cpp"
#include "engine/core/Log.h"
#include "engine/render/Display.h"

#include <algorithm>
#include <memory>

// The window put back as the settings say, on SDL's dummy video driver (no real window).
namespace {
struct DesktopWindowTest : ::testing::Test {
    SDL_Window* w = nullptr;
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        w = SDL_CreateWindow("test", 100, 100, 400, 300, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(w, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DesktopSettings placed(int x, int y, int width, int height, bool full = false) {
        DesktopSettings s;
        s.x = x;
        s.y = y;
        s.w = width;
        s.h = height;
        s.fullscreen = full;
        return s;
    }
};
}  // namespace

TEST_F(DesktopWindowTest, SizeAndPlaceComeBackUnlessTheyCannotBeShown) {
    struct Case {
        const char* what;
        DesktopSettings s;
        bool keepSize;
        int x, y, w, h;  // the window afterwards
    } cases[] = {
        {"as kept", placed(10, 20, 900, 600), false, 10, 20, 900, 600},
        {"an emulated screen keeps its size", placed(10, 20, 900, 600), true, 10, 20, 400, 300},
        {"a place on no display is left alone", placed(50000, 50000, 900, 600), false, 100, 100,
         900, 600},
        {"a size too small to use is left alone", placed(10, 20, 100, 80), false, 10, 20, 400,
         300},
        {"nothing kept yet", DesktopSettings{}, false, 100, 100, 400, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_SetWindowSize(w, 400, 300);
        SDL_SetWindowPosition(w, 100, 100);
        DesktopWindow::apply(w, c.s, c.keepSize);
        int x = 0, y = 0, ww = 0, wh = 0;
        SDL_GetWindowPosition(w, &x, &y);
        SDL_GetWindowSize(w, &ww, &wh);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(ww, c.w);
        EXPECT_EQ(wh, c.h);
        const DesktopSettings now = DesktopWindow::capture(w, c.s);
        EXPECT_EQ(now, placed(c.x, c.y, c.w, c.h));
    }
}

TEST_F(DesktopWindowTest, FullscreenKeepsTheWindowItReturnsTo) {
    const DesktopSettings windowed = placed(30, 40, 800, 520);
    DesktopWindow::apply(w, placed(30, 40, 800, 520, true), false);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // While fullscreen, what is kept is the window it returns to, and that it is fullscreen.
    EXPECT_EQ(DesktopWindow::capture(w, windowed), placed(30, 40, 800, 520, true));
    DesktopWindow::toggleFullscreen(w);
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(DesktopWindow::capture(w, windowed).fullscreen);
}

namespace {
// SDL's dummy driver has one display; its usable area is the size it reports.
SDL_Rect usableArea() {
    SDL_Rect r{};
    EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
    return r;
}
}  // namespace

// A kept size larger than the display (a file written by hand, or kept on a larger monitor)
// is made to fit the usable area of the display the window opens on; one that fits is kept.
TEST_F(DesktopWindowTest, AKeptSizeIsMadeToFitTheDisplay) {
    const SDL_Rect u = usableArea();
    ASSERT_GT(u.w, DesktopWindow::kMinW);
    ASSERT_GT(u.h, DesktopWindow::kMinH);
    struct Case {
        const char* what;
        DesktopSettings s;
        int w, h;
        bool logged;
    } cases[] = {
        {"fits", placed(10, 20, u.w - 100, u.h - 50), u.w - 100, u.h - 50, false},
        {"exactly the area", placed(0, 0, u.w, u.h), u.w, u.h, false},
        {"20000 by 20000", placed(10, 20, 20000, 20000), u.w, u.h, true},
        {"one pixel too wide", placed(10, 20, u.w + 1, 400), u.w, 400, true},
        {"too tall only", placed(10, 20, 500, 100000), 500, u.h, true},
        {"centred, too large", placed(DesktopSettings::kUnset, DesktopSettings::kUnset, 30000, 900),
         u.w, std::min(900, u.h), true},
        {"a place on no display: the first display's area", placed(90000, 90000, 30000, 30000),
         u.w, u.h, true},
        {"nothing kept", DesktopSettings{}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        const DesktopSettings fitted = DesktopWindow::fitToDisplay(c.s);
        EXPECT_EQ(fitted.w, c.w);
        EXPECT_EQ(fitted.h, c.h);
        EXPECT_EQ(fitted.x, c.s.x);
        EXPECT_EQ(fitted.y, c.s.y);
        EXPECT_EQ(fitted.fullscreen, c.s.fullscreen);
        EXPECT_EQ(log.contains("larger than the display"), c.logged);
    }
}

// A size that still gives no window (SDL refuses windows over 16384 pixels) falls back to the
// default size with one log line: the settings file never stops the game.
TEST_F(DesktopWindowTest, AWindowThatCannotOpenFallsBackToTheDefaultSize) {
    auto make = [](int w, int h) {
        return std::make_shared<eng::WindowDisplay>("test", w, h, 760, 500);
    };
    eng::LogCapture log;
    bool fellBack = true;
    auto fine = DesktopWindow::openWithFallback(make, 800, 520, 1140, 750, &fellBack);
    ASSERT_TRUE(fine->ok());
    EXPECT_FALSE(fellBack);
    EXPECT_FALSE(log.contains("Window: no window"));
    fine.reset();

    auto display = DesktopWindow::openWithFallback(make, 20000, 20000, 1140, 750, &fellBack);
    ASSERT_TRUE(display->ok()) << SDL_GetError();
    EXPECT_TRUE(fellBack);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(display->window(), &ww, &wh);
    EXPECT_EQ(ww, 1140);
    EXPECT_EQ(wh, 750);
    std::vector<std::string> said;
    for (const auto& l : log.lines())
        if (l.find("Window: no window") != std::string::npos) said.push_back(l);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("no window of 20000x20000 could be opened"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("opening one of 1140x750"), std::string::npos) << said[0];
}
