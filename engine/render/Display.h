#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    // Pixels written in the frame (the clear, the stage fill and every quad) and the output's.
    double filledPixels = 0;
    int outputPixels = 0;
    bool clearSkipped = false;  // the art covered the stage: no clear, no stage fill
};

// The edges of the output that a platform keeps for itself (a display cutout, system bars), in
// output pixels. Nothing of the game is drawn there: the stage fits the rest.
struct SafeArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeArea&) const = default;
};

// What the game draws into: a stage of design pixels and an SDL renderer.
class Display {
  public:
    virtual ~Display() = default;
    virtual SDL_Renderer* renderer() const = 0;
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    // Clears, draws the stage scaled into the output, presents. Returns the batch statistics.
    RenderStats render();
    // Draws and presents only when needsRedraw(); true when it did. A still picture costs
    // nothing: the frame shown stays on the screen.
    bool renderIfChanged();
    // Whether the frame shown is no longer the tree's picture: something drawn changed since it
    // was drawn (the change clock moved), or the platform asked for a redraw.
    bool needsRedraw() const { return redrawAsked_ || ChangeClock::now() != drawnAt_; }
    // The platform asks for the next frame to be drawn whatever changed: the window was exposed
    // or resized, the device lost its textures, something drawn outside the tree changed.
    void invalidate() { redrawAsked_ = true; }
    // The frames drawn and presented since the display was made.
    long long framesDrawn() const { return framesDrawn_; }
    // The output's pixel size and the mapping of stage coordinates into it.
    virtual void outputSize(int* w, int* h) const = 0;
    // The size pointer coordinates are given in (the window; for headless, the output).
    virtual void windowSize(int* w, int* h) const { outputSize(w, h); }
    // The stage is scaled uniformly to fit the output's safe area and centred in it (bars on
    // the remaining sides; the insets stay black).
    Matrix stageToOutput() const;
    // The insets the stage keeps clear of. Each is kept within a third of its side (a platform
    // that reports more is logged and cut), so that a stage always remains.
    void setSafeArea(SafeArea insets);
    const SafeArea& safeArea() const { return safe_; }
    // The output less the insets: the size the design area is widened to.
    void safeSize(int* w, int* h) const;
    // A pointer position in window coordinates -> stage (design) coordinates.
    Point windowToStage(double wx, double wy) const;
    RenderSupport* support() { return support_.get(); }
    RenderStats lastStats() const { return last_; }
    void setStageSize(int w, int h);  // design area (scr_X by scr_Y)
    bool rendering = true;            // false: render() does nothing (background)

    // Writes what was last rendered as a PNG. False (and a log line) on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

  protected:
    virtual void present() = 0;
    // Draws a frame without presenting it.
    RenderStats draw();
    void init(int stageW, int stageH);  // the stage and the batcher, once the renderer exists
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<RenderSupport> support_;
    RenderStats last_;
    SafeArea safe_;

  private:
    std::uint64_t drawnAt_ = 0;  // the change clock when the frame shown was drawn; 0: none yet
    bool redrawAsked_ = true;
    long long framesDrawn_ = 0;
};

// Textures made with a display's renderer may outlive it safely (they are dropped with it), but
// they draw nothing afterwards.

// A real window with a GPU renderer (software fallback). Pointer and lifecycle events are read
// by the runtime's event pump and fed into the stage.
class WindowDisplay : public Display {
  public:
    WindowDisplay(const std::string& title, int windowW, int windowH, int stageW, int stageH);
    ~WindowDisplay() override;
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const override { return renderer_; }
    SDL_Window* window() const { return window_; }
    void outputSize(int* w, int* h) const override;
    void windowSize(int* w, int* h) const override;
    bool saveScreenshot(const std::string& path) override;

  protected:
    void present() override;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// No window: SDL's software renderer drawing into an ARGB8888 surface of width by height pixels.
class HeadlessDisplay : public Display {
  public:
    HeadlessDisplay(int width, int height, int stageW, int stageH);
    ~HeadlessDisplay() override;
    SDL_Renderer* renderer() const override { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    void outputSize(int* w, int* h) const override;
    bool saveScreenshot(const std::string& path) override;
    // 0xAARRGGBB at an output pixel (tests).
    std::uint32_t pixel(int x, int y) const;

  protected:
    void present() override {}

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
