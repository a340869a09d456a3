/*
 * Building blocks for making sound sample by sample: noise, oscillators, envelopes, filters and
 * operations on whole buffers. Oscillators take a phase in cycles, from 0 up to 1, which
 * Phase::step moves on; envelopes take seconds and return a factor from 0 to 1. Phase and the
 * filters carry state between calls, so samples must pass in time order and each voice needs its
 * own object. The buffer functions turn seconds into samples through samplesFor, so their lengths
 * round alike.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace dz::soundgen {

// An xorshift64* step. The top 53 bits of the product, as many as a double holds, are scaled into
// 0 up to but not including 1. A state of 0 would stay 0 for good.
double Rng::uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
}

// Returns the phase from before the step, so the first sample sits at the starting phase. floor
// also wraps steps longer than a cycle and negative ones.
double Phase::step(double freq) {
    const double current = phase_;
    phase_ += freq / rate_;
    phase_ -= std::floor(phase_);
    return current;
}

double sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}

double triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}

namespace {

// Residual that rounds off a unit step at phase 0 over one sample on each side.
double polyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    // Just after the step the residual climbs from -1 to 0; just before it, in the next branch,
    // from 0 towards 1.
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

double saw(double phase, double dt) {
    // The wave drops by 2 at the wrap, so the residual is subtracted; at phase 0 this gives 0, the
    // middle of the jump.
    return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

double pulse(double phase, double dt, double duty) {
    double value = phase < duty ? 1.0 : -1.0;
    value += polyBlep(phase, dt);
    // Phase measured from the falling edge at `duty`, wrapped into one cycle: phase 0.1 with duty
    // 0.25 gives 0.85. That edge goes down, so its residual is subtracted.
    double shifted = phase - duty;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, dt);
    return value;
}

double expDecay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    // An attack of 0 skips this branch, so there is no division by zero.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

double bell(double t, double start, double length) {
    if (t < start || t > start + length) {
        return 0.0;
    }
    const double x = (t - start) / length;
    return 0.5 - 0.5 * std::cos(2.0 * kPi * x);
}

// `hold` counts from the end of the attack, so the sound lasts attack + hold + release.
double gate(double t, double attack, double hold, double release) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    if (t < attack + hold) {
        return 1.0;
    }
    const double r = (t - attack - hold) / release;
    return r < 1.0 ? 1.0 - r : 0.0;
}

// Moves by equal ratios, as pitch is heard: from 150 to 50 the halfway value is about 86.6, not
// 100. Both ends must be non-zero and of the same sign.
double expGlide(double t, double duration, double from, double to) {
    const double x = std::clamp(t / duration, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

namespace {

double omega(int rate, double freq) {
    // Kept below half the sample rate, where sin(w) would reach 0 and the filter would degenerate.
    return 2.0 * kPi * std::min(freq, rate * 0.49) / rate;
}

}  // namespace

// `k` holds b0, b1, b2, a0, a1, a2; dividing by a0 lets process leave it out. The stored samples
// are untouched, so a filter can be retuned in mid-sound.
void Biquad::set(const std::array<double, 6>& k) {
    b0_ = k[0] / k[3];
    b1_ = k[1] / k[3];
    b2_ = k[2] / k[3];
    a1_ = k[4] / k[3];
    a2_ = k[5] / k[3];
}

Biquad Biquad::lowpass(int rate, double freq, double q) {
    Biquad f;
    f.setLowpass(rate, freq, q);
    return f;
}

Biquad Biquad::highpass(int rate, double freq, double q) {
    const double w = omega(rate, freq);
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    Biquad f;
    f.set({(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha});
    return f;
}

Biquad Biquad::bandpass(int rate, double freq, double q) {
    Biquad f;
    f.setBandpass(rate, freq, q);
    return f;
}

Biquad Biquad::highShelf(int rate, double freq, double q, double gainDb) {
    // The square root of the shelf's linear gain, as the formula applies it twice: 6 dB gives
    // about 1.41 here and 2 at the top.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = omega(rate, freq);
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double s = 2.0 * std::sqrt(a) * alpha;
    Biquad f;
    f.set({a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
           a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
           (a + 1) - (a - 1) * c - s});
    return f;
}

void Biquad::setBandpass(int rate, double freq, double q) {
    const double w = omega(rate, freq);
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set({alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha});
}

void Biquad::setLowpass(int rate, double freq, double q) {
    const double w = omega(rate, freq);
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set({(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha});
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or x1_ would be lost before x2_ takes it; the same holds
    // for y.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

OnePoleLowpass::OnePoleLowpass(int rate, double freq)
    : a_(1.0 - std::exp(-2.0 * kPi * freq / rate)) {}

double OnePoleLowpass::process(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

int samplesFor(double seconds, int rate) {
    return static_cast<int>(std::lround(seconds * rate));
}

Buffer silence(double seconds, int rate) {
    return Buffer(static_cast<std::size_t>(samplesFor(seconds, rate)), 0.0f);
}

// `dst` grows when `src` runs past its end, so nothing is cut off. A negative offset would turn
// into a huge index.
void mixInto(Buffer& dst, const Buffer& src, double offset, double gain, int rate) {
    const std::size_t start = static_cast<std::size_t>(samplesFor(offset, rate));
    if (dst.size() < start + src.size()) {
        dst.resize(start + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[start + i] += static_cast<float>(src[i] * gain);
    }
}

void fadeEdges(Buffer& buffer, double fadeIn, double fadeOut, int rate) {
    const std::size_t n = buffer.size();
    // A fade longer than the sound is shortened to fit; both fades may then overlap and multiply.
    const std::size_t in = std::min<std::size_t>(n, samplesFor(fadeIn, rate));
    const std::size_t out = std::min<std::size_t>(n, samplesFor(fadeOut, rate));
    for (std::size_t i = 0; i < in; ++i) {
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
    }
}

void removeSubsonic(Buffer& buffer, bool loops, int rate) {
    // The two sections of a fourth-order Butterworth response.
    Biquad first = Biquad::highpass(rate, kSubsonicHz, 0.54119610);
    Biquad second = Biquad::highpass(rate, kSubsonicHz, 1.30656296);
    // A first pass with its output dropped leaves the filters as they are at the end of the loop,
    // so the start carries on from there without a jump.
    if (loops) {
        for (float s : buffer) {
            second.process(first.process(s));
        }
    }
    for (float& s : buffer) {
        s = static_cast<float>(second.process(first.process(s)));
    }
}

void startAtRest(Buffer& loop) {
    const std::size_t n = loop.size();
    std::size_t best = 0;
    double bestScore = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Low where the sample is near zero and close to the one before it. The index wraps, so
        // sample 0 is compared with the last. On a tie the earliest wins.
        const double score = std::abs(loop[i]) + std::abs(loop[i] - loop[(i + n - 1) % n]);
        if (i == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

// Blends the extra tail into the start. With 10 samples and an overlap of 3 the loop has 7, and
// loop[0] is rendered[7], which follows loop[6] naturally. `rendered` must be at least twice as
// long as the overlap.
Buffer closeLoop(const Buffer& rendered, double overlap, int rate) {
    const std::size_t x = static_cast<std::size_t>(samplesFor(overlap, rate));
    const std::size_t length = rendered.size() - x;
    Buffer loop(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < x; ++i) {
        // Sine and cosine squares add up to 1, which keeps the power level when the two parts are
        // unrelated.
        const double a = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(x);
        loop[i] =
            static_cast<float>(rendered[i] * std::sin(a) + rendered[length + i] * std::cos(a));
    }
    return loop;
}

}  // namespace dz::soundgen
