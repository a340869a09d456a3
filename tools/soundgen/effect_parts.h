#pragma once

#include <utility>

#include "synth.h"

namespace dz::soundgen {

// Renders `seconds` of sound from f(t), t in seconds; f may keep state (filters) between calls.
template <class F>
Buffer render(double seconds, F&& f) {
    Buffer out(static_cast<std::size_t>(samplesFor(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(f(static_cast<double>(i) / kEffectRate));
    }
    return out;
}

// A sine whose pitch falls (or rises) exponentially from `from` to `to` Hz within `sweep`
// seconds: the body of every thump, pop and blip.
Buffer sweptSine(double seconds, double from, double to, double sweep, double attack, double tau);
// White noise through a band-pass at `freq`, with a short attack and an exponential decay.
Buffer noiseBurst(Rng& rng, double seconds, double freq, double q, double attack, double tau);
// Noise through a low-pass: the soft, dull part of pats and thuds.
Buffer dullNoise(Rng& rng, double seconds, double cutoff, double attack, double tau);
// A struck resonance: wood, glass or metal modes are sums of these.
Buffer ping(double seconds, double freq, double tau);
// A body hitting the floor: a low sweep with a muffled noise smack.
Buffer thud(Rng& rng, double seconds, double pitch);

}  // namespace dz::soundgen
