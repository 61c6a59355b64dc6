#include <gtest/gtest.h>

#include <SDL.h>

#include "app/DesktopWindow.cpp"
#include "engine/core/Log.h"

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
