/*
 * Generates and filters audio one sample at a time, and shapes whole buffers. Generators and
 * filters carry their state from call to call, so each sound needs its own instance and must run
 * it once per sample. The buffer functions change their argument in place, except echo, which
 * returns a new one.
 */
#include "Dsp.h"

#include <algorithm>

namespace sfx {

std::uint64_t Rng::next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The cutoff is held to 10..19845 Hz because the tangent runs away near half the sample rate. The
// integrator state is left alone, so retuning mid-sound is allowed.
void Svf::set(double fc, double q) {
    fc = std::clamp(fc, 10.0, kRate * 0.45);
    g_ = std::tan(kPi * fc / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::run(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

namespace {
// Smooths a jump over one sample either side of the phase wrap: near 0 it starts at -1, near 1 it
// ends at +1, so the saw meets itself at 0.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Osc::advance(double hz) {
    const double p = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return p;
}

double Osc::saw(double hz) {
    const double dt = std::min(hz / kRate, 0.5);
    const double p = advance(hz);
    return 2.0 * p - 1.0 - blep(p, dt);
}

double Osc::square(double hz, double width) {
    const double dt = std::min(hz / kRate, 0.5);
    const double p = advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, dt);
    double q = p - width;
    q -= std::floor(q);
    v -= blep(q, dt);
    return v;
}

double Osc::sine(double hz) {
    return std::sin(2.0 * kPi * advance(hz));
}

void mixInto(Buf& dst, const Buf& src, int offset, double gain) {
    if (offset < 0) return;
    if (dst.size() < src.size() + std::size_t(offset)) dst.resize(src.size() + offset, 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[i + offset] += gain * src[i];
}

void fadeEdges(Buf& b, double inSeconds, double outSeconds) {
    const int n = int(b.size());
    const int fi = std::min(samples(inSeconds), n / 2), fo = std::min(samples(outSeconds), n / 2);
    for (int i = 0; i < fi; ++i) b[i] *= 0.5 - 0.5 * std::cos(kPi * (i + 0.5) / fi);
    for (int i = 0; i < fo; ++i) b[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * (i + 0.5) / fo);
}

// In a silent buffer the floor is 0 and nothing is below it, so nothing is dropped.
void trimTail(Buf& b, double floorDb, double keepSeconds) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    const double floor = peak * dbGain(floorDb);
    std::size_t end = b.size();
    while (end > 0 && std::abs(b[end - 1]) < floor) --end;
    end = std::max(end, std::min(b.size(), std::size_t(samples(keepSeconds))));
    b.resize(end);
}

// Returns the repeats without the source. `cur` is filtered again on each pass, so with feedback
// 0.5 the gains run 0.5, 0.25, 0.125 while the darkening adds up.
Buf echo(const Buf& src, double delay, double feedback, double tone, int repeats) {
    Buf out;
    Buf cur = src;
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        OnePole lp;
        lp.set(tone);
        for (double& v : cur) v = lp.lp(v);
        gain *= feedback;
        mixInto(out, cur, samples(delay * r), gain);
    }
    return out;
}

}  // namespace sfx
