#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dz::soundtest {

struct WavFile {
    int format = 0;  // 1 is integer PCM
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // only filled for 16-bit PCM
};

// Reads a RIFF/WAVE file: the "fmt " and "data" chunks, skipping any others. Nothing, with the
// reason in `error`, when the structure is broken or a chunk runs past the end.
std::optional<WavFile> readWav(const std::vector<std::uint8_t>& bytes, std::string& error);

std::vector<std::uint8_t> readBytes(const std::string& path);

}  // namespace dz::soundtest
