/*
 * Synthesizes the game's sound effects from noise, oscillators, filters and decay curves, with no
 * recorded material. Each recipe seeds its own generator, fills a buffer of samples and returns
 * it; guns, blasts, voices and engines go through shared builders that draw from the generator
 * passed in. The order and number of draws are therefore part of the sound: one extra draw changes
 * all the noise after it in that recipe. Times are in seconds and pitches in Hz throughout, and
 * recipes share no state. The table at the end is the way in from outside.
 */
#include "Effects.h"

#include <algorithm>
#include <array>

namespace sfx {

namespace {

double lerp(double a, double b, double u) {
    return a + (b - a) * u;
}
// 0 before a, 1 after b, smooth between.
double smooth(double t, double a, double b) {
    // The slope is zero at both ends, so fades built on this have no corner. The two limits must
    // differ. A quarter of the way gives 0.0625 * 2.5 = 0.156, halfway gives 0.5.
    const double u = std::clamp((t - a) / (b - a), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// ---- Gunfire -------------------------------------------------------------------------------

struct ShotStyle {
    // The recipes fill these by position, so adding or moving a field silently shifts the values
    // of every style below. Each Tau is the time in which that layer falls to 37 percent.
    double crackTau, crackHp, brightness;  // the muzzle crack
    double bodyTau, bodyTone;              // the blast body
    double thumpFrom, thumpTo, thumpTau;   // the low punch
    double tailTau, tailTone;              // the room behind it
    double crack, body, thump, tail;       // mix
};

Buf shot(Rng& rng, const ShotStyle& s, double len) {
    Buf b(samples(len));
    Svf bright, bodyF;
    bright.set(s.brightness, 0.7);
    bodyF.set(s.bodyTone, 0.8);
    OnePole hp, tailF;
    hp.set(s.crackHp);
    tailF.set(s.tailTone);
    Osc th;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // One noise value feeds crack, body and tail through separate filters, so a shot uses
        // exactly one draw per sample whatever its style.
        const double t = double(i) / kRate, n = rng.bi();
        // The crack has no attack ramp: it is at full level from the first sample, which gives the
        // shot its hard edge.
        const double crack = hp.hp(bright.run(n).lp) * std::exp(-t / s.crackTau);
        const double body = bodyF.run(n).lp * attackDecay(t, 0.0005, s.bodyTau);
        // The pitch drops quickly towards thumpTo. For the rifle, 230 to 90 Hz, it is at 90 + 140
        // * 0.37 = 141 Hz after 12 ms.
        const double f = s.thumpTo + (s.thumpFrom - s.thumpTo) * std::exp(-t / 0.012);
        const double thump = th.sine(f) * attackDecay(t, 0.001, s.thumpTau);
        const double tail = tailF.lp(n) * attackDecay(t, 0.004, s.tailTau);
        b[i] = s.crack * crack + s.body * body + s.thump * thump + s.tail * tail;
    }
    return b;
}

// A metal-on-metal tick (bolt, links, track plates): a few inharmonic partials.
Buf clink(Rng& rng, double base, double tau, double len) {
    Buf b(samples(len));
    const std::array<double, 4> ratio = {1.0, 1.58, 2.37, 3.11};
    std::array<Osc, 4> o;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        // Higher partials are both weaker and shorter. With tau 0.018 the fourth has a quarter of
        // the level and dies with 0.018 / 2.2 = 8 ms, so the tick starts bright and ends on its
        // base pitch.
        for (int k = 0; k < 4; ++k)
            v += o[k].sine(base * ratio[k]) * std::exp(-t / (tau / (1 + k * 0.4))) / (1 + k);
        b[i] = v + 0.3 * rng.bi() * std::exp(-t / 0.002);
    }
    return b;
}

// Lays shots over one another: shotLen is longer than the interval in the callers here, so each
// tail rings on under the next shot.
Buf burst(std::uint64_t seed, const ShotStyle& s, int shots, double interval, double shotLen) {
    Rng rng(seed);
    Buf out;
    for (int k = 0; k < shots; ++k) {
        // Later shots stray up to 4 ms from the beat so the burst does not sound mechanical. The
        // first stays at exactly 0, because mixInto discards a buffer with a negative offset.
        const double at = k * interval + (k ? rng.range(-0.004, 0.004) : 0.0);
        mixInto(out, shot(rng, s, shotLen), samples(at), 1.0 - 0.1 * rng.uni());
    }
    // A near wall gives each shot a short slap back.
    mixInto(out, echo(out, 0.047, 0.28, 2200, 2), 0, 1.0);
    return out;
}

// Four shots 86 ms apart, about 700 a minute. The last starts near 0.258 s, lasts 0.3 s and is
// repeated up to 0.094 s later, so the result is about 0.65 s long.
Buf rifle() {
    const ShotStyle s{0.004, 1500, 9000, 0.028, 1600, 230, 90,
                      0.025, 0.07, 1200, 1.0,   0.8,  0.7, 0.45};
    return burst(101, s, 4, 0.086, 0.3);
}

Buf enemyRifle() {
    // Duller: less top, a lower and slower rattle.
    const ShotStyle s{0.005, 600,  2800, 0.035, 1100, 170, 70,
                      0.035, 0.08, 700,  0.55,  0.9,  0.8, 0.5};
    Buf b = burst(202, s, 3, 0.108, 0.32);
    Svf lp;
    lp.set(3200, 0.6);
    // Filtering comes after the burst is assembled, so the slap back is dulled along with the
    // shots.
    for (double& v : b) v = lp.run(v).lp;
    return b;
}

Buf heavyMachineGun() {
    const ShotStyle s{0.005, 900, 6000, 0.05, 1100, 170, 68, 0.05, 0.12, 700, 0.9, 1.2, 0.8, 0.6};
    // The clinks have a generator of their own, so changing them leaves the noise inside burst as
    // it was.
    Rng rng(707);
    Buf out = burst(707, s, 5, 0.128, 0.4);
    // A clink follows each shot's nominal time by 32 ms, without the jitter burst adds. The
    // pitches cycle through 1870, 1960 and 2050 Hz.
    for (int k = 0; k < 5; ++k)
        mixInto(out, clink(rng, 1870 + 90 * (k % 3), 0.018, 0.06), samples(k * 0.128 + 0.032),
                0.12);
    return out;
}

Buf sniper() {
    Rng rng(505);
    const ShotStyle s{0.0022, 2000, 12000, 0.06, 1800, 220, 80,
                      0.05,   0.15, 1100,  1.6,  1.4,  0.6, 0.5};
    Buf dry = shot(rng, s, 0.45);
    // The supersonic crack: a sharp N-shaped wave in front of the muzzle blast.
    const int nw = samples(0.0009);
    // Runs in a straight line from +1.2 down to nearly -1.2 over 40 samples, passing zero at the
    // twentieth. It is added before the echoes are made, so they carry it too.
    for (int i = 0; i < nw && i < int(dry.size()); ++i) dry[i] += 1.2 * (1.0 - 2.0 * i / nw);
    // Both echoes are taken from `dry`, not from `out`, so the second does not repeat the first.
    // The five repeats end at 0.95 + 0.45 = 1.4 s, which sets the length.
    Buf out = dry;
    // Valley echo: the shot comes back from far slopes, darker every time.
    mixInto(out, echo(dry, 0.19, 0.5, 2400, 5), 0, 1.0);
    mixInto(out, echo(dry, 0.47, 0.3, 1400, 1), 0, 1.0);
    OnePole lp;
    lp.set(700);
    Buf tail(samples(1.35));
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const double t = double(i) / kRate;
        // A low bed of noise that swells over 30 ms, filling the gaps between the separate echoes.
        tail[i] = lp.lp(rng.bi()) * attackDecay(t, 0.03, 0.32);
    }
    mixInto(out, tail, 0, 0.5);
    return out;
}

// ---- Explosions ----------------------------------------------------------------------------

struct Blast {
    // Filled by position like ShotStyle, so the order of the fields matters to every explosion and
    // to the tank cannon.
    double len, crack;
    double fcStart, fcEnd, fcTau, ampTau;  // the roar: noise whose top closes as it dies
    double subFrom, subTo, subTau, sub;    // the punch in the chest
    double rumble, rumbleTau;              // the low aftermath
    double debris;                         // falling bits per second at the start
};

// Builds the blast in one pass over the samples, then scatters debris on top, and overdrives the
// sum last so that both parts are squeezed together.
Buf explosion(Rng& rng, const Blast& p) {
    Buf b(samples(p.len));
    Svf roar, rumbleF;
    rumbleF.set(320, 0.7);
    OnePole crackHp;
    crackHp.set(1500);
    Brown brown;
    Osc sub;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        // The filter is retuned on every sample so the roar darkens without steps. In explosion1
        // the cutoff falls from 5500 Hz to 450 + 5050 * 0.37, about 2310 Hz, after 0.14 s.
        roar.set(p.fcEnd + (p.fcStart - p.fcEnd) * std::exp(-t / p.fcTau), 0.6);
        const double crack = crackHp.hp(n) * std::exp(-t / 0.006);
        // The roar: a loud first blast and a longer, darker tail.
        const double env =
            0.65 * attackDecay(t, 0.003, p.ampTau) + 0.35 * attackDecay(t, 0.02, p.ampTau * 2.5);
        const double body = roar.run(n).lp * env;
        const double f = p.subTo + (p.subFrom - p.subTo) * std::exp(-t / 0.05);
        // Overdriven, so the punch has harmonics a small speaker can play.
        const double punch = std::tanh(2.5 * sub.sine(f)) * attackDecay(t, 0.004, p.subTau);
        const double rum = rumbleF.run(brown.run(rng)).lp * attackDecay(t, 0.03, p.rumbleTau);
        b[i] = p.crack * crack + 3.0 * body + 0.45 * p.sub * punch + p.rumble * rum;
    }
    // Debris: short knocks, thick at first and thinning out.
    for (double t = 0.04; t < p.len - 0.05;) {
        // The small constant keeps the rate above zero for the division below. With no debris the
        // mean wait is about 1000 s, so the loop normally ends on its first draw.
        const double rate = p.debris * std::exp(-t / 0.45) + 1e-3;
        // Turns a uniform draw into a random waiting time with mean 1 / rate. The draw is below 1,
        // so the logarithm never sees zero. At 20 knocks a second the mean gap is 50 ms.
        t += -std::log(1.0 - rng.uni()) / rate;
        // Tested again after the step, so no knock starts in the last 50 ms. The longest is 12 ms
        // and still ends inside the buffer.
        if (t >= p.len - 0.05) break;
        Buf k(samples(rng.range(0.003, 0.012)));
        Svf bp;
        // Drawn on a logarithmic scale, so each octave between 700 and 4500 Hz is equally likely;
        // a plain range would favour the high knocks.
        bp.set(std::exp(rng.range(std::log(700.0), std::log(4500.0))), 1.8);
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = bp.run(rng.bi()).bp * std::exp(-double(i) / k.size() * 3);
        mixInto(b, k, samples(t), rng.range(0.4, 1.2) * std::exp(-t / 0.6));
    }
    // A little grit, as a blast overdrives the air.
    for (double& v : b) v = std::tanh(1.4 * v) / 1.4;
    b.resize(samples(p.len));
    return b;
}

Buf explosion1() {
    Rng rng(601);
    return explosion(rng, {1.1, 1.0, 5500, 450, 0.14, 0.2, 95, 42, 0.16, 1.0, 0.8, 0.35, 20});
}
Buf explosion2() {  // the big one: deep and long
    Rng rng(602);
    return explosion(rng, {1.45, 0.8, 3500, 300, 0.22, 0.3, 80, 34, 0.28, 1.3, 1.2, 0.55, 10});
}
Buf explosion3() {  // a grenade: short and sharp
    Rng rng(603);
    return explosion(rng, {0.7, 1.4, 9000, 800, 0.06, 0.09, 130, 60, 0.08, 0.8, 0.4, 0.18, 40});
}
Buf explosion4() {  // with a rain of debris
    Rng rng(604);
    return explosion(rng, {1.25, 1.0, 5000, 450, 0.12, 0.18, 90, 40, 0.18, 1.0, 0.7, 0.4, 140});
}
// Both blasts draw from one generator in turn, so their noise differs. The second starts at 0.17 s
// and lengthens the buffer from 0.9 to 1.22 s.
Buf explosion5() {  // a double blast
    Rng rng(605);
    Buf b = explosion(rng, {0.9, 1.2, 7000, 600, 0.08, 0.12, 115, 50, 0.12, 0.9, 0.5, 0.25, 30});
    mixInto(b, explosion(rng, {1.05, 0.8, 4500, 350, 0.14, 0.2, 85, 38, 0.2, 1.1, 0.9, 0.4, 15}),
            samples(0.17), 0.9);
    return b;
}

// Uses the explosion builder with debris at 0: a hard crack and a heavy sub, with no falling bits.
Buf tankCannon() {
    Rng rng(1401);
    Buf b = explosion(rng, {1.0, 1.6, 6000, 260, 0.07, 0.16, 120, 38, 0.25, 1.6, 1.0, 0.45, 0});
    Buf dry = b;
    mixInto(b, echo(dry, 0.28, 0.3, 900, 3), 0, 1.0);
    // The third echo would run on to 0.84 + 1.0 = 1.84 s; the end is cut here, where only faint
    // repeats remain.
    b.resize(samples(1.4));
    return b;
}

// ---- Voices --------------------------------------------------------------------------------

struct Formant {
    // Centre frequency, full width at half height, and peak level of one resonance.
    double f, bw, gain;
};
using Vowel = std::array<Formant, 4>;

// Blends formants by index, so the vowels must list them in the same order. The voice also takes
// entries 0 and 1 as the two that colour the breath.
Vowel mixVowel(const Vowel& a, const Vowel& b, double u) {
    Vowel v;
    for (int i = 0; i < 4; ++i)
        v[i] = {lerp(a[i].f, b[i].f, u), lerp(a[i].bw, b[i].bw, u), lerp(a[i].gain, b[i].gain, u)};
    return v;
}

double envelopeAt(const Vowel& v, double f) {
    double h = 0;
    for (const Formant& fm : v) {
        // One bandwidth is scaled to the range -1..1 around the centre. For a formant at 820 Hz,
        // 90 wide, 820 gives its full gain and 865 gives x = 1, half of it.
        const double x = (f - fm.f) / (fm.bw * 0.5);
        h += fm.gain / (1 + x * x);
    }
    return h;
}

// A voiced sound: harmonics of the pitch shaped by the vowel's formants, plus breath.
template <class Pitch, class VowelAt, class Amp>
Buf voice(Rng& rng, double len, Pitch pitch, VowelAt vowelAt, Amp amp, double breath) {
    // Pitch, vowelAt and amp are functions of the time in seconds. The pitch must stay above zero,
    // as the harmonic count divides by it.
    Buf b(samples(len));
    double phase = 0, jitter = 0;
    Svf b1, b2;
    Vowel v = vowelAt(0.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // Vowel, breath filters and jitter move only every 32 samples, about 0.7 ms, which is
        // cheaper and still smooth to the ear. It also runs at sample 0, so the filters are tuned
        // before their first use.
        if (i % 32 == 0) {
            v = vowelAt(t);
            b1.set(v[0].f, v[0].f / v[0].bw);
            b2.set(v[1].f, v[1].f / v[1].bw);
            // A slow random drift that cannot leave -1..1, so the pitch wavers by at most one
            // percent.
            jitter = 0.97 * jitter + 0.03 * rng.bi();
        }
        const double f0 = pitch(t) * (1 + 0.01 * jitter);
        phase += 2 * kPi * f0 / kRate;
        // Keeps the phase small so the sine stays precise. Taking off whole turns leaves sin(k *
        // phase) unchanged for every whole k, so no harmonic jumps.
        if (phase > 2 * kPi * 64) phase -= 2 * kPi * 64;
        double s = 0;
        // Harmonics stop near 5200 Hz, well under half the sample rate. A pitch of 370 Hz gets 14
        // of them, 118 Hz gets 44, and the cap of 48 bounds the work for deeper voices.
        const int harmonics = std::min(48, int(5200 / f0));
        for (int k = 1; k <= harmonics; ++k)
            s += envelopeAt(v, k * f0) / std::pow(k, 0.8) * std::sin(k * phase);
        const double n = rng.bi();
        // Band outputs scaled to unit peak gain, so breath stays under the voice.
        const double air = b1.run(n).bp * v[0].bw / v[0].f + 0.6 * b2.run(n).bp * v[1].bw / v[1].f;
        b[i] = amp(t) * (s + breath * air);
    }
    return b;
}

Buf cry() {
    Rng rng(303);
    const Vowel ah{{{820, 90, 1.0}, {1250, 100, 0.7}, {2650, 150, 0.35}, {3400, 220, 0.18}}};
    const Vowel uh{{{680, 90, 1.0}, {1100, 100, 0.55}, {2500, 150, 0.25}, {3300, 220, 0.12}}};
    const double len = 0.55;
    auto pitch = [](double t) {
        // The pitch jumps up from 300 to 370 Hz in 50 ms, then sinks to 215 Hz at the end. The
        // vibrato below is faded in only after 0.08 s, so the onset stays straight.
        const double rise = t < 0.05 ? lerp(300, 370, t / 0.05) : lerp(370, 215, (t - 0.05) / 0.5);
        return rise * (1 + 0.018 * std::sin(2 * kPi * 5.5 * t) * smooth(t, 0.08, 0.2));
    };
    auto vowel = [&](double t) { return mixVowel(ah, uh, smooth(t, 0.2, len)); };
    auto amp = [len](double t) {
        // Strained: a slight roughness on the onset.
        const double rough = 1 + 0.25 * std::sin(2 * kPi * 150 * t) * (1 - smooth(t, 0.0, 0.15));
        return std::min(1.0, t / 0.012) * (1 - smooth(t, 0.3, len)) * rough;
    };
    return voice(rng, len, pitch, vowel, amp, 0.35);
}

// Walkie-talkie band and drive.
void radioBand(Buf& b, double drive) {
    Svf hp, lp;
    hp.set(420, 0.7);
    lp.set(2900, 0.8);
    // Dividing by this maps an input of 1 back to 1 however strong the drive is, while quieter
    // speech is lifted, by about 2.25 times at drive 2.2.
    const double norm = std::tanh(drive);
    // The band is cut before the overdrive, so the harmonics the distortion adds are not filtered
    // away.
    for (double& v : b) v = std::tanh(drive * lp.run(hp.run(v).hp).lp) / norm;
}

Buf footstep(Rng& rng, double weight) {
    Buf b(samples(0.12));
    Osc thump;
    Svf crunch;
    crunch.set(650, 0.8);
    double grain = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // The grit's level is redrawn every 40 samples, about 0.9 ms, and held between, which
        // makes steady noise crumble like gravel.
        if (i % 40 == 0) grain = rng.range(0.3, 1.0);
        const double heel = thump.sine(72 - 20 * t / 0.12) * attackDecay(t, 0.002, 0.025);
        // Two scrapes, heel then sole: attackDecay is 0 for negative time, so the second one waits
        // until 28 ms.
        const double grit =
            crunch.run(rng.bi()).bp * grain *
            (attackDecay(t, 0.002, 0.03) + 0.6 * attackDecay(t - 0.028, 0.003, 0.03));
        b[i] = weight * (1.2 * heel + 1.6 * grit);
    }
    return b;
}

Buf readyRadio() {
    Rng rng(404);
    // Sized for the whole call at once, because the beep, the squelch and the hiss write by index
    // without growing it.
    Buf out(samples(1.3));
    // Roger beep on.
    Osc beep;
    for (int i = 0; i < samples(0.075); ++i) {
        const double t = double(i) / kRate;
        // The oscillator keeps its phase as the beep steps from 1150 to 1450 Hz, so the change
        // does not click; the last factor fades out the final 5 ms.
        out[i] +=
            0.3 * beep.square(t < 0.035 ? 1150 : 1450, 0.5) * std::min(1.0, (0.075 - t) / 0.005);
    }
    // "Ready": r, e, a closure with its release, then ee.
    const Vowel r{{{420, 90, 1.0}, {1150, 110, 0.7}, {1500, 150, 0.5}, {3200, 250, 0.1}}};
    const Vowel e{{{580, 80, 1.0}, {1800, 110, 0.65}, {2500, 150, 0.35}, {3400, 250, 0.15}}};
    const Vowel ee{{{300, 70, 1.0}, {2250, 120, 0.6}, {2950, 160, 0.4}, {3600, 250, 0.15}}};
    auto vowel = [&](double t) {
        if (t < 0.07) return mixVowel(r, e, smooth(t, 0.03, 0.07));
        if (t < 0.2) return e;
        return mixVowel(e, ee, smooth(t, 0.2, 0.24));
    };
    auto pitch = [](double t) {
        return t < 0.12 ? lerp(132, 152, t / 0.12) : lerp(152, 118, (t - 0.12) / 0.26);
    };
    auto amp = [](double t) {
        // Dips to 8 percent between 0.175 and 0.195 s, the tongue's closure for the d. The noise
        // burst added at 0.205 s falls as the level comes back.
        const double closure = 1 - 0.92 * (smooth(t, 0.16, 0.175) - smooth(t, 0.195, 0.21));
        return std::min(1.0, t / 0.015) * closure * (1 - smooth(t, 0.3, 0.38));
    };
    Buf word = voice(rng, 0.38, pitch, vowel, amp, 0.2);
    for (int i = 0; i < samples(0.006); ++i)  // the d's release
        word[samples(0.205) + i] += 0.5 * rng.bi() * (1 - double(i) / samples(0.006));
    mixInto(out, word, samples(0.09), 0.7);
    // Squelch tail, and hiss under the whole call.
    for (int i = 0; i < samples(0.07); ++i)
        out[samples(0.47) + i] += 0.3 * rng.bi() * (1 - double(i) / samples(0.07));
    for (int i = 0; i < samples(0.54); ++i) out[i] += 0.03 * rng.bi();
    // Only the first 0.55 s goes through the radio filter. The word, squelch and hiss end by 0.54
    // s, and the boots, mixed in afterwards, stay unfiltered.
    Buf radio(out.begin(), out.begin() + samples(0.55));
    radioBand(radio, 2.2);
    std::copy(radio.begin(), radio.end(), out.begin());
    // Boots: the squad moves off.
    const std::array<double, 3> steps = {0.64, 0.88, 1.12};
    for (std::size_t k = 0; k < steps.size(); ++k)
        mixInto(out, footstep(rng, 0.8 + 0.1 * (k % 2)), samples(steps[k]), 0.4);
    out.resize(samples(1.3));
    return out;
}

// ---- Machines ------------------------------------------------------------------------------

Buf rocket() {
    Rng rng(1201);
    Buf b(samples(1.2));
    Svf jet, roar;
    roar.set(260, 0.7);
    Brown brown;
    OnePole hp;
    hp.set(1000);
    Osc pop;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        // Up as it leaves, then down as it flies off.
        const double sweep = t < 0.22 ? smooth(t, 0, 0.22) : 1 - 0.8 * smooth(t, 0.22, 1.2);
        jet.set(900 + 2600 * sweep, 1.3);
        const double env = std::min(1.0, t / 0.04) * (t < 0.4 ? 1 : std::exp(-(t - 0.4) / 0.28));
        const double ignite =
            hp.hp(n) * std::exp(-t / 0.008) +
            0.7 * pop.sine(60 + 90 * std::exp(-t / 0.02)) * attackDecay(t, 0.001, 0.03);
        // The inner sine bends the 23 Hz flutter so it does not beat evenly; the level stays
        // within 0.75..1.25.
        const double flutter =
            1 + 0.25 * std::sin(2 * kPi * 23 * t + 2 * std::sin(2 * kPi * 7 * t));
        // The ignition stands outside the envelope, so it is heard at once while the jet still
        // ramps up over 40 ms.
        b[i] = ignite + env * (1.4 * jet.run(n).bp * flutter + 0.8 * roar.run(brown.run(rng)).lp);
    }
    return b;
}

Buf collapse() {
    Rng rng(1301);
    const double len = 1.5;
    Buf b(samples(len));
    Svf rum, mid, swell;
    rum.set(300, 0.7);
    mid.set(700, 0.6);
    swell.set(4, 0.7);
    Brown brown;
    OnePole hp;
    hp.set(800);
    Osc boom;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        // Noise filtered down to a slow wander, which makes the rubble heave instead of fading
        // evenly.
        const double wave = 1 + 2.5 * swell.run(rng.bi()).lp;
        const double env = std::min(1.0, t / 0.08) * std::exp(-t / 0.7) * (1 - smooth(t, 1.2, len));
        const double crack =
            hp.hp(n) * std::exp(-t / 0.012) +
            0.9 * boom.sine(40 + 60 * std::exp(-t / 0.04)) * attackDecay(t, 0.002, 0.12);
        b[i] = crack + env * wave * (1.4 * rum.run(brown.run(rng)).lp + 1.6 * mid.run(n).bp);
    }
    // Masonry: knocks of every size, thickest in the first half second.
    for (double t = 0.02; t < len - 0.1;) {
        // Random waits as in explosion. The rate starts near 114 a second, a gap of about 9 ms,
        // and the added 4 keeps a few stones falling to the end.
        t += -std::log(1.0 - rng.uni()) / (110 * std::exp(-t / 0.5) + 4);
        if (t >= len - 0.1) break;
        // About one knock in seven is a large block: longer, pitched at 90..200 Hz and twice as
        // loud. The longest takes 70 ms, within the 100 ms kept clear at the end.
        const bool chunk = rng.uni() < 0.15;
        Buf k(samples(chunk ? rng.range(0.03, 0.07) : rng.range(0.004, 0.025)));
        Svf bp;
        bp.set(chunk ? rng.range(90, 200) : std::exp(rng.range(std::log(250.0), std::log(3500.0))),
               1.5);
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = bp.run(rng.bi()).bp * std::exp(-double(i) / k.size() * 3);
        mixInto(b, k, samples(t), (chunk ? 3.0 : 1.5) * rng.range(0.3, 1.0) * std::exp(-t / 0.8));
    }
    b.resize(samples(len));
    return b;
}

Buf helicopter() {
    Rng rng(1501);
    const double len = 1.5;
    Buf b(samples(len));
    Svf slapF, bodyF, tailF;
    slapF.set(1000, 0.7);
    bodyF.set(600, 0.7);
    tailF.set(320, 0.9);
    Osc thump, whine1, whine2, tail;
    const double bladeRate = 14.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        // Position within the current blade pass, 0 to 1. At 14 passes a second each lasts 71 ms,
        // and the slap and whump restart their decay at every wrap.
        double ph = t * bladeRate;
        ph -= std::floor(ph);
        const double since = ph / bladeRate;  // time since the last blade passed
        const double slap = slapF.run(n).lp * std::exp(-since / 0.018);
        const double whump = thump.sine(85) * std::exp(-since / 0.03);
        const double turbine =
            0.06 * whine1.sine(1150 + 8 * std::sin(2 * kPi * 0.7 * t)) + 0.03 * whine2.sine(2310);
        const double rotor = tailF.run(tail.square(58)).lp;
        const double fade = 1 - smooth(t, len - 0.25, len);
        b[i] = fade * (1.6 * slap + 0.8 * whump + turbine + 0.12 * rotor + 0.25 * bodyF.run(n).lp);
    }
    return b;
}

// Pulses of an engine: each firing kicks a resonant exhaust. `rate` gives firings per second.
template <class Rate>
Buf engine(Rng& rng, double len, Rate rate, double exhaust, double q, double knock) {
    Buf b(samples(len));
    Svf pipe, clatter;
    clatter.set(2500, 0.7);
    // Starts as if the last firing were a full second ago, so the clatter and exhaust noise are
    // practically silent until the first real one.
    double phase = 0, since = 1;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        phase += rate(t) / kRate;
        since += 1.0 / kRate;
        double kick = 0;
        if (phase >= 1) {
            // Takes off one turn and keeps the remainder, so firings do not drift from the
            // requested rate. A rate of 0 never gets here and gives no kicks.
            phase -= 1;
            since = 0;
            kick = rng.range(0.7, 1.0);
        }
        pipe.set(exhaust, q);
        const double burst = n * std::exp(-since / 0.008);
        // The single-sample kick makes the resonant pipe ring; the short noise after it adds the
        // rasp.
        b[i] = pipe.run(8 * kick + 1.5 * burst).lp +
               knock * clatter.run(n).bp * std::exp(-since / 0.012);
    }
    return b;
}

Buf carStart() {
    Rng rng(1601);
    const double len = 1.5;
    Buf b(samples(len));
    // The starter: a whining motor that labours on each compression.
    Osc motor;
    Svf mlp;
    mlp.set(1400, 0.8);
    for (int i = 0; i < samples(0.55); ++i) {
        const double t = double(i) / kRate;
        // Squared below, this gives 6.5 slow-downs a second. Labour swings between 0.45 and 1,
        // moving the motor's pitch from 248 to 270 Hz together with its loudness.
        const double c = std::sin(kPi * 6.5 * t);
        const double labour = 0.45 + 0.55 * c * c;
        b[i] = 0.5 * labour * mlp.run(motor.saw(230 + 40 * labour) + 0.3 * rng.bi()).lp *
               (1 - smooth(t, 0.5, 0.55));
    }
    // It catches, revs and settles to idle.
    auto rate = [](double t) {
        // No firings while the starter turns, then 12 rising to 52 a second, settling at 24 from
        // 1.3 s on.
        if (t < 0.5) return 0.0;
        if (t < 0.85) return lerp(12, 52, smooth(t, 0.5, 0.85));
        return lerp(52, 24, smooth(t, 0.85, 1.3));
    };
    Buf run = engine(rng, len, rate, 260, 1.6, 0.08);
    Svf lp;
    lp.set(2500, 0.7);
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double t = double(i) / kRate;
        // The engine is faded in over 0.48..0.56 s while the starter fades out over 0.5..0.55 s,
        // so the two cross without a gap.
        run[i] = lp.run(run[i]).lp * smooth(t, 0.48, 0.56) * (1 - smooth(t, 1.35, len));
    }
    mixInto(b, run, 0, 0.9);
    return b;
}

Buf tankEngine() {
    Rng rng(1901);
    const double len = 1.5;
    // Revs climb from 24 to 35 firings a second by 0.45 s, then ease back to 31.
    auto rate = [](double t) { return lerp(24, 35, smooth(t, 0, 0.45)) - 4 * smooth(t, 0.6, 1.0); };
    Buf b = engine(rng, len, rate, 170, 2.0, 0.12);
    // Tracks: plates knocking over the sprockets.
    for (double t = 0.05; t < len - 0.1; t += 0.105 + rng.range(-0.01, 0.01))
        mixInto(b, clink(rng, rng.range(1200, 1500), 0.012, 0.05), samples(t), 0.25);
    Osc gear;
    Svf glp;
    glp.set(600, 0.8);
    // The gear whine rises over the same 0.45 s as the revs. It is added before the closing fade,
    // so engine, tracks and gears stop together.
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        b[i] = (b[i] + 0.15 * glp.run(gear.saw(lerp(180, 240, smooth(t, 0, 0.45)))).lp) *
               (1 - smooth(t, len - 0.2, len));
    }
    return b;
}

Buf smokeHiss() {
    Rng rng(2001);
    const double len = 1.35;
    Buf b(samples(len));
    Svf hp, lp, flutterF;
    hp.set(1800, 0.7);
    flutterF.set(6, 0.7);
    Osc pop;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        lp.set(lerp(9500, 4800, t / len), 0.7);
        const double flutter = 1 + 1.5 * flutterF.run(rng.bi()).lp;
        // Starts at 0.4 instead of 0, so the hiss is already there under the canister's pop, which
        // is added outside this envelope.
        const double env = lerp(0.4, 1.0, smooth(t, 0, 0.04)) * (1 - smooth(t, 0.85, len));
        const double canister =
            0.7 * pop.sine(150 + 250 * std::exp(-t / 0.02)) * attackDecay(t, 0.001, 0.03);
        b[i] = canister + env * flutter * lp.run(hp.run(n).hp).lp;
    }
    return b;
}

Buf incomingAir() {
    Rng rng(2101);
    const double len = 1.5;
    Buf b(samples(len));
    Osc whistle, second;
    Svf air, wind, roar;
    wind.set(3000, 0.7);
    roar.set(400, 0.7);
    Brown brown;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, n = rng.bi();
        // The whistle falls from 2100 Hz to 2100 * 0.45 = 945 Hz at the end, with a faint 7 Hz
        // waver.
        const double f = 2100 * std::pow(0.45, t / len) * (1 + 0.004 * std::sin(2 * kPi * 7 * t));
        // The narrow noise band follows the whistle's pitch, so the rushing air and the tone fall
        // as one.
        air.set(f, 6);
        // Grows from 0.55 to 1 as the strike nears, then shuts within the last 50 ms without a
        // click.
        const double near =
            (0.55 + 0.45 * std::pow(t / len, 1.5)) * (1 - smooth(t, len - 0.05, len));
        const double jet = 0.5 * roar.run(brown.run(rng)).lp * std::exp(-t / 0.6);
        b[i] = near * (whistle.sine(f) + 0.15 * second.sine(2 * f) + 0.8 * air.run(n).bp +
                       0.1 * wind.run(n).lp) +
               jet;
    }
    return b;
}

// ---- Interface and body --------------------------------------------------------------------

Buf click() {
    Rng rng(1701);
    Buf b(samples(0.12));
    Osc hi, body;
    OnePole hp;
    hp.set(2000);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // Three layers of different length: a noise tick of 1.5 ms, a 1700 Hz ring, and a lower
        // body that outlasts both.
        b[i] = 0.7 * hp.hp(rng.bi()) * std::exp(-t / 0.0015) +
               0.8 * hi.sine(1700) * std::exp(-t / 0.01) +
               0.6 * body.sine(620) * attackDecay(t, 0.0005, 0.022);
    }
    return b;
}

Buf scoreTick() {
    Rng rng(2201);
    Buf b(samples(0.14));
    Osc a, h2, h3;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // The overtones, at twice and about one and a half times the main tone, die sooner, so
        // only the pure note is left ringing.
        b[i] = a.sine(2637) * attackDecay(t, 0.001, 0.03) +
               0.25 * h2.sine(5274) * std::exp(-t / 0.015) +
               0.12 * h3.sine(3951) * std::exp(-t / 0.02) + 0.3 * rng.bi() * std::exp(-t / 0.001);
    }
    return b;
}

Buf heartbeat() {
    Rng rng(1801);
    Buf b(samples(0.85));
    // Adds one beat from `at` to the end of the buffer, with fresh oscillators and filter, so the
    // second beat lies over the first one's tail without disturbing it.
    auto beat = [&](double at, double fFrom, double fTo, double gain, double tau) {
        Osc o1, o2;
        OnePole lp;
        lp.set(150);
        for (int i = 0; i + samples(at) < int(b.size()); ++i) {
            const double t = double(i) / kRate;
            const double f = fTo + (fFrom - fTo) * std::exp(-t / 0.04);
            const double env = attackDecay(t, 0.008, tau);
            b[i + samples(at)] +=
                gain * env *
                (std::tanh(2 * o1.sine(f)) + 0.35 * o2.sine(2 * f) + 0.6 * lp.lp(rng.bi()));
        }
    };
    beat(0.0, 95, 62, 1.0, 0.07);     // lub
    beat(0.27, 110, 75, 0.75, 0.05);  // dub
    OnePole lp;
    lp.set(700);
    // Softens both beats at once, taking the edge off the harmonics that the tanh adds.
    for (double& v : b) v = lp.lp(v);
    return b;
}

}  // namespace

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid. It lists the functions themselves, so building it synthesizes nothing.
const std::vector<EffectRecipe>& effectRecipes() {
    static const std::vector<EffectRecipe> r = {
        {1, "rifle burst", -16, rifle},
        {2, "enemy rifle burst", -16, enemyRifle},
        {3, "cry", -17, cry},
        {4, "ready, radio and boots", -17, readyRadio},
        {5, "sniper shot", -15, sniper},
        {6, "explosion", -15, explosion1},
        {7, "heavy machine gun", -15.5, heavyMachineGun},
        {8, "big explosion", -14.5, explosion2},
        {9, "grenade", -15, explosion3},
        {10, "explosion with debris", -15, explosion4},
        {11, "double explosion", -15, explosion5},
        {12, "rocket", -16, rocket},
        {13, "building collapse", -15, collapse},
        {14, "tank cannon", -14.5, tankCannon},
        {15, "helicopter", -17, helicopter},
        {16, "car engine start", -17, carStart},
        {17, "click", -18, click},
        {18, "heartbeat", -16, heartbeat},
        {19, "tank engine", -17, tankEngine},
        {20, "smoke hiss", -19, smokeHiss},
        {21, "incoming air strike", -17, incomingAir},
        {22, "score tick", -20, scoreTick},
    };
    return r;
}

}  // namespace sfx
