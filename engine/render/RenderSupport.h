#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geom/Geom.h"
#include "engine/textures/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

// Collects quads into batches and sends each run of quads that share one texture as a single
// SDL_RenderGeometry call. Solid quads share the "no texture" run.
class RenderSupport {
  public:
    explicit RenderSupport(SDL_Renderer* renderer);
    ~RenderSupport();
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    // Starts a frame: the matrix stack holds only `base` (design space -> output pixels).
    void begin(const Matrix& base);

    // The current model matrix (design space); containers push and pop their transforms.
    void pushMatrix(const Matrix& local);
    void popMatrix();
    const Matrix& matrix() const;

    // A quad of the texture's region (or a solid quad when tex is null) covering the local
    // rectangle (x, y, w, h) under the current matrix. Colour tints (0xRRGGBB).
    void drawQuad(const Texture* tex, double x, double y, double w, double h, std::uint32_t color,
                  double alpha);
    // The same for an explicit sub-region of the texture's source, in source pixels.
    void drawQuadRegion(const Texture* tex, const Rect& sourceRegion, double x, double y, double w,
                        double h, std::uint32_t color, double alpha);

    void flush();  // send the pending batch
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quads_; }
    void resetStats() {
        drawCalls_ = 0;
        quads_ = 0;
        filled_ = 0;
        opaque_.clear();
    }

    // Holding back: flush() keeps its batches until submit() sends them all, in order. A frame
    // is recorded first, so the display can tell what its art covers before drawing under it.
    void setHoldBack(bool hold) { holdBack_ = hold; }
    void submit();
    // The output rectangle the frame is drawn into (pixels): counts and cover are cut to it.
    void setClip(int x, int y, int w, int h);
    // Output pixels the quads so far have filled (each quad's area inside the clip; turned
    // quads count whole).
    double filledPixels() const { return filled_; }
    // Whether the upright, fully opaque pictures drawn so far cover every pixel of the clip.
    bool opaqueCoversClip() const;
    SDL_Renderer* renderer() const { return renderer_; }

    // Outlines for debugging hit boxes (drawn after the tree, in stage coordinates).
    void strokeRect(const Point corners[4], std::uint32_t color);

  private:
    SDL_Renderer* renderer_;
    std::vector<Matrix> stack_;
    void addQuad(SDL_Texture* texture, double u0, double v0, double u1, double v1, double x,
                 double y, double w, double h, std::uint32_t color, double alpha);
    std::unique_ptr<std::vector<SDL_Vertex>> vertices_;
    std::vector<int> indices_;  // the fixed two-triangle pattern for as many quads as batched
    SDL_Texture* batchTexture_ = nullptr;
    int drawCalls_ = 0, quads_ = 0;
    // Recorded batches (holding back) and, for debugging, outlines among them.
    struct Batch {
        SDL_Texture* texture;
        int first, count;  // vertices
        bool outline;
        std::uint32_t color;
        float points[10];
    };
    std::vector<Batch> held_;
    int heldFrom_ = 0;  // where the current batch starts in vertices_
    bool holdBack_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    double filled_ = 0;
    // Pixel ranges (inclusive) of opaque upright quads: x0, y0, x1, y1.
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    std::vector<PixelRect> opaque_;
    void countFill(const Texture* tex, const Rect& region, double x, double y, double w, double h,
                   std::uint8_t alpha);
    void sendBatch(SDL_Texture* texture, const SDL_Vertex* v, int nv);
};

}  // namespace eng
