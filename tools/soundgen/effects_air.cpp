/*
 * Synthesises short airy sound effects, each maker returning one finished Buffer built from
 * filtered noise, gliding sines and envelopes. Noise from the Rng runs sample by sample through
 * filters inside render, and mixInto then lays further parts over the result at a time and gain.
 * Filters and phases are declared outside the lambdas and captured by reference, because their
 * state has to carry from one sample to the next. Several makers place parts beyond the end of
 * their first buffer, so they depend on mixInto lengthening it.
 */
#include <cmath>

#include "effect_parts.h"
#include "effects.h"

namespace dz::soundgen {

namespace {

// Short crackles scattered over `spread` seconds: paper, sparks.
void scatterCrackles(Rng& rng, Buffer& out, int count, double from, double spread, double lowFreq,
                     double highFreq) {
    for (int i = 0; i < count; ++i) {
        // One draw per statement fixes their order, so the same generator state gives the same
        // crackles.
        const double length = rng.range(0.003, 0.015);
        const double freq = rng.range(lowFreq, highFreq);
        const double at = from + rng.range(0.0, spread);
        // The window is 0.01 s wider than the spread at both ends, so crackles at the limits keep
        // some level. With from 0.05 and spread 0.35 it runs from 0.04 to 0.41.
        const double gain = rng.range(0.2, 1.0) * bell(at, from - 0.01, spread + 0.02);
        mixInto(out, noiseBurst(rng, length * 3.0, freq, 1.2, 0.0003, length / 3.0), at, gain);
    }
}

}  // namespace

Buffer makeGumExplode(Rng& rng) {
    Buffer out = sweptSine(0.09, 700.0, 140.0, 0.025, 0.0005, 0.02);
    mixInto(out, noiseBurst(rng, 0.05, 2500.0, 0.7, 0.0002, 0.006), 0.0, 0.9);
    Biquad hiss = Biquad::highpass(kEffectRate, 3500.0, 0.7);
    mixInto(
        out,
        render(0.4,
               [&](double t) { return hiss.process(rng.bipolar()) * attackDecay(t, 0.02, 0.12); }),
        0.01, 0.3);
    return out;
}

Buffer makeSpray(Rng& rng) {
    Biquad high = Biquad::highpass(kEffectRate, 2500.0, 0.7);
    Biquad top = Biquad::lowpass(kEffectRate, 9000.0, 0.7);
    return render(0.7, [&](double t) {
        // Loudness swings between 0.9 and 1.1, thirteen times a second.
        const double flutter = 1.0 + 0.1 * std::sin(2.0 * kPi * 13.0 * t);
        const double spit = 1.0 + 0.6 * expDecay(t, 0.03);  // the nozzle's first puff
        return top.process(high.process(rng.bipolar())) * gate(t, 0.02, 0.5, 0.15) * flutter * spit;
    });
}

Buffer makeWindowSwipe(Rng& rng) {
    Biquad sweep = Biquad::bandpass(kEffectRate, 700.0, 3.0);
    Phase squeal(kEffectRate);
    return render(0.5, [&](double t) {
        // The band is retuned for each sample and reaches 3800 Hz at 0.45 s, just before the bell
        // closes at 0.5.
        sweep.setBandpass(kEffectRate, expGlide(t, 0.45, 700.0, 3800.0), 3.0);
        const double rubber = 0.08 * sine(squeal.step(1900.0 + 60.0 * rng.bipolar()));
        return (2.0 * sweep.process(rng.bipolar()) + rubber) * bell(t, 0.0, 0.5);
    });
}

// Draws nothing from the generator, so the result is the same for every seed.
Buffer makePlopp(Rng&) {
    return sweptSine(0.12, 320.0, 1300.0, 0.05, 0.002, 0.022);
}

Buffer makeFatFinalPop(Rng& rng) {
    Biquad bright = Biquad::lowpass(kEffectRate, 6000.0, 0.7);
    Buffer out = render(0.1, [&](double t) {
        return bright.process(rng.bipolar()) * attackDecay(t, 0.0003, 0.025);
    });
    mixInto(out, sweptSine(0.6, 130.0, 40.0, 0.15, 0.001, 0.16), 0.0, 1.0);
    // Shreds of rubber flapping as they fly off.
    Biquad flap = Biquad::bandpass(kEffectRate, 400.0, 1.5);
    mixInto(out,
            render(0.6,
                   [&](double t) {
                       // Runs from 0 to 1, so the noise cuts out fully between flaps, first at t =
                       // 0.025.
                       const double beat = 0.5 + 0.5 * std::sin(2.0 * kPi * 30.0 * t);
                       return 1.5 * flap.process(rng.bipolar()) * beat * attackDecay(t, 0.01, 0.15);
                   }),
            0.03, 0.5);
    // Sets the length to 0.8 s; the flapping ends by 0.63, and the rest is silence.
    out.resize(static_cast<std::size_t>(samplesFor(0.8)), 0.0f);
    return out;
}

Buffer makeThinStart(Rng& rng) {
    // Air starting to leak: a narrow whistle of noise rising in pitch.
    Biquad leak = Biquad::bandpass(kEffectRate, 900.0, 6.0);
    Phase whistle(kEffectRate);
    return render(0.6, [&](double t) {
        const double freq = expGlide(t, 0.5, 900.0, 2600.0);
        leak.setBandpass(kEffectRate, freq, 6.0);
        // The tone follows the same freq as the noise band, so both rise together, with up to 1%
        // of jitter.
        const double tone = 0.12 * sine(whistle.step(freq * (1.0 + 0.01 * rng.bipolar())));
        return (3.0 * leak.process(rng.bipolar()) + tone) * gate(t, 0.15, 0.3, 0.15);
    });
}

Buffer makeThinBlow(Rng& rng) {
    // Blowing out through rounded lips: dull noise with an "oo" resonance and a lip flutter.
    Biquad breath = Biquad::lowpass(kEffectRate, 1800.0, 0.7);
    Biquad lips = Biquad::bandpass(kEffectRate, 600.0, 2.0);
    return render(0.8, [&](double t) {
        // Drawn once and used twice below, so the resonance colours the same breath instead of
        // adding a second noise.
        const double x = breath.process(rng.bipolar());
        const double flutter = 0.8 + 0.2 * std::sin(2.0 * kPi * 8.0 * t);
        return (0.6 * x + 2.0 * lips.process(x)) * bell(t, 0.0, 0.8) * flutter;
    });
}

Buffer makeThinPop(Rng& rng) {
    Buffer out = sweptSine(0.1, 1000.0, 250.0, 0.02, 0.0005, 0.012);
    // Only the sweep is turned down; after the next mix this would quieten the noise too.
    for (float& s : out) {
        s *= 0.7f;
    }
    mixInto(out, noiseBurst(rng, 0.25, 1200.0, 0.6, 0.001, 0.04), 0.0, 0.8);
    return out;
}

Buffer makePressFlatEyesPlop(Rng& rng) {
    // Two eyes popping back out, one a little after and above the other.
    Buffer out = sweptSine(0.1, 500.0, 1600.0, 0.04, 0.001, 0.02);
    mixInto(out, noiseBurst(rng, 0.02, 3000.0, 2.0, 0.0002, 0.002), 0.0, 0.3);
    mixInto(out, sweptSine(0.1, 600.0, 1900.0, 0.04, 0.001, 0.02), 0.08, 0.9);
    mixInto(out, noiseBurst(rng, 0.02, 3400.0, 2.0, 0.0002, 0.002), 0.08, 0.3);
    // The last part ends at 0.08 + 0.1 = 0.18 s, so this only appends silence.
    out.resize(static_cast<std::size_t>(samplesFor(0.25)), 0.0f);
    return out;
}

Buffer makeSwoosh(Rng& rng) {
    Biquad air = Biquad::bandpass(kEffectRate, 500.0, 1.5);
    return render(0.4, [&](double t) {
        // One curve drives both pitch and loudness, so the swoosh is brightest when loudest. It
        // must not go negative, or the square root below gives NaN. At 0.25 the band sits at 825
        // Hz and the level factor is 0.125.
        const double shape = bell(t, 0.0, 0.4);
        air.setBandpass(kEffectRate, 500.0 + 1300.0 * shape, 1.5);
        return 1.5 * air.process(rng.bipolar()) * shape * std::sqrt(shape);
    });
}

Buffer makePaperRustle(Rng& rng) {
    Buffer out = silence(0.6);
    // The latest start plus the longest burst is 0.55 + 3 * 0.015 = 0.595 s, just inside the 0.6 s
    // buffer.
    scatterCrackles(rng, out, 45, 0.0, 0.55, 3000.0, 7000.0);
    Biquad body = Biquad::bandpass(kEffectRate, 1500.0, 0.8);
    mixInto(out,
            render(0.6,
                   [&](double t) { return 0.4 * body.process(rng.bipolar()) * bell(t, 0.0, 0.6); }),
            0.0);
    return out;
}

Buffer makeScratch(Rng& rng) {
    Biquad nails = Biquad::bandpass(kEffectRate, 2200.0, 1.2);
    return render(0.5, [&](double t) {
        // Three strokes starting 0.16 s apart and lasting 0.12, so 0.04 s of silence separates
        // them and the bells never overlap.
        const double stroke = bell(t, 0.0, 0.12) + bell(t, 0.16, 0.12) + 0.8 * bell(t, 0.32, 0.12);
        const double skin = 0.7 + 0.3 * std::sin(2.0 * kPi * 90.0 * t);
        return 1.5 * nails.process(rng.bipolar()) * stroke * skin;
    });
}

Buffer makeMatchStrike(Rng& rng) {
    Biquad scrape = Biquad::bandpass(kEffectRate, 3000.0, 1.0);
    Biquad flame = Biquad::lowpass(kEffectRate, 1200.0, 0.7);
    // The flame's envelope starts at 0.06 s, while the scrape still sounds until 0.09. Before that
    // its time is negative, so attackDecay has to return zero there.
    Buffer out = render(0.6, [&](double t) {
        return 1.2 * scrape.process(rng.bipolar()) * bell(t, 0.0, 0.09) +
               0.8 * flame.process(rng.bipolar()) * attackDecay(t - 0.06, 0.05, 0.25);
    });
    scatterCrackles(rng, out, 12, 0.05, 0.35, 2000.0, 5000.0);
    return out;
}

Buffer makeSpit(Rng& rng) {
    Buffer out = noiseBurst(rng, 0.05, 1500.0, 0.8, 0.0003, 0.008);
    mixInto(out, sweptSine(0.15, 600.0, 300.0, 0.1, 0.005, 0.05), 0.0, 0.4);
    mixInto(out, noiseBurst(rng, 0.1, 3000.0, 1.0, 0.005, 0.04), 0.02, 0.4);
    // Starts 0.05 s after the sweep has ended at 0.15, so it stands apart from the spit.
    mixInto(out, ping(0.1, 1800.0, 0.02), 0.2, 0.3);  // the bone lands
    return out;
}

Buffer makeKiss(Rng& rng) {
    // Suction as the lips press, then the little pop as they let go.
    Biquad suction = Biquad::bandpass(kEffectRate, 900.0, 8.0);
    Buffer out = render(0.1, [&](double t) {
        suction.setBandpass(kEffectRate, expGlide(t, 0.06, 900.0, 2800.0), 8.0);
        return 4.0 * suction.process(rng.bipolar()) * attackDecay(t, 0.01, 0.03);
    });
    // Enters 0.01 s after the suction glide reaches its top at 0.06, so the release follows the
    // rise.
    mixInto(out, sweptSine(0.08, 1500.0, 600.0, 0.02, 0.0005, 0.012), 0.07, 0.8);
    out.resize(static_cast<std::size_t>(samplesFor(0.3)), 0.0f);
    return out;
}

}  // namespace dz::soundgen
