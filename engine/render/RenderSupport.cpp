/*
 * Turns quads and outlines in local coordinates into vertices in output pixels and sends them to
 * SDL in as few calls as the drawing order allows. A matrix stack supplies the transform, and
 * neighbouring quads with the same texture share a batch until the texture changes, the batch is
 * full or an outline comes between. In hold-back mode finished batches queue up in order until
 * submit(), which lets the caller paint beneath them first. Alongside, each quad's area is added
 * up and opaque ones are remembered, so opaqueCoversClip() can tell whether a background is
 * needed.
 */
#include "engine/render/RenderSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A batch this large is sent even if the texture does not change, to bound the buffer.
constexpr int kMaxBatchQuads = 8192;

inline Uint8 toByte(double v) {
    // Written as a negated comparison so that NaN also gives 0. Rounding is to the nearest step:
    // 0.5 gives 128, and 0.001 gives 0, which makes the quad count as invisible.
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
    // The local matrix applies first and the parent's after it, so the top of the stack maps local
    // coordinates straight to the output.
    stack_.push_back(Matrix::concat(local, stack_.back()));
}

void RenderSupport::popMatrix() {
    // The base matrix is never popped, so an extra pop does no harm and matrix() has an entry to
    // return.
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
        countFill(nullptr, {}, x, y, w, h, toByte(alpha));
        addQuad(nullptr, 0, 0, 0, 0, x, y, w, h, color, alpha);
    }
}

void RenderSupport::setClip(int x, int y, int w, int h) {
    clipX_ = x;
    clipY_ = y;
    clipW_ = w;
    clipH_ = h;
}

void RenderSupport::countFill(const Texture* tex, const Rect& region, double x, double y, double w,
                              double h, std::uint8_t alpha) {
    if (alpha == 0) return;
    const Matrix& m = stack_.back();
    // A rotated or skewed quad, or any quad without a clip, is counted by its full transformed
    // area and is not considered as cover. At scale 2 a 10x10 quad counts 400 pixels.
    if (m.b != 0 || m.c != 0 || clipW_ <= 0 || clipH_ <= 0) {
        filled_ += std::abs(m.a * m.d - m.b * m.c) * std::abs(w * h);
        return;
    }
    double x0 = m.a * x + m.tx, x1 = m.a * (x + w) + m.tx;
    double y0 = m.d * y + m.ty, y1 = m.d * (y + h) + m.ty;
    // A negative scale mirrors the quad and swaps its edges; the clipping below needs them in
    // ascending order.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const double cx0 = std::max(x0, double(clipX_)), cx1 = std::min(x1, double(clipX_ + clipW_));
    const double cy0 = std::max(y0, double(clipY_)), cy1 = std::min(y1, double(clipY_ + clipH_));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    filled_ += (cx1 - cx0) * (cy1 - cy0);
    // The pixels whose centres lie inside, with a hair of margin against rounding.
    const bool whole = tex && region.x == tex->region.x && region.y == tex->region.y &&
                       region.width == tex->region.width && region.height == tex->region.height;
    // Only an opaque texture drawn with its whole region at full alpha may count as hiding what
    // lies beneath. Plain colour quads and partial regions are left out, which at worst costs a
    // background fill.
    if (!tex || !tex->opaque || !whole || alpha != 255) return;
    constexpr double kMargin = 0.01;
    // Both ends are inclusive pixel indices. Edges at 0 and 10 give pixels 0 to 9; an edge at 10.5
    // starts at pixel 11, because the centre of pixel 10 lies right on the edge.
    const PixelRect p{int(std::ceil(x0 + kMargin - 0.5)), int(std::ceil(y0 + kMargin - 0.5)),
                      int(std::floor(x1 - kMargin - 0.5)), int(std::floor(y1 - kMargin - 0.5))};
    if (p.x1 >= p.x0 && p.y1 >= p.y0) opaque_.push_back(p);
}

bool RenderSupport::opaqueCoversClip() const {
    if (clipW_ <= 0 || clipH_ <= 0 || opaque_.empty()) return false;
    const int left = clipX_, right = clipX_ + clipW_ - 1, top = clipY_, bottom = clipY_ + clipH_ - 1;
    // Columns between rectangle edges are covered alike: each such slab must be covered from
    // top to bottom by the rectangles spanning it.
    std::vector<int> edges{left, right + 1};
    for (const PixelRect& r : opaque_) {
        if (r.x0 > left && r.x0 <= right) edges.push_back(r.x0);
        if (r.x1 + 1 > left && r.x1 + 1 <= right) edges.push_back(r.x1 + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int xs = edges[i], xe = edges[i + 1] - 1;
        spans.clear();
        for (const PixelRect& r : opaque_)
            if (r.x0 <= xs && r.x1 >= xe) spans.push_back({r.y0, r.y1});
        std::sort(spans.begin(), spans.end());
        int reached = top - 1;  // covered up to this row
        for (const auto& [y0, y1] : spans) {
            // The spans are sorted by their top row, so a gap here cannot be closed by a later
            // one. With rows covered to 49, a span starting at 50 continues the cover and one
            // starting at 51 leaves row 50 open.
            if (y0 > reached + 1) break;
            reached = std::max(reached, y1);
        }
        if (reached < bottom) return false;
    }
    return true;
}

void RenderSupport::drawQuadRegion(const Texture* tex, const Rect& r, double x, double y, double w,
                                   double h, std::uint32_t color, double alpha) {
    TextureSource* src = tex ? tex->source.get() : nullptr;
    SDL_Texture* t = src ? src->sdlTexture() : nullptr;
    if (!t) {
        // No GPU image (no renderer, or it failed to load): keep the area visible.
        countFill(nullptr, {}, x, y, w, h, toByte(alpha));
        addQuad(nullptr, 0, 0, 0, 0, x, y, w, h, tex && tex->placeholder ? 0xff00ff : color, alpha);
        return;
    }
    countFill(tex, r, x, y, w, h, toByte(alpha));
    // SDL takes texture coordinates as fractions of the image: a region starting at pixel 64 of a
    // 256-pixel-wide image starts at 0.25.
    const double iw = 1.0 / src->width(), ih = 1.0 / src->height();
    addQuad(t, r.x * iw, r.y * ih, (r.x + r.width) * iw, (r.y + r.height) * ih, x, y, w, h, color,
            alpha);
}

void RenderSupport::addQuad(SDL_Texture* texture, double u0, double v0, double u1, double v1,
                            double x, double y, double w, double h, std::uint32_t color,
                            double alpha) {
    const Uint8 a = toByte(alpha);
    if (a == 0) return;
    // The limit counts only vertices since heldFrom_, as earlier ones belong to batches already
    // queued. The flush must come before batchTexture_ changes, because it files the pending quads
    // under the old texture.
    if (texture != batchTexture_ ||
        static_cast<int>(vertices_->size()) - heldFrom_ >= 4 * kMaxBatchQuads) {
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
    if (m.b == 0 && m.c == 0) {
        // Upright quads get whole-pixel edges, so pictures laid edge to edge in design pixels
        // (a tiled backdrop, ground tiles) meet on the same device pixel at any scale. Left
        // fractional, a renderer that cuts the position and the width apart each (the software
        // one) opens a one-pixel gap where both fractions add up, e.g. at 2.16 device pixels per
        // design pixel. A quad thinner than a pixel keeps its exact edges.
        double l = ax + cy, r = ax1 + cy, t = dy, b = dy1;
        // At scale 2.16 a tile from 0 to 10 ends at 21.6 and its neighbour starts there; both
        // round to 22, so they meet.
        const double sl = std::floor(l + 0.5), sr = std::floor(r + 0.5);
        const double st = std::floor(t + 0.5), sb = std::floor(b + 0.5);
        // Each axis decides for itself: a long hairline keeps its exact thickness, such as 3.1 to
        // 3.4, while its length is still snapped.
        if (sl != sr) {
            l = sl;
            r = sr;
        }
        if (st != sb) {
            t = st;
            b = sb;
        }
        v.push_back({{float(l), float(t)}, c, {float(u0), float(v0)}});
        v.push_back({{float(r), float(t)}, c, {float(u1), float(v0)}});
        v.push_back({{float(r), float(b)}, c, {float(u1), float(v1)}});
        v.push_back({{float(l), float(b)}, c, {float(u0), float(v1)}});
        ++quads_;
        return;
    }
    v.push_back({{float(ax + cy), float(bx + dy)}, c, {float(u0), float(v0)}});
    v.push_back({{float(ax1 + cy), float(bx1 + dy)}, c, {float(u1), float(v0)}});
    v.push_back({{float(ax1 + cy1), float(bx1 + dy1)}, c, {float(u1), float(v1)}});
    v.push_back({{float(ax + cy1), float(bx + dy1)}, c, {float(u0), float(v1)}});
    ++quads_;
}

void RenderSupport::flush() {
    const int nv = static_cast<int>(vertices_->size()) - heldFrom_;
    if (nv == 0) return;
    // Draw calls are counted here, when a batch closes, so submit() does not count held ones
    // again.
    ++drawCalls_;
    if (holdBack_) {
        // The batch stores an index into the vertex buffer, not a pointer, because the buffer may
        // move as it grows. The texture is a plain pointer and has to stay alive until submit().
        held_.push_back({batchTexture_, heldFrom_, nv, false, 0, {}});
        heldFrom_ = static_cast<int>(vertices_->size());
        return;
    }
    sendBatch(batchTexture_, vertices_->data(), nv);
    vertices_->clear();
}

void RenderSupport::submit() {
    flush();
    // Held entries are replayed in recording order, which keeps outlines between the quads they
    // were drawn among.
    for (const Batch& b : held_) {
        if (b.outline) {
            if (!renderer_) continue;
            SDL_FPoint pts[5];
            for (int i = 0; i < 5; ++i) pts[i] = {b.points[2 * i], b.points[2 * i + 1]};
            SDL_SetRenderDrawColor(renderer_, Uint8(b.color >> 16), Uint8(b.color >> 8),
                                   Uint8(b.color), 255);
            SDL_RenderDrawLinesF(renderer_, pts, 5);
            continue;
        }
        sendBatch(b.texture, vertices_->data() + b.first, b.count);
    }
    // The queue, its start index and the vertices are reset together; a stale heldFrom_ would make
    // the next flush() miscount its vertices.
    held_.clear();
    heldFrom_ = 0;
    vertices_->clear();
}

void RenderSupport::sendBatch(SDL_Texture* texture, const SDL_Vertex* v, int nv) {
    const int nq = nv / 4;
    // The index list is shared by all batches and only grows. Each quad is two triangles: 0, 1, 2
    // and 0, 2, 3 for the first, 4, 5, 6 and 4, 6, 7 for the second. Numbering can start at 0 each
    // time because v points at the batch's own first vertex.
    if (static_cast<int>(indices_.size()) < nq * 6) {
        const int from = static_cast<int>(indices_.size()) / 6;
        indices_.reserve(nq * 6);
        for (int q = from; q < nq; ++q) {
            const int b = q * 4;
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
    if (renderer_) {
        // Untextured geometry uses the renderer's own blend mode, which Display::draw() sets to
        // none for its fills; without this, translucent colour quads would be drawn solid.
        if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, v, nv, indices_.data(), nq * 6);
    }
}

void RenderSupport::strokeRect(const Point corners[4], std::uint32_t color) {
    // Closing the current batch first keeps earlier quads under the outline and later ones above
    // it.
    flush();
    if (holdBack_) {
        Batch b{nullptr, 0, 0, true, color, {}};
        for (int i = 0; i < 5; ++i) {
            // The corners are transformed now, since the matrix stack will have changed by the
            // time submit() runs. The fifth point repeats the first through i % 4 and closes the
            // outline.
            const Point p = matrix().transform(corners[i % 4]);
            b.points[2 * i] = float(p.x);
            b.points[2 * i + 1] = float(p.y);
        }
        held_.push_back(b);
        return;
    }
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
