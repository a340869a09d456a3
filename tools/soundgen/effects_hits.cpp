#include <cmath>

#include "effect_parts.h"
#include "effects.h"

namespace dz::soundgen {

namespace {

// A fist on the body: a low sine sweep with a short noise slap on top; `ratio` transposes it.
Buffer punchAt(Rng& rng, double ratio) {
    Buffer out = sweptSine(0.32, 180.0 * ratio, 60.0 * ratio, 0.09, 0.002, 0.075);
    for (float& s : out) {
        s = static_cast<float>(std::tanh(1.6 * s) / std::tanh(1.6));  // a little weight
    }
    mixInto(out, noiseBurst(rng, 0.06, 1600.0 * ratio, 0.9, 0.0004, 0.011), 0.0, 0.9);
    return out;
}

// A dry tap on glass: a bright noise tick with two short glass modes and a little body.
Buffer glassTap(Rng& rng, double ratio) {
    Buffer out = noiseBurst(rng, 0.09, 1900.0 * ratio, 2.5, 0.0003, 0.004);
    mixInto(out, ping(0.09, 950.0 * ratio, 0.012), 0.0, 0.45);
    mixInto(out, ping(0.09, 2650.0 * ratio, 0.006), 0.0, 0.25);
    mixInto(out, sweptSine(0.09, 320.0 * ratio, 200.0 * ratio, 0.02, 0.0008, 0.014), 0.0, 0.5);
    return out;
}

// A small block of hard wood struck once: three inharmonic modes and a click.
Buffer woodBlock(Rng& rng, double freq, double tau) {
    Buffer out = ping(0.2, freq, tau);
    mixInto(out, ping(0.2, freq * 1.68, tau * 0.6), 0.0, 0.55);
    mixInto(out, ping(0.2, freq * 0.42, tau * 1.5), 0.0, 0.35);
    mixInto(out, noiseBurst(rng, 0.02, freq * 2.2, 1.5, 0.0002, 0.0015), 0.0, 0.6);
    return out;
}

}  // namespace

Buffer makeClick(Rng& rng) {
    Biquad air = Biquad::highpass(kEffectRate, 2500.0, 0.7);
    Buffer out = render(0.010, [&](double t) {
        return 0.7 * std::sin(2.0 * kPi * 3200.0 * t) * attackDecay(t, 0.0003, 0.0018) +
               0.5 * air.process(rng.bipolar()) * attackDecay(t, 0.0001, 0.0008);
    });
    fadeEdges(out, 0.0, 0.002);
    return out;
}

Buffer makePunch(Rng& rng) {
    return punchAt(rng, 1.0);
}

// A fifth higher, so a series of punches alternates between two pitches.
Buffer makePunch2(Rng& rng) {
    return punchAt(rng, 1.5);
}

Buffer makePunchBelly(Rng& rng) {
    Buffer out = sweptSine(0.38, 140.0, 55.0, 0.13, 0.006, 0.11);
    mixInto(out, dullNoise(rng, 0.12, 650.0, 0.003, 0.025), 0.0, 0.55);
    // The belly gives a little: a soft rebound a moment later.
    mixInto(out, sweptSine(0.2, 110.0, 70.0, 0.08, 0.01, 0.05), 0.09, 0.3);
    return out;
}

Buffer makeKickFoot(Rng& rng) {
    Buffer out = sweptSine(0.26, 260.0, 150.0, 0.03, 0.001, 0.05);
    mixInto(out, woodBlock(rng, 1250.0, 0.012), 0.0, 0.7);
    return out;
}

Buffer makeKnockScreen(Rng& rng) {
    Buffer out = glassTap(rng, 1.0);
    mixInto(out, glassTap(rng, 0.96), 0.13, 0.9);
    out.resize(static_cast<std::size_t>(samplesFor(0.3)), 0.0f);
    return out;
}

Buffer makeSmack(Rng& rng) {
    // Lips parting: a resonance swept down through noise, then a small wet release.
    Biquad lips = Biquad::bandpass(kEffectRate, 2400.0, 4.0);
    Buffer out = render(0.16, [&](double t) {
        lips.setBandpass(kEffectRate, expGlide(t, 0.04, 2400.0, 500.0), 4.0);
        return 2.5 * lips.process(rng.bipolar()) * attackDecay(t, 0.0005, 0.02);
    });
    mixInto(out, sweptSine(0.1, 1400.0, 350.0, 0.03, 0.0005, 0.012), 0.0, 0.5);
    mixInto(out, sweptSine(0.06, 1800.0, 900.0, 0.015, 0.0005, 0.006), 0.045, 0.3);
    return out;
}

Buffer makeWalkStep(Rng& rng) {
    Buffer out = dullNoise(rng, 0.1, 900.0, 0.002, 0.012);
    mixInto(out, sweptSine(0.1, 190.0, 120.0, 0.02, 0.002, 0.02), 0.0, 0.6);
    return out;
}

Buffer makeBodyFall(Rng& rng) {
    Buffer out = thud(rng, 0.45, 55.0);
    mixInto(out, thud(rng, 0.3, 65.0), 0.13, 0.35);  // a small bounce
    return out;
}

Buffer makeKendamaClack(Rng& rng) {
    Buffer out = woodBlock(rng, 1850.0, 0.02);
    mixInto(out, woodBlock(rng, 1790.0, 0.01), 0.055, 0.3);  // the ball settles in the cup
    return out;
}

Buffer makeCamera(Rng& rng) {
    Buffer out = noiseBurst(rng, 0.05, 3500.0, 1.5, 0.0002, 0.003);
    mixInto(out, ping(0.05, 1200.0, 0.01), 0.0, 0.4);
    // The curtain travelling between the two clicks.
    Biquad whirr = Biquad::bandpass(kEffectRate, 5000.0, 2.0);
    mixInto(out,
            render(0.07,
                   [&](double t) {
                       return whirr.process(rng.bipolar()) * gate(t, 0.005, 0.05, 0.015) *
                              (0.6 + 0.4 * std::sin(2.0 * kPi * 180.0 * t));
                   }),
            0.01, 0.35);
    mixInto(out, noiseBurst(rng, 0.06, 2500.0, 1.5, 0.0002, 0.004), 0.085, 1.0);
    mixInto(out, ping(0.06, 900.0, 0.012), 0.085, 0.5);
    out.resize(static_cast<std::size_t>(samplesFor(0.28)), 0.0f);
    return out;
}

Buffer makeClockTicTac(Rng& rng) {
    // The file is played four times in a row, so it is exactly one tic and one tac apart.
    Buffer out = silence(0.5);
    Buffer tic = ping(0.12, 2900.0, 0.008);
    mixInto(tic, ping(0.12, 4700.0, 0.004), 0.0, 0.5);
    mixInto(tic, ping(0.12, 820.0, 0.02), 0.0, 0.3);
    mixInto(tic, noiseBurst(rng, 0.01, 6000.0, 1.0, 0.0001, 0.0008), 0.0, 0.4);
    Buffer tac = ping(0.12, 2100.0, 0.01);
    mixInto(tac, ping(0.12, 3600.0, 0.005), 0.0, 0.5);
    mixInto(tac, ping(0.12, 700.0, 0.022), 0.0, 0.3);
    mixInto(tac, noiseBurst(rng, 0.01, 4500.0, 1.0, 0.0001, 0.0008), 0.0, 0.4);
    mixInto(out, tic, 0.0);
    mixInto(out, tac, 0.25, 0.9);
    return out;
}

Buffer makePressFlat(Rng& rng) {
    // A squelch: noise through a resonant low-pass that closes as he is squashed.
    Biquad squelch = Biquad::lowpass(kEffectRate, 1500.0, 5.0);
    Buffer out = render(0.42, [&](double t) {
        squelch.setLowpass(kEffectRate, expGlide(t, 0.2, 1500.0, 180.0), 5.0);
        const double wobble = 0.7 + 0.3 * std::sin(2.0 * kPi * 25.0 * t);
        return 0.5 * squelch.process(rng.bipolar()) * attackDecay(t, 0.003, 0.09) * wobble;
    });
    mixInto(out, sweptSine(0.32, 150.0, 55.0, 0.1, 0.003, 0.08), 0.0, 0.8);
    return out;
}

Buffer makeEatChomp(Rng& rng) {
    Buffer out = sweptSine(0.16, 160.0, 90.0, 0.05, 0.003, 0.04);
    for (float& s : out) {
        s *= 0.4f;
    }
    // Crunchy grains as the teeth close.
    for (int grain = 0; grain < 7; ++grain) {
        // One draw per statement: argument order is unspecified, the sound must not be.
        const double length = rng.range(0.004, 0.012);
        const double freq = rng.range(1500.0, 4000.0);
        const double at = rng.range(0.0, 0.12);
        const double gain = rng.range(0.5, 1.0);
        mixInto(out, noiseBurst(rng, length * 3.0, freq, 1.5, 0.0003, length), at, gain);
    }
    out.resize(static_cast<std::size_t>(samplesFor(0.3)), 0.0f);
    return out;
}

}  // namespace dz::soundgen
