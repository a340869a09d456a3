#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dz::soundgen {

// Every effect is rendered at this rate; the music has its own (music.h).
inline constexpr int kEffectRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// xorshift64*: the same seed gives the same noise on every machine, unlike std:: distributions.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double uniform();  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint64_t state_;
};

// A phase accumulator in cycles; one per oscillator so that glides stay continuous.
class Phase {
  public:
    explicit Phase(int rate) : rate_(rate) {}
    // Advances by one sample at `freq` Hz and returns the phase before the step, in [0, 1).
    double step(double freq);
    double increment(double freq) const { return freq / rate_; }

  private:
    int rate_;
    double phase_ = 0.0;
};

double sine(double phase);
double triangle(double phase);
// Band-limited (polyBLEP) pulse and saw: `dt` is the phase increment of this sample.
double pulse(double phase, double dt, double duty);
double saw(double phase, double dt);

// Envelopes, t in seconds.
double expDecay(double t, double tau);
double attackDecay(double t, double attack, double tau);
// 0 outside [start, start + length], a raised-cosine bell inside.
double bell(double t, double start, double length);
// Linear attack, hold, linear release; 0 after the release.
double gate(double t, double attack, double hold, double release);
double expGlide(double t, double duration, double from, double to);

// RBJ cookbook biquad, direct form I, in double precision for stable low-frequency filters.
class Biquad {
  public:
    static Biquad lowpass(int rate, double freq, double q);
    static Biquad highpass(int rate, double freq, double q);
    static Biquad bandpass(int rate, double freq, double q);  // 0 dB peak gain
    static Biquad highShelf(int rate, double freq, double q, double gainDb);
    // Re-tunes without touching the state, for swept filters.
    void setBandpass(int rate, double freq, double q);
    void setLowpass(int rate, double freq, double q);
    double process(double x);

  private:
    // b0, b1, b2, a0, a1, a2 as the cookbook gives them; stored divided by a0.
    void set(const std::array<double, 6>& k);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePoleLowpass {
  public:
    OnePoleLowpass(int rate, double freq);
    double process(double x);

  private:
    double a_;
    double y_ = 0.0;
};

int samplesFor(double seconds, int rate = kEffectRate);
Buffer silence(double seconds, int rate = kEffectRate);
// Adds `src` × gain into `dst` starting at `offset` seconds, growing `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, double offset, double gain = 1.0,
             int rate = kEffectRate);
// Short raised-cosine ramps at both ends so a one-shot starts and stops at silence.
void fadeEdges(Buffer& buffer, double fadeIn, double fadeOut, int rate = kEffectRate);
// Nothing below this is heard; it only eats headroom and shows as an offset from zero.
inline constexpr double kSubsonicHz = 20.0;
// A fourth-order Butterworth high-pass at kSubsonicHz: takes out the offset of pulse voices and
// the slow swell of their envelopes. A loop is filtered as the circle it is, once round to settle
// the filter and then for real, so that its end still runs on into its start.
void removeSubsonic(Buffer& buffer, bool loops, int rate = kEffectRate);
// Turns a loop round so that it begins where its wave is nearest to rest (the smallest value
// and step there): the mixer starts it from silence, and a start mid-wave would click.
void startAtRest(Buffer& loop);
// Turns a buffer rendered `overlap` seconds longer than the loop into a seamless loop: its tail
// is cross-faded (equal power) into its head and cut off.
Buffer closeLoop(const Buffer& rendered, double overlap, int rate = kEffectRate);

}  // namespace dz::soundgen
