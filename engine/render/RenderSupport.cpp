#include "engine/render/RenderSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A batch this large is sent even if the texture does not change, to bound the buffer.
constexpr int kMaxBatchQuads = 8192;

inline Uint8 toByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.0 + 0.5);
}
}  // namespace

RenderSupport::RenderSupport(SDL_Renderer* renderer)
    : renderer_(renderer), vertices_(std::make_unique<std::vector<SDL_Vertex>>()) {
    stack_.reserve(32);
    stack_.push_back(Matrix{});
    vertices_->reserve(4 * 1024);
}

RenderSupport::~RenderSupport() = default;

void RenderSupport::begin(const Matrix& base) {
    flush();
    stack_.clear();
    stack_.push_back(base);
}

void RenderSupport::pushMatrix(const Matrix& local) {
    stack_.push_back(Matrix::concat(local, stack_.back()));
}

void RenderSupport::popMatrix() {
    if (stack_.size() > 1) stack_.pop_back();
}

const Matrix& RenderSupport::matrix() const {
    return stack_.back();
}

void RenderSupport::drawQuad(const Texture* tex, double x, double y, double w, double h,
                             std::uint32_t color, double alpha) {
    if (tex) {
        drawQuadRegion(tex, tex->region, x, y, w, h, color, alpha);
    } else {
        addQuad(nullptr, 0, 0, 0, 0, x, y, w, h, color, alpha);
    }
}

void RenderSupport::drawQuadRegion(const Texture* tex, const Rect& r, double x, double y, double w,
                                   double h, std::uint32_t color, double alpha) {
    const TextureSource* src = tex ? tex->source.get() : nullptr;
    SDL_Texture* t = src ? src->sdlTexture() : nullptr;
    if (!t) {
        // No GPU image (no renderer, or it failed to load): keep the area visible.
        addQuad(nullptr, 0, 0, 0, 0, x, y, w, h, tex && tex->placeholder ? 0xff00ff : color, alpha);
        return;
    }
    const double iw = 1.0 / src->width(), ih = 1.0 / src->height();
    addQuad(t, r.x * iw, r.y * ih, (r.x + r.width) * iw, (r.y + r.height) * ih, x, y, w, h, color,
            alpha);
}

void RenderSupport::addQuad(SDL_Texture* texture, double u0, double v0, double u1, double v1,
                            double x, double y, double w, double h, std::uint32_t color,
                            double alpha) {
    const Uint8 a = toByte(alpha);
    if (a == 0) return;
    if (texture != batchTexture_ || static_cast<int>(vertices_->size()) >= 4 * kMaxBatchQuads) {
        flush();
        batchTexture_ = texture;
    }
    const Matrix& m = stack_.back();
    const SDL_Color c{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), a};
    const double x1 = x + w, y1 = y + h;
    // The four corners: top left, top right, bottom right, bottom left.
    const double ax = m.a * x, bx = m.b * x, ax1 = m.a * x1, bx1 = m.b * x1;
    const double cy = m.c * y + m.tx, dy = m.d * y + m.ty, cy1 = m.c * y1 + m.tx,
                 dy1 = m.d * y1 + m.ty;
    std::vector<SDL_Vertex>& v = *vertices_;
    v.push_back({{float(ax + cy), float(bx + dy)}, c, {float(u0), float(v0)}});
    v.push_back({{float(ax1 + cy), float(bx1 + dy)}, c, {float(u1), float(v0)}});
    v.push_back({{float(ax1 + cy1), float(bx1 + dy1)}, c, {float(u1), float(v1)}});
    v.push_back({{float(ax + cy1), float(bx + dy1)}, c, {float(u0), float(v1)}});
    ++quads_;
}

void RenderSupport::flush() {
    const int nv = static_cast<int>(vertices_->size());
    if (nv == 0) return;
    const int nq = nv / 4;
    if (static_cast<int>(indices_.size()) < nq * 6) {
        const int from = static_cast<int>(indices_.size()) / 6;
        indices_.reserve(nq * 6);
        for (int q = from; q < nq; ++q) {
            const int b = q * 4;
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
    if (renderer_) {
        if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_->data(), nv, indices_.data(),
                           nq * 6);
    }
    ++drawCalls_;
    vertices_->clear();
}

void RenderSupport::strokeRect(const Point corners[4], std::uint32_t color) {
    flush();
    if (!renderer_) return;
    SDL_FPoint pts[5];
    for (int i = 0; i < 5; ++i) {
        const Point p = matrix().transform(corners[i % 4]);
        pts[i] = {float(p.x), float(p.y)};
    }
    SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255);
    SDL_RenderDrawLinesF(renderer_, pts, 5);
}

}  // namespace eng
