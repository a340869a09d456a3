/*
 * Builds short basic sounds by handing render() a function of time. Oscillator, filter and noise
 * source keep state from sample to sample, so they are created once per sound, outside the lambda.
 */
#include "effect_parts.h"

#include <cmath>

namespace dz::soundgen {

Buffer sweptSine(double seconds, double from, double to, double sweep, double attack, double tau) {
    // The frequency changes during the sweep, so the phase is advanced step by step instead of
    // computed from t.
    Phase phase(kEffectRate);
    return render(seconds, [&](double t) {
        return sine(phase.step(expGlide(t, sweep, from, to))) * attackDecay(t, attack, tau);
    });
}

Buffer noiseBurst(Rng& rng, double seconds, double freq, double q, double attack, double tau) {
    Biquad filter = Biquad::bandpass(kEffectRate, freq, q);
    return render(seconds, [&](double t) {
        return filter.process(rng.bipolar()) * attackDecay(t, attack, tau);
    });
}

Buffer dullNoise(Rng& rng, double seconds, double cutoff, double attack, double tau) {
    Biquad filter = Biquad::lowpass(kEffectRate, cutoff, 0.7);
    return render(seconds, [&](double t) {
        return filter.process(rng.bipolar()) * attackDecay(t, attack, tau);
    });
}

Buffer ping(double seconds, double freq, double tau) {
    // At a fixed frequency the phase follows directly from t.
    return render(seconds, [&](double t) {
        return std::sin(2.0 * kPi * freq * t) * attackDecay(t, 0.0005, tau);
    });
}

Buffer thud(Rng& rng, double seconds, double pitch) {
    // A pitch of 100 sweeps from 220 down to 100 Hz.
    Buffer out = sweptSine(seconds, pitch * 2.2, pitch, 0.06, 0.002, 0.09);
    mixInto(out, dullNoise(rng, seconds, 500.0, 0.001, 0.035), 0.0, 0.8);
    return out;
}

}  // namespace dz::soundgen
