#include "engine/render/RenderSupport.h"

namespace eng {
RenderSupport::RenderSupport(SDL_Renderer* renderer) : renderer_(renderer), vertices_(nullptr) {
    stack_.push_back(Matrix{});
}
RenderSupport::~RenderSupport() = default;
void RenderSupport::pushMatrix(const Matrix& local) {
    stack_.push_back(Matrix::concat(local, stack_.back()));
}
void RenderSupport::popMatrix() {
    if (stack_.size() > 1) stack_.pop_back();
}
const Matrix& RenderSupport::matrix() const { return stack_.back(); }
void RenderSupport::drawQuad(const Texture*, double, double, double, double, std::uint32_t,
                             double) {}
void RenderSupport::drawQuadRegion(const Texture*, const Rect&, double, double, double, double,
                                   std::uint32_t, double) {}
void RenderSupport::flush() {}
void RenderSupport::strokeRect(const Point[4], std::uint32_t) {}
}  // namespace eng
