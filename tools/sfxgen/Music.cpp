/*
 * Synthesises two looping tracks from code alone. Small instrument functions each render one note
 * into its own buffer; battleMarch and menuTheme walk their bars and hand those buffers to
 * Loop::add, which mixes them into circular dry and reverb-send buffers. Loop::finish then adds
 * the room, sets the level and picks the start point, and must come once, after the last add,
 * because it changes the mix in place. One seeded Rng runs through each track, so adding or
 * reordering notes that draw from it changes the noise and phases of what follows.
 */
#include "Music.h"

#include <algorithm>
#include <array>

namespace sfx {

namespace {

// Smoothstep: 0 up to a, 1 from b on, with a level slope at both ends; b must differ from a.
double smooth(double t, double a, double b) {
    const double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}
// Holds at 1 for dur seconds, then falls by a factor of e every release seconds. Instruments add
// spare time to their buffers so this tail has room to ring.
double gate(double t, double dur, double release) {
    return t < dur ? 1.0 : std::exp(-(t - dur) / release);
}

// ---- Instruments: one note each, mono ------------------------------------------------------

Buf brass(Rng& rng, double hz, double dur, double bright) {
    // Beyond dur, 0.35 s is more than four release times of 0.08 s, which takes the tail down to
    // about 1 percent.
    Buf b(samples(dur + 0.35));
    Osc o1(rng.uni()), o2(rng.uni()), o3(rng.uni());
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double amp =
            std::min(1.0, t / 0.035) * (0.75 + 0.25 * std::exp(-t / 0.12)) * gate(t, dur, 0.08);
        // Players scoop up into the note and add vibrato once it is held.
        const double f0 = hz * (1 - 0.012 * std::exp(-t / 0.03)) *
                          (1 + 0.004 * std::sin(2 * kPi * 5.2 * t) * smooth(t, 0.2, 0.5));
        // Three saws about 6 cents apart with random start phases beat slowly against each other,
        // which gives one note the width of a section.
        const double x = o1.saw(f0 * 0.9965) + o2.saw(f0) + o3.saw(f0 * 1.0035);
        const double opening = 0.35 + 0.65 * (t < 0.04 ? t / 0.04 : std::exp(-(t - 0.04) / 0.25));
        // The cutoff follows both envelopes, so louder means brighter: with bright at 6 it peaks
        // near 6.8 times hz about 40 ms in, then closes as the note is held. The 9 kHz cap bounds
        // it for high notes.
        f.set(std::min(9000.0, hz * (1.2 + bright * opening * amp)), 0.9);
        b[i] = f.run(x).lp * amp / 3;
    }
    return b;
}

// Plucked low note: the filter opens at 1400 Hz and falls towards 200 Hz with a 70 ms time
// constant, so the edge is in the attack.
Buf bass(Rng& rng, double hz, double dur) {
    Buf b(samples(dur + 0.12));
    Osc saw(rng.uni()), sq(rng.uni());
    Svf f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        f.set(200 + 1200 * std::exp(-t / 0.07), 1.0);
        const double amp =
            std::min(1.0, t / 0.004) * (0.7 + 0.3 * std::exp(-t / 0.2)) * gate(t, dur, 0.03);
        b[i] = f.run(saw.saw(hz) + 0.5 * sq.square(hz)).lp * amp;
    }
    return b;
}

Buf softBass(Rng& rng, double hz, double dur) {
    Buf b(samples(dur + 0.2));
    Osc s(rng.uni()), saw(rng.uni());
    Svf f;
    f.set(320, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double amp =
            std::min(1.0, t / 0.02) * (0.6 + 0.4 * std::exp(-t / 0.4)) * gate(t, dur, 0.08);
        // The sine bypasses the filter, so the pitch stays solid under the dulled saw.
        b[i] = amp * (s.sine(hz) + 0.4 * f.run(saw.saw(hz)).lp);
    }
    return b;
}

// Pitch drops from 158 Hz towards 48 Hz within a few hundredths of a second; tanh flattens the
// sine for punch, and a noise burst with a 3 ms decay makes the beater click.
Buf kick(Rng& rng) {
    Buf b(samples(0.45));
    Osc o;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = 48 + 110 * std::exp(-t / 0.03);
        b[i] = std::tanh(1.5 * o.sine(f)) * std::exp(-t / 0.22) +
               0.3 * rng.bi() * std::exp(-t / 0.003);
    }
    return b;
}

// tone scales the drum pitches and the noise band together, so 0.8 gives a deeper drum and 1.02 a
// slightly tighter one for rolls.
Buf snare(Rng& rng, double tone) {
    Buf b(samples(0.3));
    Osc a, c;
    Svf wires;
    wires.set(3500 * tone, 0.6);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double shell = 0.5 * a.sine(190 * tone) * std::exp(-t / 0.05) +
                             0.25 * c.sine(330 * tone) * std::exp(-t / 0.03);
        const double w = wires.run(rng.bi()).bp * std::exp(-t / 0.11);
        b[i] = shell + 0.9 * w;
    }
    return b;
}

// The length follows the decay: five time constants leave under 1 percent, so tau 0.03 makes a
// 0.15 s buffer. The 0.8 ms ramp lets the noise start from zero.
Buf hat(Rng& rng, double tau, double fc) {
    Buf b(samples(tau * 5));
    Svf hp;
    hp.set(fc, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        b[i] = hp.run(rng.bi()).hp * std::min(1.0, t / 0.0008) * std::exp(-t / tau);
    }
    return b;
}

Buf crash(Rng& rng) {
    Buf b(samples(2.0));
    Svf hp, bp;
    hp.set(4500, 0.7);
    bp.set(7000, 1.2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // One noise value feeds both filters, so the 7 kHz band colours the same hiss instead of
        // adding a second one.
        const double t = double(i) / kRate, n = rng.bi();
        b[i] = (hp.run(n).hp + 0.5 * bp.run(n).bp) * std::min(1.0, t / 0.002) * std::exp(-t / 0.8);
    }
    return b;
}

Buf timpani(Rng& rng, double hz) {
    Buf b(samples(1.2));
    Osc a, c, d;
    OnePole lp;
    lp.set(800);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // The strike starts 2 percent sharp and settles; the partials at 1.5 and 2 times f follow
        // it and die sooner than the fundamental.
        const double f = hz * (1 + 0.02 * std::exp(-t / 0.05));
        b[i] = a.sine(f) * std::exp(-t / 0.6) + 0.4 * c.sine(1.5 * f) * std::exp(-t / 0.3) +
               0.25 * d.sine(2 * f) * std::exp(-t / 0.2) +
               0.5 * lp.lp(rng.bi()) * std::exp(-t / 0.01);
        // Ramps the whole sum, since the noise burst would otherwise start at full strength.
        b[i] *= std::min(1.0, t / 0.002);
    }
    return b;
}

// Two saws about 18 cents apart beat slowly, and the 0.35 s swell hides the attack.
Buf pad(Rng& rng, double hz, double dur, double cutoff) {
    Buf b(samples(dur + 0.7));
    Osc o1(rng.uni()), o2(rng.uni());
    Svf f;
    f.set(cutoff, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double amp = smooth(t, 0, 0.35) * gate(t, dur, 0.35);
        b[i] = f.run(o1.saw(hz * 0.9948) + o2.saw(hz * 1.0052)).lp * amp * 0.5;
    }
    return b;
}

Buf flute(Rng& rng, double hz, double dur) {
    Buf b(samples(dur + 0.3));
    Osc o;
    Svf breath;
    breath.set(hz * 2, 2);
    double phase = rng.uni();
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = hz * (1 + 0.006 * std::sin(2 * kPi * 5 * t) * smooth(t, 0.15, 0.45));
        // Summing f sample by sample keeps the phase continuous while the vibrato moves the pitch;
        // all three harmonics read this one phase and stay locked together.
        phase += f / kRate;
        const double p = 2 * kPi * phase;
        const double amp = std::min(1.0, t / 0.06) * gate(t, dur, 0.1);
        b[i] = amp * (std::sin(p) + 0.18 * std::sin(2 * p) + 0.05 * std::sin(3 * p) +
                      0.06 * breath.run(rng.bi()).bp);
    }
    return b;
}

// A plucked string: harmonics that die faster the higher they are.
Buf harp(Rng& rng, double hz) {
    Buf b(samples(1.6));
    // Drops harmonics above 9 kHz: at 1000 Hz nine remain, up to 900 Hz all ten. Above 9 kHz the
    // count is zero and the note is silent.
    const int harmonics = std::min(10, int(9000 / hz));
    // Multiplied by k below, this shifts the whole waveform in time rather than scrambling it, so
    // the harmonics keep their alignment.
    const double phase = rng.uni();
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (int k = 1; k <= harmonics; ++k)
            v += std::sin(2 * kPi * (k * hz * t + phase * k)) * std::exp(-t * (1.2 + 1.1 * k)) /
                 std::pow(k, 1.3);
        b[i] = v * std::min(1.0, t / 0.002);
    }
    return b;
}

// Freeverb-style room, for the wrapped sends.
class Reverb {
  public:
    // spread lengthens every delay by that many samples, so two rooms with different spreads give
    // unlike tails for left and right. The lengths are in samples, so the room would change with
    // kRate.
    explicit Reverb(int spread) {
        const std::array<int, 8> comb = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const std::array<int, 4> ap = {556, 441, 341, 225};
        for (int c : comb) combs_.push_back({Buf(c + spread, 0.0), 0, 0.0});
        for (int a : ap) allpasses_.push_back({Buf(a + spread, 0.0), 0, 0.0});
    }
    double run(double x) {
        double out = 0;
        for (Line& c : combs_) {
            const double y = c.buf[c.pos];
            // store is a low-pass inside the feedback path, so highs fade faster; the 0.84 must
            // stay below 1 or the comb would never die away.
            c.store = y * 0.8 + c.store * 0.2;
            c.buf[c.pos] = x + c.store * 0.84;
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        for (Line& a : allpasses_) {
            const double b = a.buf[a.pos];
            a.buf[a.pos] = out + b * 0.5;
            a.pos = (a.pos + 1) % a.buf.size();
            out = b - out;
        }
        return out;
    }

  private:
    // A ring buffer: the slot at pos holds the oldest sample, which is read before being
    // overwritten. store serves the combs only.
    struct Line {
        Buf buf;
        std::size_t pos;
        double store;
    };
    std::vector<Line> combs_, allpasses_;
};

// ---- The loop ------------------------------------------------------------------------------

class Loop {
  public:
    // spb_ is a whole number of samples and n_ a multiple of it, so beats fall on the same grid
    // each time round.
    Loop(int bpm, int bars) : spb_(kRate * 60 / bpm), n_(std::size_t(spb_) * 4 * bars) {
        for (Buf* b : {&l_, &r_, &sl_, &sr_}) b->assign(n_, 0.0);
    }
    double beatSeconds() const { return double(spb_) / kRate; }
    // Places a note; whatever runs past the end comes round to the start.
    void add(int bar, double beat, const Buf& note, double gain, double pan, double send) {
        // Beats count from 0 within a bar of four: bar 2, beat 1.5 is beat 9.5 of the loop.
        const std::size_t start = std::size_t(std::lround((bar * 4 + beat) * spb_)) % n_;
        // Equal-power pan: -1 is left only, 1 right only, and 0 gives both 0.707, so loudness
        // holds across the stereo field.
        const double gl = gain * std::cos((pan + 1) * kPi / 4),
                     gr = gain * std::sin((pan + 1) * kPi / 4);
        for (std::size_t i = 0; i < note.size(); ++i) {
            const std::size_t k = (start + i) % n_;
            l_[k] += gl * note[i];
            r_[k] += gr * note[i];
            sl_[k] += send * gl * note[i];
            sr_[k] += send * gr * note[i];
        }
    }
    Stereo finish(double wet, double targetRmsDb) {
        Reverb rl(0), rr(23);
        // Run the room over the loop twice and keep the second pass: its start then holds the
        // tail of the loop's end, as it will when the track repeats.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < n_; ++i) {
                const double in = (sl_[i] + sr_[i]) * 0.015;
                const double wl = rl.run(in), wr = rr.run(in);
                if (pass == 1) {
                    l_[i] += wet * wl;
                    r_[i] += wet * wr;
                }
            }
        }
        double sum = 0;
        for (std::size_t i = 0; i < n_; ++i) sum += l_[i] * l_[i] + r_[i] * r_[i];
        const double rms = std::sqrt(sum / (2.0 * n_));
        // The floor avoids dividing by zero on a silent loop. The gain is set before limiting, so
        // any limited peaks leave the result a little under the target.
        const double g = dbGain(targetRmsDb) / std::max(rms, 1e-9);
        // Same soft ceiling as the effects; it has no memory, so the loop stays seamless.
        auto limit = [](double x) {
            const double a = std::abs(x), knee = 0.6, top = 0.89;
            return a <= knee ? x
                             : std::copysign(
                                   knee + (top - knee) * std::tanh((a - knee) / (top - knee)), x);
        };
        for (std::size_t i = 0; i < n_; ++i) {
            l_[i] = limit(l_[i] * g);
            r_[i] = limit(r_[i] * g);
        }
        // Start the file a few milliseconds before the downbeat, at the quietest, smoothest
        // sample there, so that neither end of the file falls on a note's attack.
        std::size_t best = n_ - samples(0.004);
        double bestScore = 1e9;
        // The step from k - 1 to k is the one that will join the file's end to its start, so it
        // counts four times as much as the level.
        for (std::size_t k = n_ - samples(0.03); k < n_ - samples(0.004); ++k) {
            const double score = std::abs(l_[k]) + std::abs(r_[k]) +
                                 4 * (std::abs(l_[k] - l_[k - 1]) + std::abs(r_[k] - r_[k - 1]));
            if (score < bestScore) bestScore = score, best = k;
        }
        Stereo s{Buf(n_), Buf(n_)};
        // Rotating keeps every sample and its neighbours; the downbeat now lies 4 to 30 ms into
        // the file.
        for (std::size_t i = 0; i < n_; ++i) {
            s.left[i] = l_[(best + i) % n_];
            s.right[i] = r_[(best + i) % n_];
        }
        return s;
    }

  private:
    int spb_;
    std::size_t n_;
    Buf l_, r_, sl_, sr_;
};

// beat counts from the bar's start and len is in beats, so the same notes serve both tempos.
struct Note {
    double beat, len;
    int midi;
};
using Bar = std::vector<Note>;

// The motif both tracks share (D minor), one bar per entry.
const std::vector<Bar>& theme() {
    // Indices 0-7 are the tune and 8-11 the middle part. Static, because battleMarch keeps
    // pointers to single bars.
    static const std::vector<Bar> t = {
        // first phrase
        {{0, 1.5, 62}, {1.5, .5, 62}, {2, 1, 65}, {3, 1, 69}},
        {{0, 1.5, 70}, {1.5, .5, 69}, {2, 1, 67}, {3, 1, 62}},
        {{0, 1.5, 65}, {1.5, .5, 64}, {2, 1, 62}, {3, 1, 69}},
        {{0, 1.5, 73}, {1.5, .5, 71}, {2, 2, 69}},
        // its answer
        {{0, 1.5, 62}, {1.5, .5, 62}, {2, 1, 65}, {3, 1, 69}},
        {{0, 1.5, 74}, {1.5, .5, 72}, {2, 1, 70}, {3, 1, 67}},
        {{0, 1, 69}, {1, .5, 67}, {1.5, .5, 65}, {2, 1, 64}, {3, 1, 61}},
        {{0, 3, 62}, {3, 1, 57}},
        // the middle part
        {{0, 1, 65}, {1, 1, 70}, {2, 1.5, 74}, {3.5, .5, 72}},
        {{0, 1, 72}, {1, 1, 64}, {2, 1.5, 67}, {3.5, .5, 72}},
        {{0, 1.5, 69}, {1.5, .5, 67}, {2, 1, 65}, {3, 1, 72}},
        {{0, 2, 76}, {2, 1, 73}, {3, 1, 69}},
    };
    return t;
}

struct Chord {
    int root;                  // bass note, octave 2
    std::array<int, 3> tones;  // octave 3-4
};
const Chord Dm{38, {50, 53, 57}}, Gm{43, {55, 58, 62}}, Bb{46, {50, 53, 58}}, A{45, {49, 52, 57}},
    C{36, {48, 52, 55}}, F{41, {48, 53, 57}};

// A diatonic third below in D minor (C sharp as the leading note), for the second brass part.
int thirdBelow(int m) {
    static const std::array<int, 12> down = {3, 4, 3, 3, 3, 4, 3, 4, 4, 3, 3, 4};  // by pitch class
    return m - down[m % 12];
}

}  // namespace

Stereo battleMarch() {
    constexpr int kBars = 20;
    Loop loop(120, kBars);
    Rng rng(0xB477);
    const std::array<Chord, kBars> chords = {Dm, Dm, Bb, A, Dm, Gm, Dm, A,  Dm, Gm,
                                             A,  Dm, Bb, C, F,  A,  Dm, Gm, A,  A};
    // Melody bars: intro 0-3 is drums and bass; the theme, the middle part, then the theme again.
    std::array<const Bar*, kBars> melody{};
    for (int b = 0; b < 8; ++b) melody[4 + b] = &theme()[b];
    for (int b = 0; b < 4; ++b) melody[12 + b] = &theme()[8 + b];
    melody[16] = &theme()[0];
    melody[17] = &theme()[1];
    melody[18] = &theme()[6];
    // Ends on C sharp over an A chord, which pulls back to the D minor of bar 0.
    static const Bar lastBar = {{0, 2, 69}, {2, 1, 64}, {3, 1, 61}};
    melody[19] = &lastBar;

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = chords[bar];
        // Drums: bass drum on one and three, a march pattern on the snare, hats in eighths.
        const bool middle = bar >= 12 && bar < 16;
        // s counts sixteenths, so s / 4.0 is the beat.
        for (int s : {0, 8}) loop.add(bar, s / 4.0, kick(rng), 0.7, 0, 0.05);
        if (middle)
            for (int s : {4, 12}) loop.add(bar, s / 4.0, kick(rng), 0.7, 0, 0.05);
        if (bar >= 4 && bar % 2 == 1) loop.add(bar, 10 / 4.0, kick(rng), 0.6, 0, 0.05);
        // Bars 3, 7, 11, 15 and 19: the pattern stops at beat 2 to make room for the roll.
        const bool fill = bar % 4 == 3;
        const std::array<std::pair<int, double>, 9> pattern = {
            {{2, .3}, {3, .3}, {4, 1}, {7, .4}, {10, .35}, {11, .4}, {12, 1}, {14, .5}, {15, .5}}};
        for (auto [s, v] : pattern) {
            if (fill && s >= 8) continue;
            loop.add(bar, s / 4.0, snare(rng, 1.0), 0.45 * v * (0.9 + 0.2 * rng.uni()), 0.15, 0.25);
        }
        if (fill) {  // a roll into the next phrase
            for (int k = 0; k < 16; ++k)
                loop.add(bar, 2 + k / 8.0, snare(rng, 1.02), 0.45 * (0.3 + 0.7 * k / 15.0), 0.15,
                         0.25);
        }
        if (bar >= 2)
            for (int s = 0; s < 16; s += 2)
                loop.add(bar, s / 4.0, hat(rng, 0.03, 7000), s % 4 ? 0.1 : 0.16, 0.35, 0.1);
        if (bar == 4 || bar == 12 || bar == 16) loop.add(bar, 0, crash(rng), 0.22, -0.3, 0.3);

        // Bass: driving eighths on the root, with its fifth and octave.
        const std::array<int, 8> step = {0, 0, 0, 7, 0, 0, 12, 7};
        for (int e = 0; e < 8; ++e)
            loop.add(bar, e / 2.0, bass(rng, midiHz(ch.root + step[e]), 0.42), 0.28, 0, 0.05);

        // Timpani under the middle part, and a roll at the turn of the loop.
        if (middle)
            for (double beat : {0.0, 2.0})
                loop.add(bar, beat, timpani(rng, midiHz(ch.root + 12)), 0.5, -0.2, 0.3);
        if (bar == kBars - 1)
            for (int k = 0; k < 8; ++k)
                loop.add(bar, 2 + k / 4.0, timpani(rng, midiHz(45)), 0.2 + 0.05 * k, -0.2, 0.3);

        // Low strings hold the chord once the brass is in.
        if (bar >= 4)
            for (int m : ch.tones) loop.add(bar, 0, pad(rng, midiHz(m), 3.9, 900), 0.07, 0, 0.4);

        // Null in the four intro bars.
        if (melody[bar]) {
            for (const Note& n : *melody[bar]) {
                // The 0.92 leaves a small gap between notes: one beat at 120 bpm is 0.5 s, held
                // for 0.46 s.
                const double dur = n.len * loop.beatSeconds() * 0.92;
                loop.add(bar, n.beat, brass(rng, midiHz(n.midi), dur, 6.0), 0.62, -0.15, 0.35);
                if (bar >= 16)  // the section joins in on the last time round
                    loop.add(bar, n.beat, brass(rng, midiHz(thirdBelow(n.midi)), dur, 5.0), 0.42,
                             0.25, 0.35);
            }
        }
    }
    return loop.finish(0.55, -17);
}

Stereo menuTheme() {
    constexpr int kBars = 16;
    Loop loop(90, kBars);
    Rng rng(0x3E4A);
    const std::array<Chord, kBars> chords = {Dm, Bb, F, A,  Dm, Gm, Dm, A,
                                             Dm, Gm, A, Dm, Bb, C,  F,  A};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = chords[bar];
        const bool theme8 = bar >= 4 && bar < 12;
        for (int m : ch.tones)
            loop.add(bar, 0, pad(rng, midiHz(m), 3.95 * loop.beatSeconds(), 1300), 0.09, 0, 0.6);
        loop.add(bar, 0, softBass(rng, midiHz(ch.root), 1.9 * loop.beatSeconds()), 0.4, 0, 0.1);
        loop.add(bar, 2, softBass(rng, midiHz(ch.root + 7), 1.9 * loop.beatSeconds()), 0.32, 0,
                 0.1);

        // Harp arpeggios up and down the chord.
        const std::array<int, 8> idx = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int i = idx[e];
            // Steps 3 and 4 wrap to the chord an octave up: for Dm the bar runs 62, 65, 69, 74,
            // 77, 74, 69, 65.
            const int m = ch.tones[i % 3] + 12 * (i / 3) + 12;
            loop.add(bar, e / 2.0, harp(rng, midiHz(m)), 0.12 * (e == 0 ? 1.3 : 1.0),
                     (e % 2 ? 0.3 : -0.3), 0.5);
        }

        // Soft percussion once the tune starts.
        loop.add(bar, 0, kick(rng), 0.45, 0, 0.1);
        if (bar >= 4) {
            loop.add(bar, 2, kick(rng), 0.3, 0, 0.1);
            for (double beat : {1.0, 3.0}) loop.add(bar, beat, snare(rng, 0.8), 0.09, 0.2, 0.5);
            for (int e = 0; e < 8; ++e)
                loop.add(bar, e / 2.0, hat(rng, 0.04, 5000), e % 2 ? 0.03 : 0.05, 0.4, 0.3);
        }

        if (theme8) {
            for (const Note& n : theme()[bar - 4])
                loop.add(bar, n.beat,
                         flute(rng, midiHz(n.midi + 12), n.len * loop.beatSeconds() * 0.95), 0.2,
                         -0.1, 0.5);
        } else if (bar >= 12) {
            // Bars 12-15 take theme bars 8-11, the last it has, so more bars here would read past
            // the end.
            for (const Note& n : theme()[bar - 4])
                loop.add(bar, n.beat,
                         brass(rng, midiHz(n.midi), n.len * loop.beatSeconds() * 0.95, 2.0), 0.35,
                         -0.1, 0.5);
        }
    }
    return loop.finish(0.8, -18);
}

}  // namespace sfx
