/*
 * Fits the stage into the output, draws it through RenderSupport and shows or saves the result,
 * for a window or for an offscreen surface. A frame is first recorded with its batches held back,
 * then the background is painted as far as it stays visible, and only then are the batches
 * submitted. Pointer positions go the opposite way, through the inverse of the same stage matrix.
 * Both kinds of display create their renderer first and call init() last, and on destruction
 * release the batcher before the renderer.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/PictureLibrary.h"
#include "engine/core/Log.h"

namespace eng {

void Display::init(int stageW, int stageH) {
    stage_ = std::make_shared<Stage>(stageW, stageH);
    support_ = std::make_unique<RenderSupport>(renderer());
}

void Display::setStageSize(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::write("Display: refused stage size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    stage_->setSize(w, h);
}

void Display::setSafeArea(SafeArea in) {
    int ow = 0, oh = 0;
    outputSize(&ow, &oh);
    auto keep = [](int& inset, int side, const char* name) {
        // The limit comes from the output size at the time of this call. On a side of 900 pixels
        // it is 300, so an inset of 400 becomes 300 and a negative one becomes 0; two opposite
        // insets then leave at least a third of the side.
        const int most = std::max(side, 0) / 3;
        const int kept = std::clamp(inset, 0, most);
        if (kept != inset)
            Log::write(std::string("Display: safe-area inset ") + name + " " +
                       std::to_string(inset) + " cut to " + std::to_string(kept));
        inset = kept;
    };
    keep(in.left, ow, "left");
    keep(in.right, ow, "right");
    keep(in.top, oh, "top");
    keep(in.bottom, oh, "bottom");
    if (!(in == safe_)) invalidate();  // the stage moves on the screen
    safe_ = in;
}

void Display::safeSize(int* w, int* h) const {
    outputSize(w, h);
    *w = std::max(*w - safe_.left - safe_.right, 0);
    *h = std::max(*h - safe_.top - safe_.bottom, 0);
}

Matrix Display::stageToOutput() const {
    int ow = 0, oh = 0;
    safeSize(&ow, &oh);
    const double sw = stage_->stageWidth, sh = stage_->stageHeight;
    // With no output or an empty stage there is no scale to compute; the identity avoids a
    // division by zero and can still be inverted by windowToStage().
    if (ow <= 0 || oh <= 0 || sw <= 0 || sh <= 0) return Matrix{};
    // The smaller ratio makes both axes fit. An 800x600 stage in a 2000x900 area gets min(2.5,
    // 1.5) = 1.5, is 1200 wide, and starts at x = 400 with a bar on each side.
    const double s = std::min(ow / sw, oh / sh);
    Matrix m{s, 0, 0, s, (ow - sw * s) / 2, (oh - sh * s) / 2};
    // The design area already has the screen's aspect up to a cut fraction: rather than a
    // hairline bar, stretch that axis by the fraction.
    if (ow - sw * s < 2) {
        // A 640x360 stage in 1281x720 scales by 2 and would leave one spare pixel column; a
        // becomes 1281 / 640 instead, so the stage spans the full width.
        m.a = ow / sw;
        m.tx = 0;
    }
    if (oh - sh * s < 2) {
        m.d = oh / sh;
        m.ty = 0;
    }
    // The fit was computed inside the safe area, so its corner is added last, after the stretch
    // above may have reset the offsets to 0.
    m.tx += safe_.left;
    m.ty += safe_.top;
    return m;
}

Point Display::windowToStage(double wx, double wy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    windowSize(&ww, &wh);
    outputSize(&ow, &oh);
    // On a high-density screen the output has more pixels than the window: 1600 over 800 gives a
    // factor of 2. An unknown window size gives a factor of 1.
    const double kx = ww > 0 ? double(ow) / ww : 1, ky = wh > 0 ? double(oh) / wh : 1;
    return stageToOutput().inverted().transform({wx * kx, wy * ky});
}

RenderStats Display::draw() {
    SDL_Renderer* r = renderer();
    if (!r || !stage_) return {};
    const Matrix m = stageToOutput();
    const SDL_Rect area{int(std::lround(m.tx)), int(std::lround(m.ty)),
                        int(std::lround(stage_->stageWidth * m.a)),
                        int(std::lround(stage_->stageHeight * m.d))};
    int ow = 0, oh = 0;
    outputSize(&ow, &oh);

    // The tree is recorded first; what its opaque art covers decides what is drawn under it.
    support_->resetStats();
    // The clip must be set before the tree is recorded, because each quad is measured against it
    // as it is added.
    support_->setClip(area.x, area.y, area.w, area.h);
    support_->setHoldBack(true);
    support_->begin(m);
    stage_->render(*support_, 1.0);
    support_->flush();
    // This can be asked only once the whole tree is recorded, since any quad may complete the
    // cover.
    const bool covered = support_->opaqueCoversClip();

    RenderStats s;
    s.outputPixels = ow * oh;
    s.clearSkipped = covered;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // When anything may show through, the whole output is cleared to black and the stage colour is
    // laid over the stage area; both count as filled pixels.
    if (!covered) {
        SDL_RenderClear(r);
        const std::uint32_t c = stage_->color;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
        SDL_RenderFillRect(r, &area);
        s.filledPixels += double(ow) * oh + double(area.w) * area.h;
    } else {
        // Only the bars beside the stage are cleared.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // The top and bottom bars take the full width and the side bars only the height between
        // them, so no pixel is filled twice. With the stage at x = 400, 1200 wide in a 2000x900
        // output, just the two 400x900 side bars remain.
        const SDL_Rect bars[4] = {{0, 0, ow, area.y},
                                  {0, area.y + area.h, ow, oh - area.y - area.h},
                                  {0, area.y, area.x, area.h},
                                  {area.x + area.w, area.y, ow - area.x - area.w, area.h}};
        for (const SDL_Rect& b : bars) {
            if (b.w <= 0 || b.h <= 0) continue;
            SDL_RenderFillRect(r, &b);
            s.filledPixels += double(b.w) * b.h;
        }
    }
    // Nothing of the tree spills into the bars.
    SDL_RenderSetClipRect(r, &area);
    // The held batches go out after the background, otherwise the fills above would paint over
    // them.
    support_->submit();
    support_->setHoldBack(false);
    SDL_RenderSetClipRect(r, nullptr);
    s.drawCalls = support_->drawCalls();
    s.quads = support_->quads();
    s.filledPixels += support_->filledPixels();
    last_ = s;
    return last_;
}

RenderStats Display::render() {
    // Returning here leaves the redraw request and the drawn clock untouched, so a change made
    // while rendering is off is still pending when it is turned on again.
    if (!rendering) return {};
    RenderStats s = draw();
    present();
    // Taken after the draw: whatever the draw itself changed is in this picture.
    drawnAt_ = ChangeClock::now();
    redrawAsked_ = false;
    ++framesDrawn_;
    return s;
}

bool Display::renderIfChanged() {
    if (!rendering || !needsRedraw()) return false;
    render();
    return true;
}

// ---- window

WindowDisplay::WindowDisplay(const std::string& title, int windowW, int windowH, int stageW,
                             int stageH) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::write(std::string("Display: no video: ") + SDL_GetError());
    } else {
        window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW,
                             windowH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::write(std::string("Display: cannot open a window: ") + SDL_GetError());
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) {
                Log::write(std::string("Display: no accelerated renderer (") + SDL_GetError() +
                           "), using the software renderer");
                // Vsync here too: without it the fallback would draw as fast as it can.
                renderer_ = SDL_CreateRenderer(window_, -1,
                                               SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
            }
            if (!renderer_) {
                Log::write(std::string("Display: no renderer at all: ") + SDL_GetError());
            }
        }
    }
    // This runs even when no window or renderer could be made, so the stage exists in any case. It
    // has to be called from this constructor, not the base one, because renderer() is virtual and
    // must reach this class.
    init(stageW, stageH);
}

WindowDisplay::~WindowDisplay() {
    // The batcher keeps a plain pointer to the renderer, so it goes first. Destroying the renderer
    // also frees its textures, which is why the texture sources are told beforehand, and the
    // window goes after the renderer that draws into it.
    support_.reset();
    if (renderer_) {
        TextureSource::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

void WindowDisplay::outputSize(int* w, int* h) const {
    *w = *h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, w, h);
}

void WindowDisplay::windowSize(int* w, int* h) const {
    *w = *h = 0;
    if (window_) SDL_GetWindowSize(window_, w, h);
}

bool WindowDisplay::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::write("Display: no renderer, no screenshot " + path);
        return false;
    }
    // The back buffer is undefined after a present: draw the frame again and read it.
    draw();
    int w = 0, h = 0;
    outputSize(&w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string why;
    bool ok = s &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0;
    // The SDL error is copied at once, before later calls can replace it; a failure in savePNG()
    // fills the same string itself.
    if (!ok) why = SDL_GetError();
    ok = ok && PictureLibrary::savePNG(s, path, &why);
    if (!ok) Log::write("Display: cannot write screenshot " + path + ": " + why);
    if (s) SDL_FreeSurface(s);
    // The redrawn frame is shown too, even if saving failed. The drawn clock and the frame count
    // stay as they were.
    present();
    return ok;
}

void WindowDisplay::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

// ---- headless

HeadlessDisplay::HeadlessDisplay(int width, int height, int stageW, int stageH) {
    // Sizes below 1 are raised to 1, so a surface can be requested for zero or negative input.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::write(std::string("Display: no software renderer: ") + SDL_GetError());
    init(stageW, stageH);
}

HeadlessDisplay::~HeadlessDisplay() {
    // The renderer draws straight into the surface's pixels, so the surface is freed last.
    support_.reset();
    if (renderer_) {
        TextureSource::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessDisplay::outputSize(int* w, int* h) const {
    *w = surface_ ? surface_->w : 0;
    *h = surface_ ? surface_->h : 0;
}

bool HeadlessDisplay::saveScreenshot(const std::string& path) {
    std::string why = "no surface";
    // The surface keeps the pixels of the last drawing, so unlike the window version nothing is
    // drawn again here.
    if (surface_ && PictureLibrary::savePNG(surface_, path, &why)) return true;
    Log::write("Display: cannot write screenshot " + path + ": " + why);
    return false;
}

std::uint32_t HeadlessDisplay::pixel(int x, int y) const {
    // Outside the surface the result is 0, the same value as a fully transparent black pixel.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch is the row length in bytes and may exceed width * 4, so the row is found in bytes
    // before it is read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace eng
