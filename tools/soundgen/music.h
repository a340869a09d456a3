#pragma once

#include "synth.h"

namespace dz::soundgen {

// The game's mixer plays at 22050 Hz: music made at that rate is decoded at the rate it is heard
// and never resampled while it plays.
inline constexpr int kMusicRate = 22050;
// Quieter than the effects (loudness.h), so the music sits under the game.
inline constexpr double kMusicLoudnessDb = -20.0;

// The soundtrack as one seamless loop: what sounds past the end (echoes, releases) is wrapped
// round onto the start, so playing it over and over has no seam.
Buffer renderMusic();

}  // namespace dz::soundgen
