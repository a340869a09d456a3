/*
 * Pulls the format fields and the 16-bit samples out of a WAV held in memory. The reader steps
 * from chunk to chunk and returns at the first data chunk, which must come after the format chunk.
 * Sizes are checked against the bytes left before a chunk's body is touched.
 */
#include "wav_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace dz::soundtest {

namespace {

// The top byte is widened to unsigned first, as a set high bit would not fit a signed int after
// the shift.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WavFile> readWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = le32(chunk + 4);
        // The loop condition guarantees eight bytes here, so the subtraction cannot wrap, whereas
        // adding size to at might on a 32-bit build.
        if (size > bytes.size() - at - 8) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            wav.format = le16(body);
            wav.channels = le16(body + 2);
            wav.rate = static_cast<int>(le32(body + 4));
            wav.bitsPerSample = le16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            if (wav.format == 1 && wav.bitsPerSample == 16) {
                // An odd last byte is dropped, as it makes no whole sample.
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    wav.samples.push_back(static_cast<std::int16_t>(le16(body + i)));
                }
            }
            return wav;
        }
        // A chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "no data chunk";
    return std::nullopt;
}

// A file that cannot be opened gives an empty vector, which readWav then refuses as not a
// RIFF/WAVE file.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace dz::soundtest
