#include <cmath>

#include "effect_parts.h"
#include "effects.h"

namespace dz::soundgen {

namespace {

// One bird's call: a quick whistle gliding from `from` to `to` Hz with a faint overtone.
Buffer chirp(double seconds, double from, double to) {
    Phase phase(kEffectRate);
    return render(seconds, [&](double t) {
        const double p = phase.step(expGlide(t, seconds, from, to));
        return (sine(p) + 0.15 * sine(2.0 * p)) * bell(t, 0.0, seconds);
    });
}

}  // namespace

Buffer makeRain(Rng& rng) {
    constexpr double kLoop = 4.0;
    constexpr double kOverlap = 0.5;
    Biquad top = Biquad::lowpass(kEffectRate, 3500.0, 0.7);
    Biquad bottom = Biquad::highpass(kEffectRate, 400.0, 0.7);
    Buffer out = render(kLoop + kOverlap,
                        [&](double) { return 0.35 * bottom.process(top.process(rng.bipolar())); });
    // Drops on the umbrella and the ground: many small bright ones, a few heavy ones.
    const int drops = static_cast<int>(55 * (kLoop + kOverlap));
    for (int i = 0; i < drops; ++i) {
        const bool heavy = rng.uniform() < 0.15;
        const double freq = heavy ? rng.range(800.0, 1500.0) : rng.range(2000.0, 6000.0);
        const double at = rng.range(0.0, kLoop + kOverlap - 0.05);
        const double gain = rng.range(0.05, heavy ? 0.35 : 0.2);
        mixInto(out, ping(0.04, freq, heavy ? 0.006 : 0.003), at, gain);
    }
    out.resize(static_cast<std::size_t>(samplesFor(kLoop + kOverlap)));
    return closeLoop(out, kOverlap);
}

Buffer makeRainThunder(Rng& rng) {
    Biquad crackTone = Biquad::lowpass(kEffectRate, 3000.0, 0.7);
    Biquad rumble = Biquad::lowpass(kEffectRate, 120.0, 0.7);
    // A phone's speaker gives nothing this low; the rumble starts where it can be heard.
    Biquad rumbleFloor = Biquad::highpass(kEffectRate, 35.0, 0.7);
    Biquad roll = Biquad::lowpass(kEffectRate, 400.0, 0.7);
    OnePoleLowpass swell(kEffectRate, 3.0);
    Buffer out = render(3.2, [&](double t) {
        // The rolling of the thunder: slow random swells of the rumble.
        const double rolling = 0.6 + 0.4 * std::tanh(40.0 * swell.process(rng.bipolar()));
        return 0.6 * crackTone.process(rng.bipolar()) * attackDecay(t, 0.002, 0.12) +
               4.0 * rumbleFloor.process(rumble.process(rng.bipolar())) *
                   attackDecay(t, 0.25, 0.9) * rolling +
               0.8 * roll.process(rng.bipolar()) * attackDecay(t - 0.05, 0.1, 0.5) * rolling;
    });
    fadeEdges(out, 0.0, 0.4);
    return out;
}

Buffer makeCircleLoop(Rng& rng) {
    // Whole-hertz tones repeat exactly every second, so the tonal part loops as rendered; only
    // the noise needs its seam cross-faded.
    constexpr double kLoop = 1.0;
    constexpr double kOverlap = 0.25;
    Buffer out = render(kLoop, [](double t) {
        const double spin = 0.55 + 0.45 * std::sin(2.0 * kPi * 12.0 * t);
        return (0.6 * std::sin(2.0 * kPi * 180.0 * t) + 0.25 * std::sin(2.0 * kPi * 360.0 * t) +
                0.1 * std::sin(2.0 * kPi * 541.0 * t)) *
               spin;
    });
    Biquad air = Biquad::bandpass(kEffectRate, 900.0, 1.2);
    Buffer wind = closeLoop(render(kLoop + kOverlap,
                                   [&](double t) {
                                       const double spin =
                                           0.5 + 0.5 * std::sin(2.0 * kPi * 12.0 * t + 1.0);
                                       return 0.9 * air.process(rng.bipolar()) * spin;
                                   }),
                            kOverlap);
    mixInto(out, wind, 0.0);
    return out;
}

Buffer makeBirdsChirp(Rng& rng) {
    // Cartoon birds circling a dazed head. Every call ends before the loop's end, so the seam
    // falls in silence.
    constexpr double kLoop = 2.4;
    Buffer out = silence(kLoop);
    double at = 0.05;
    while (at < kLoop - 0.35) {
        const double pitch = rng.range(0.85, 1.2);
        switch (static_cast<int>(rng.uniform() * 3.0)) {
            case 0:  // tweet-tweet
                mixInto(out, chirp(0.06, 2800.0 * pitch, 4300.0 * pitch), at, 0.9);
                mixInto(out, chirp(0.06, 2900.0 * pitch, 4500.0 * pitch), at + 0.09, 0.8);
                at += 0.15;
                break;
            case 1:  // a trill
                for (int n = 0; n < 6; ++n) {
                    const double note = (n % 2 ? 4000.0 : 3500.0) * pitch;
                    mixInto(out, chirp(0.035, note, note * 1.05), at + n * 0.04, 0.6);
                }
                at += 0.24;
                break;
            default:  // tiu
                mixInto(out, chirp(0.12, 4200.0 * pitch, 2500.0 * pitch), at, 0.8);
                at += 0.12;
                break;
        }
        at += rng.range(0.08, 0.22);
    }
    out.resize(static_cast<std::size_t>(samplesFor(kLoop)), 0.0f);
    return out;
}

}  // namespace dz::soundgen
