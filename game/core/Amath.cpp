#include "core/Amath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/DisplayObjectContainer.h"

std::mt19937_64& Amath::engine() {
    static std::mt19937_64 e(0x5eed);
    return e;
}

void Amath::seed(std::uint64_t s) {
    engine().seed(s);
}

double Amath::uniform() {
    // 53 random bits: a real in [0, 1), never 1 (generate_canonical may round up to 1).
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

int Amath::random(double lower, double upper) {
    // Rounding half up makes the two end values half as likely as the inner ones.
    return static_cast<int>(std::floor(uniform() * (upper - lower) + 0.5) + lower);
}

double Amath::getAngle(double x1, double y1, double x2, double y2, bool norm) {
    double a = std::atan2(y2 - y1, x2 - x1);
    if (norm && a < 0) a += 2 * std::numbers::pi;
    return a;
}

double Amath::stepToR(double val, double target, double step) {
    // The game turns with these rounded constants, once, and never wraps the result back.
    if (target - val > 3.14)
        val += 6.28;
    else if (target - val < -3.14)
        val -= 6.28;
    if (std::fabs(val - target) <= step) return target;
    return val < target ? val + step : val - step;
}

double Amath::distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

double Amath::toRadians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

int Amath::Lerp(double from, double to, double s) {
    return static_cast<int>(std::floor(from + s * (to - from)));
}

bool Amath::boxesOverlap(const eng::DisplayObject& a, eng::Point a1, eng::Point a2,
                         const eng::DisplayObject& b, eng::Point b1, eng::Point b2) {
    return overlap(boxOnStage(a, a1, a2), boxOnStage(b, b1, b2));
}

Amath::StageBox Amath::boxOnStage(const eng::DisplayObject& a, eng::Point p1, eng::Point p2) {
    // One walk up the tree per object, not one per corner.
    const eng::Matrix m = a.getTransformationMatrix(nullptr);
    return {m.transform(p1), m.transform(p2)};
}

bool Amath::Reach::mayOverlap(const StageBox& box, const eng::DisplayObject& b, eng::Point p1,
                              eng::Point p2) {
    const eng::DisplayObject* parent = b.parent();
    if (!parent) return true;
    const std::uint64_t now = eng::ChangeClock::now();
    if (now != at_) {
        count_ = 0;
        at_ = now;
    }
    const Seen* s = seen_;
    while (s < seen_ + count_ && s->parent != parent) ++s;
    if (s == seen_ + count_) {
        Seen fresh{parent, parent->getTransformationMatrix(nullptr), false};
        fresh.usable = fresh.m.c == 0 && std::isfinite(fresh.m.a) && std::isfinite(fresh.m.tx);
        if (count_ < kParents) {
            seen_[count_++] = fresh;
            s = &seen_[count_ - 1];
        } else {
            seen_[kParents - 1] = fresh;  // more layers than kept: the last is taken again
            s = &seen_[kParents - 1];
        }
    }
    if (!s->usable) return true;
    const eng::Matrix& pm = s->m;
    // The stage x of the two corners: the same product as the exact box, in another order.
    const eng::Matrix l = b.transformationMatrix();
    const double x1 = pm.a * (l.a * p1.x + l.c * p1.y + l.tx) + pm.tx;
    const double x2 = pm.a * (l.a * p2.x + l.c * p2.y + l.tx) + pm.tx;
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    const double ownLo = std::min(box.p1.x, box.p2.x), ownHi = std::max(box.p1.x, box.p2.x);
    // Rounding moves a corner by far less than a millionth of the numbers involved; a few
    // pixels more cover it many times over.
    const double slack =
        4 + 1e-6 * (std::fabs(lo) + std::fabs(hi) + std::fabs(ownLo) + std::fabs(ownHi) +
                    std::fabs(pm.tx) + std::fabs(l.tx) * std::fabs(pm.a));
    // NaN anywhere leaves both comparisons false: the exact test decides.
    return !(lo > ownHi + slack || hi < ownLo - slack);
}
