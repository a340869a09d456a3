/*
 * Measures how loud a sound is and scales it in place to a target. loudnessDb filters the samples,
 * keeps a running sum of squares and reads the energy of any window as one subtraction. normalise
 * turns the gap to the target into a gain, caps it by the peak from peakOf and applies it, going
 * through softLimit only when the scaled peak would pass the ceiling.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace dz::soundgen {

double loudnessDb(const Buffer& buffer, int rate) {
    // The same value the 1e-20 floor gives for silence: 10 * log10(1e-20) = -200.
    if (buffer.empty()) {
        return -200.0;
    }
    Biquad shelf = Biquad::highShelf(rate, 1681.97, 0.7071752, 3.99984);
    Biquad highpass = Biquad::highpass(rate, 38.1355, 0.5003270);
    std::vector<double> energy(buffer.size() + 1, 0.0);  // running sum of squares
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double y = highpass.process(shelf.process(buffer[i]));
        energy[i + 1] = energy[i] + y * y;
    }
    const std::size_t window =
        std::min(buffer.size(), static_cast<std::size_t>(samplesFor(kLoudnessWindow, rate)));
    // At least 1: below 10 samples window / 10 is 0 and the loop would never advance.
    const std::size_t hop = std::max<std::size_t>(1, window / 10);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= buffer.size(); start += hop) {
        loudest = std::max(loudest, energy[start + window] - energy[start]);
    }
    // The hops can stop short of the end, so one more window is lined up with the last sample.
    loudest = std::max(loudest, energy[buffer.size()] - energy[buffer.size() - window]);
    // A full-scale sine has a mean square of 1/2.
    return 10.0 * std::log10(std::max(2.0 * loudest / static_cast<double>(window), 1e-20));
}

double peakOf(const Buffer& buffer) {
    double peak = 0.0;
    for (float s : buffer) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    return peak;
}

namespace {

// Identity below the knee, then a tanh curve that approaches `ceiling` and never reaches it.
double softLimit(double x, double knee, double ceiling) {
    const double magnitude = std::abs(x);
    if (magnitude <= knee) {
        return x;
    }
    // The curve has slope 1 at the knee, so it joins the straight part without a corner.
    const double room = ceiling - knee;
    return std::copysign(knee + room * std::tanh((magnitude - knee) / room), x);
}

}  // namespace

void normalise(Buffer& buffer, int rate, double targetDb, double ceiling) {
    const double peak = peakOf(buffer);
    // Silence, or an empty buffer, has no peak to divide by and stays as it is.
    if (peak <= 0.0) {
        return;
    }
    double gain = std::pow(10.0, (targetDb - loudnessDb(buffer, rate)) / 20.0);
    // With a ceiling of 0.89 and a peak of 0.5 the gain stops at 3.56.
    gain = std::min(gain, 2.0 * ceiling / peak);
    const bool limit = peak * gain > ceiling;
    const double knee = 0.7 * ceiling;
    for (float& s : buffer) {
        s = static_cast<float>(limit ? softLimit(s * gain, knee, ceiling) : s * gain);
    }
}

}  // namespace dz::soundgen
