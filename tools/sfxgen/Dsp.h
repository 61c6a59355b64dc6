#pragma once
// Small synthesis kit for the game's sounds: noise, oscillators, envelopes and filters.
#include <cmath>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Buf = std::vector<double>;

inline int samples(double seconds) {
    return int(std::lround(seconds * kRate));
}
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// splitmix64: fixed seeds give the same sounds on every run.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next();
    double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bi() { return 2.0 * uni() - 1.0; }                                   // [-1, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }

  private:
    std::uint64_t s_;
};

// Topology-preserving state-variable filter; stays stable while its cutoff moves every sample.
class Svf {
  public:
    struct Out {
        double lp, bp, hp;
    };
    void set(double fc, double q);
    Out run(double x);

  private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class OnePole {
  public:
    void set(double fc) { a_ = 1.0 - std::exp(-2.0 * kPi * fc / kRate); }
    double lp(double x) { return y_ += a_ * (x - y_); }
    double hp(double x) { return x - lp(x); }

  private:
    double a_ = 1, y_ = 0;
};

// Band-limited sawtooth and square (polyBLEP), phase kept between calls so pitch can glide.
class Osc {
  public:
    explicit Osc(double phase = 0) : phase_(phase) {}
    double saw(double hz);
    double square(double hz, double width = 0.5);
    double sine(double hz);

  private:
    double advance(double hz);
    double phase_;
};

// Integrated white noise: a deep rumble source.
class Brown {
  public:
    double run(Rng& rng) {
        y_ = 0.995 * y_ + 0.1 * rng.bi();
        return y_;
    }

  private:
    double y_ = 0;
};

// A linear attack, then an exponential decay with time constant tau.
inline double attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Adds src into dst from `offset` on, growing dst when it is too short.
void mixInto(Buf& dst, const Buf& src, int offset, double gain);
// Short raised-cosine ramps at both ends, so the first and last samples do not click.
void fadeEdges(Buf& b, double inSeconds, double outSeconds);
// Drops the tail that has fallen below `floorDb` of the peak, keeping `keepSeconds` at least.
void trimTail(Buf& b, double floorDb, double keepSeconds);
// A feedback echo of `src`: copies every `delay` seconds, each `feedback` times the last and
// darker (one-pole lowpass at `tone` Hz).
Buf echo(const Buf& src, double delay, double feedback, double tone, int repeats);

}  // namespace sfx
