#pragma once
#include <cmath>

namespace eng {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(Point p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    Rect united(const Rect& o) const;  // smallest rect holding both (an empty rect counts as none)
};

// 2D affine matrix, same layout as Flash: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Matrix inverted() const;
    // The matrix that applies `first`, then `then`. Inline: it runs once per drawn object.
    static Matrix concat(const Matrix& f, const Matrix& t) {
        return {t.a * f.a + t.c * f.b,         t.b * f.a + t.d * f.b,
                t.a * f.c + t.c * f.d,         t.b * f.c + t.d * f.d,
                t.a * f.tx + t.c * f.ty + t.tx, t.b * f.tx + t.d * f.ty + t.ty};
    }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace eng
