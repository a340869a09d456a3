#include <array>
#include <cmath>

#include "effect_parts.h"
#include "effects.h"

namespace dz::soundgen {

namespace {

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A chiptune voice: a band-limited pulse with a decaying envelope.
Buffer chipNote(double seconds, double freq, double duty, double tau) {
    Phase phase(kEffectRate);
    return render(seconds, [&](double t) {
        const double dt = phase.increment(freq);
        return pulse(phase.step(freq), dt, duty) * attackDecay(t, 0.003, tau);
    });
}

// A small bell: a sine with an inharmonic partial, as glass or metal rings.
Buffer bellNote(double seconds, double freq, double tau) {
    Buffer out = ping(seconds, freq, tau);
    mixInto(out, ping(seconds, freq * 2.76, tau * 0.5), 0.0, 0.3);
    return out;
}

}  // namespace

Buffer makeGlassSqueak(Rng& rng) {
    // A wet finger on glass: stick-slip pulses exciting two sharp glass resonances.
    Phase stick(kEffectRate);
    Biquad mode1 = Biquad::bandpass(kEffectRate, 2300.0, 12.0);
    Biquad mode2 = Biquad::bandpass(kEffectRate, 4600.0, 10.0);
    OnePoleLowpass drift(kEffectRate, 8.0);
    return render(0.4, [&](double t) {
        const double freq =
            expGlide(t, 0.3, 1050.0, 1400.0) * (1.0 + 0.6 * drift.process(rng.bipolar()));
        const double x = pulse(stick.step(freq), stick.increment(freq), 0.2);
        const double grip = 1.0 + 0.3 * std::sin(2.0 * kPi * 23.0 * t);
        return (mode1.process(x) + 0.5 * mode2.process(x)) * gate(t, 0.02, 0.25, 0.1) * grip;
    });
}

Buffer makeFatFall(Rng& rng) {
    // A slide whistle falling, then the landing.
    Phase whistle(kEffectRate);
    Buffer out = render(0.85, [&](double t) {
        const double vibrato = 1.0 + 0.02 * std::sin(2.0 * kPi * 6.0 * t);
        const double p = whistle.step(expGlide(t, 0.75, 1800.0, 350.0) * vibrato);
        return (sine(p) + 0.12 * sine(2.0 * p)) * gate(t, 0.02, 0.65, 0.1) * 0.6;
    });
    mixInto(out, thud(rng, 0.4, 50.0), 0.8, 1.2);
    return out;
}

Buffer makeStretch(Rng&) {
    // Rubber pulled long: a buzzy tone gliding up through two rubbery resonances.
    Phase phase(kEffectRate);
    Biquad f1 = Biquad::bandpass(kEffectRate, 700.0, 3.0);
    Biquad f2 = Biquad::bandpass(kEffectRate, 1500.0, 4.0);
    return render(0.7, [&](double t) {
        const double freq =
            expGlide(t, 0.6, 110.0, 330.0) * (1.0 + 0.01 * std::sin(2.0 * kPi * 9.0 * t));
        const double x = saw(phase.step(freq), phase.increment(freq));
        const double creak = 0.85 + 0.15 * std::sin(2.0 * kPi * 30.0 * t);
        return (0.25 * x + 1.2 * f1.process(x) + 0.8 * f2.process(x)) * gate(t, 0.03, 0.5, 0.15) *
               creak;
    });
}

Buffer makeCircleFall(Rng& rng) {
    // Spinning out: a wobbling tone whose wobble slows as it sinks, then the fall.
    Phase tone(kEffectRate);
    Phase wobble(kEffectRate);
    Buffer out = render(0.6, [&](double t) {
        const double w = sine(wobble.step(expGlide(t, 0.55, 9.0, 4.0)));
        const double freq = expGlide(t, 0.55, 400.0, 140.0) * (1.0 + 0.08 * w);
        return sine(tone.step(freq)) * gate(t, 0.01, 0.45, 0.1) * 0.7;
    });
    mixInto(out, thud(rng, 0.4, 55.0), 0.6, 1.1);
    return out;
}

Buffer makeWinGame(Rng&) {
    // C major climbing two octaves, then the chord held with a shimmer.
    constexpr std::array<int, 6> kArpeggio = {72, 76, 79, 84, 88, 91};
    Buffer out = silence(1.6);
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        mixInto(out, chipNote(0.4, noteHz(kArpeggio[i]), 0.25, 0.12), 0.08 * i, 0.35);
    }
    constexpr std::array<int, 4> kChord = {84, 88, 91, 96};
    for (int midi : kChord) {
        Phase phase(kEffectRate);
        const double base = noteHz(midi);
        mixInto(out,
                render(1.1,
                       [&](double t) {
                           const double freq = base * (1.0 + 0.006 * std::sin(2.0 * kPi * 6.0 * t));
                           return pulse(phase.step(freq), phase.increment(freq), 0.5) *
                                  gate(t, 0.01, 0.6, 0.45);
                       }),
                0.5, 0.12);
    }
    mixInto(out, chipNote(1.1, noteHz(48), 0.5, 0.4), 0.5, 0.25);
    return out;
}

Buffer makeBackgroundUnlocked(Rng& rng) {
    // Twinkles on a high pentatonic scale over a soft rising shimmer.
    constexpr std::array<int, 10> kScale = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    Buffer out = silence(1.2);
    for (int i = 0; i < 22; ++i) {
        const double at = 0.8 * i / 22.0 + rng.range(0.0, 0.03);
        const int step = static_cast<int>(rng.uniform() * 4.0);
        const int midi =
            kScale[std::min<std::size_t>(kScale.size() - 1, i * kScale.size() / 22 + step / 2)];
        mixInto(out, bellNote(0.35, noteHz(midi), 0.12), at, rng.range(0.25, 0.5));
    }
    Phase rise(kEffectRate);
    mixInto(out,
            render(1.0,
                   [&](double t) {
                       return 0.15 * sine(rise.step(expGlide(t, 1.0, 600.0, 2400.0))) *
                              bell(t, 0.0, 1.0) * (0.7 + 0.3 * std::sin(2.0 * kPi * 14.0 * t));
                   }),
            0.0);
    return out;
}

Buffer makeClockCuckoo(Rng& rng) {
    // Cu-ckoo: a falling major third on a breathy wooden flute. The file is played four times
    // in a row, so it ends with its own pause.
    Buffer out = silence(0.8);
    const auto note = [&](double freq, double length) {
        Phase phase(kEffectRate);
        Biquad breath = Biquad::bandpass(kEffectRate, freq * 2.0, 3.0);
        return render(length, [&](double t) {
            const double scoop = 1.0 - 0.03 * expDecay(t, 0.01);
            const double p = phase.step(freq * scoop);
            const double tone = sine(p) + 0.2 * sine(2.0 * p) + 0.05 * sine(3.0 * p);
            return (tone + 0.6 * breath.process(rng.bipolar())) *
                   gate(t, 0.015, length - 0.055, 0.04);
        });
    };
    mixInto(out, note(noteHz(76), 0.16), 0.0);
    mixInto(out, note(noteHz(72), 0.3), 0.24);
    return out;
}

Buffer makeVuvuzela(Rng& rng) {
    // One long blat on a plastic horn: a saw on B-flat with brassy resonances and a pitch scoop.
    Phase phase(kEffectRate);
    Biquad f1 = Biquad::bandpass(kEffectRate, 700.0, 2.5);
    Biquad f2 = Biquad::bandpass(kEffectRate, 1400.0, 3.0);
    OnePoleLowpass wander(kEffectRate, 4.0);
    return render(1.2, [&](double t) {
        const double freq = noteHz(58) * (1.0 - 0.14 * expDecay(t, 0.03)) *
                            (1.0 + 0.3 * wander.process(rng.bipolar()));
        const double x = saw(phase.step(freq), phase.increment(freq));
        return (0.35 * x + 1.5 * f1.process(x) + 1.0 * f2.process(x)) * gate(t, 0.06, 0.9, 0.2);
    });
}

}  // namespace dz::soundgen
