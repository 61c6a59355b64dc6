/*
 * Measures effects and brings them to a target level: normalise applies a gain and a soft limiter
 * to a dry copy, measures the result with loudestWindowDb and corrects the gain by the miss, until
 * it is within 0.05 dB or eight rounds are done.
 */
#include "Level.h"

#include <algorithm>

namespace sfx {

double loudestWindowDb(const Buf& b, double windowSeconds) {
    const std::size_t w = std::min<std::size_t>(b.size(), std::max(1, samples(windowSeconds)));
    if (w == 0) return -200.0;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += b[i] * b[i];
        // Dropping the sample that leaves the window keeps this a running sum, one pass for any
        // window length.
        if (i >= w) sum -= b[i - w] * b[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return 10.0 * std::log10(std::max(best / double(w), 1e-20));
}

double peakDb(const Buf& b) {
    double p = 0;
    for (double v : b) p = std::max(p, std::abs(v));
    return 20.0 * std::log10(std::max(p, 1e-10));
}

namespace {
double soft(double x, double knee, double ceiling) {
    const double a = std::abs(x);
    if (a <= knee) return x;
    const double r = ceiling - knee;
    // The tanh has slope 1 at the knee, so the curve joins without a corner and approaches the
    // ceiling.
    return std::copysign(knee + r * std::tanh((a - knee) / r), x);
}
}  // namespace

void normalise(Buf& b, double targetDb, double ceiling) {
    const Buf dry = b;
    const double knee = ceiling * 0.6;
    double gainDb = targetDb - loudestWindowDb(dry);
    // The limiter takes some loudness off peaky sounds; a few rounds find the gain that lands on
    // the target anyway.
    for (int round = 0; round < 8; ++round) {
        const double g = dbGain(gainDb);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = soft(dry[i] * g, knee, ceiling);
        const double miss = targetDb - loudestWindowDb(b);
        if (std::abs(miss) < 0.05) break;
        gainDb += miss;
    }
}

}  // namespace sfx
