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
    }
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
};

}  // namespace eng
