#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dz::soundtest {

struct DecodedMp3 {
    int rate = 0;
    std::vector<float> samples;  // mono
};

// Decodes an MP3 file the way the game's mixer does (libmpg123, gapless: the encoder's delay
// and padding are cut off by the header's account of them). Nothing, with the reason in `error`,
// when the file cannot be read.
std::optional<DecodedMp3> decodeMp3(const std::string& path, std::string& error);

}  // namespace dz::soundtest
