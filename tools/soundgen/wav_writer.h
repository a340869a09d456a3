#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace dz::soundgen {

// A mono 16-bit PCM RIFF/WAVE file; samples are rounded and held within full scale.
std::vector<std::uint8_t> encodeWav(const Buffer& samples, int rate);

}  // namespace dz::soundgen
