#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace dz::soundgen {

// Mono constant-bit-rate MP3 with LAME's gapless-playback header and no ID3 tag, so the same
// samples always give the same bytes. Empty when the encoder fails.
std::vector<std::uint8_t> encodeMp3(const Buffer& samples, int rate);

}  // namespace dz::soundgen
