#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "effect_parts.h"
#include "effects.h"

namespace dz::soundgen {

namespace {

struct Vowel {
    double f1, f2, f3;
};

constexpr Vowel kAh = {800.0, 1200.0, 2500.0};
constexpr Vowel kOo = {350.0, 800.0, 2400.0};
constexpr Vowel kEh = {600.0, 1700.0, 2600.0};
constexpr Vowel kOh = {450.0, 800.0, 2500.0};

Vowel blend(const Vowel& a, const Vowel& b, double x) {
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// A piecewise contour through (time, value) points, interpolated in the log domain: pitch
// contours for the voices.
double contour(const std::vector<std::array<double, 2>>& points, double t) {
    if (t <= points.front()[0]) {
        return points.front()[1];
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i][0]) {
            const double x = (t - points[i - 1][0]) / (points[i][0] - points[i - 1][0]);
            return points[i - 1][1] * std::pow(points[i][1] / points[i - 1][1], x);
        }
    }
    return points.back()[1];
}

// A buzzing vocal source (a softened saw with a little breath) through three formants that
// follow `vowel(t)`, at pitch `pitch(t)` and loudness `amp(t)`.
template <class Pitch, class VowelAt, class Amp>
Buffer voice(Rng& rng, double seconds, Pitch&& pitch, VowelAt&& vowel, Amp&& amp, double breath) {
    Phase phase(kEffectRate);
    OnePoleLowpass soften(kEffectRate, 2500.0);
    std::array<Biquad, 3> formants;
    return render(seconds, [&](double t) {
        const double freq = pitch(t);
        const double source =
            soften.process(saw(phase.step(freq), phase.increment(freq))) + breath * rng.bipolar();
        const Vowel v = vowel(t);
        formants[0].setBandpass(kEffectRate, v.f1, 5.0);
        formants[1].setBandpass(kEffectRate, v.f2, 7.0);
        formants[2].setBandpass(kEffectRate, v.f3, 9.0);
        const double y = formants[0].process(source) + 0.6 * formants[1].process(source) +
                         0.25 * formants[2].process(source);
        return y * amp(t);
    });
}

double vibrato(double t, double rate, double depth) {
    return 1.0 + depth * std::sin(2.0 * kPi * rate * t);
}

// A sharp sniff through the nose after crying.
Buffer sniff(Rng& rng, double seconds) {
    Biquad nose = Biquad::bandpass(kEffectRate, 2000.0, 2.0);
    return render(seconds, [&](double t) {
        nose.setBandpass(kEffectRate, expGlide(t, seconds, 1800.0, 3200.0), 2.0);
        return 1.5 * nose.process(rng.bipolar()) * bell(t, 0.0, seconds);
    });
}

}  // namespace

Buffer makeTarzan(Rng& rng) {
    // A yodel: the voice breaks between chest notes on "ah" and falsetto notes on "eh".
    const std::vector<std::array<double, 2>> pitch = {
        {0.0, 233.0},  {0.30, 233.0}, {0.34, 466.0}, {0.50, 466.0}, {0.54, 311.0},
        {0.70, 311.0}, {0.74, 622.0}, {0.92, 622.0}, {0.96, 415.0}, {1.40, 392.0}};
    return voice(
        rng, 1.5, [&](double t) { return contour(pitch, t) * vibrato(t, 5.5, 0.01 + 0.02 * t); },
        [&](double t) {
            const double high = std::clamp((contour(pitch, t) - 300.0) / 200.0, 0.0, 1.0);
            return blend(kAh, kEh, high);
        },
        [](double t) { return gate(t, 0.04, 1.25, 0.2); }, 0.05);
}

Buffer makeCryWithHands(Rng& rng) {
    // Sobs into his hands: "hu-hu-hu-huuu" on a muffled "oo" and a sniff, twice, a little
    // lower the second time. It is played once while the crying loops for several seconds.
    constexpr std::array<std::array<double, 2>, 9> kSobs = {{{0.0, 0.2},
                                                             {0.26, 0.2},
                                                             {0.5, 0.2},
                                                             {0.74, 0.22},
                                                             {1.02, 0.6},
                                                             {2.3, 0.2},
                                                             {2.54, 0.22},
                                                             {2.82, 0.7},
                                                             {3.7, 0.25}}};
    OnePoleLowpass hands(kEffectRate, 1100.0);
    Buffer out = voice(
        rng, 4.4,
        [&](double t) {
            double start = 0.0;
            for (const auto& sob : kSobs) {
                start = t >= sob[0] ? sob[0] : start;
            }
            const double lower = t < 2.2 ? 1.0 : 0.94;
            return lower * expGlide(t - start, 0.25, 420.0, 330.0) * vibrato(t, 7.0, 0.04);
        },
        [](double) { return kOo; },
        [&](double t) {
            double a = 0.0;
            for (const auto& sob : kSobs) {
                a += gate(t - sob[0], 0.02, sob[1] - 0.08, 0.06);
            }
            return a;
        },
        0.08);
    for (float& s : out) {
        s = static_cast<float>(hands.process(s));
    }
    mixInto(out, sniff(rng, 0.3), 1.8, 0.15);
    mixInto(out, sniff(rng, 0.3), 4.05, 0.15);
    return out;
}

Buffer makeCryNoHands(Rng& rng) {
    // An open wail "waaah", three sobs "ah-ah-ah", and a sniff.
    constexpr std::array<double, 3> kSobs = {1.05, 1.3, 1.55};
    Buffer out = voice(
        rng, 2.4,
        [](double t) {
            if (t < 1.0) {
                return expGlide(t, 0.9, 520.0, 440.0) * vibrato(t, 6.0, 0.05);
            }
            const double sob = std::fmod(t - 1.05, 0.25);
            return expGlide(sob, 0.18, 470.0, 400.0) * vibrato(t, 7.0, 0.03);
        },
        [](double t) { return t < 1.0 ? blend(kOo, kAh, std::clamp(t / 0.25, 0.0, 1.0)) : kAh; },
        [&](double t) {
            double a = gate(t, 0.05, 0.75, 0.15);
            for (double sob : kSobs) {
                a += 0.8 * gate(t - sob, 0.02, 0.12, 0.05);
            }
            return a;
        },
        0.06);
    mixInto(out, sniff(rng, 0.3), 1.9, 0.2);
    return out;
}

Buffer makeBurp(Rng& rng) {
    OnePoleLowpass jitter(kEffectRate, 60.0);
    return voice(
        rng, 0.7,
        [&](double t) {
            return 85.0 * (1.0 - 0.1 * t) * (1.0 + 4.0 * jitter.process(rng.bipolar()));
        },
        [](double) { return kOh; }, [](double t) { return gate(t, 0.03, 0.4, 0.25); }, 0.1);
}

Buffer makeFart(Rng& rng) {
    // A rough low buzz through a dull resonance, rising a little and sagging at the end.
    const std::vector<std::array<double, 2>> pitch = {{0.0, 75.0}, {0.25, 110.0}, {0.8, 70.0}};
    Phase phase(kEffectRate);
    OnePoleLowpass jitter(kEffectRate, 40.0);
    Biquad cheeks = Biquad::lowpass(kEffectRate, 500.0, 2.0);
    return render(0.8, [&](double t) {
        const double freq = contour(pitch, t) * (1.0 + 5.0 * jitter.process(rng.bipolar()));
        const double x = pulse(phase.step(freq), phase.increment(freq), 0.3);
        return cheeks.process(x) * gate(t, 0.02, 0.5, 0.25);
    });
}

Buffer makeSnore(Rng& rng) {
    // Breathing in through a fluttering palate, then a soft sigh out: one breath per pass of
    // the snoring animation, about 0.9 s.
    Biquad throat = Biquad::bandpass(kEffectRate, 500.0, 1.5);
    Biquad sigh = Biquad::bandpass(kEffectRate, 1200.0, 1.5);
    const std::vector<std::array<double, 2>> palateRate = {{0.0, 26.0}, {0.55, 34.0}};
    Phase flutter(kEffectRate);
    return render(0.88, [&](double t) {
        const double palate = 0.5 + 0.5 * sine(flutter.step(contour(palateRate, t)));
        const double in = 2.0 * throat.process(rng.bipolar()) * palate * bell(t, 0.0, 0.55);
        sigh.setBandpass(kEffectRate, expGlide(t - 0.58, 0.28, 1200.0, 800.0), 1.5);
        const double out = 0.8 * sigh.process(rng.bipolar()) * bell(t, 0.58, 0.28);
        return in + out;
    });
}

}  // namespace dz::soundgen
