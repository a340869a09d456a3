#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz::soundtest {

struct Mp3Summary {
    int frames = 0;  // audio frames, without the encoder's header frame
    long long samples = 0;
    int rate = 0;
    double seconds() const { return rate ? static_cast<double>(samples) / rate : 0.0; }
};

// Walks the MPEG audio frames of a Layer III file and sums their samples. Skips a leading ID3v2
// tag, a trailing ID3v1 tag and the "Xing"/"Info" header frame; anything else that is not a
// whole frame, or a change of sample rate, makes it fail with the reason in `error`.
std::optional<Mp3Summary> scanMp3(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace dz::soundtest
