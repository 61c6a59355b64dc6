#include "core/Amath.h"

int Amath::random(double lower, double) { return static_cast<int>(lower); }
double Amath::getAngle(double, double, double, double, bool) { return 0; }
double Amath::stepToR(double, double target, double) { return target; }
double Amath::distance(double, double, double, double) { return 0; }
double Amath::toRadians(double d) { return d; }
int Amath::Lerp(double from, double, double) { return static_cast<int>(from); }
bool Amath::boxesOverlap(const eng::DisplayObject&, eng::Point, eng::Point,
                         const eng::DisplayObject&, eng::Point, eng::Point) {
    return false;
}
double Amath::uniform() { return 0; }
void Amath::seed(std::uint64_t) {}
std::mt19937_64& Amath::engine() {
    static std::mt19937_64 e;
    return e;
}
