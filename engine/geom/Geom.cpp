/*
 * Joins rectangles and inverts affine matrices.
 */
#include "engine/geom/Geom.h"

#include <algorithm>

namespace eng {

Rect Rect::united(const Rect& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
    return {l, t, r - l, b - t};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A zero determinant means the matrix flattens the plane and has no inverse; this result sends
    // every point to (-tx, -ty) instead of dividing by zero.
    if (det == 0) return Matrix{0, 0, 0, 0, -tx, -ty};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = (c * ty - d * tx) / det;
    m.ty = (b * tx - a * ty) / det;
    return m;
}

}  // namespace eng
