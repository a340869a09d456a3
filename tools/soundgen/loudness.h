#pragma once

#include "synth.h"

namespace dz::soundgen {

// Loudness in dB relative to full scale of the loudest window: K-weighted mean square (the
// broadcast loudness weighting) over `kLoudnessWindow` seconds, or the whole sound when shorter.
// A full-scale 1 kHz sine reads about 0 dB.
inline constexpr double kLoudnessWindow = 0.3;
double loudnessDb(const Buffer& buffer, int rate);
double peakOf(const Buffer& buffer);

// Every effect is brought to this loudness, and never above this peak.
inline constexpr double kEffectLoudnessDb = -16.0;
inline constexpr double kPeakCeiling = 0.89;  // -1 dBFS

// Scales the sound to `targetDb`; peaks that would pass `ceiling` are rounded off softly rather
// than clipped. The gain stops 6 dB short of what would need more limiting than that.
void normalise(Buffer& buffer, int rate, double targetDb, double ceiling = kPeakCeiling);

}  // namespace dz::soundgen
