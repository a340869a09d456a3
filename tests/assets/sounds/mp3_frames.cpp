/*
 * Measures an MP3 held in memory by hopping from header to header, without decoding any audio. The
 * scan trims the tags at both ends, then takes each frame's length from its header, which gives
 * both the step to the next frame and the test that the frame is whole. The sample counts add up
 * to the playing time. The first problem ends the walk with a reason and no summary.
 */
#include "mp3_frames.h"

#include <cstring>

namespace dz::soundtest {

namespace {

// Layer III bit rates in kbit/s by bit-rate index, for MPEG-1 and for MPEG-2/2.5.
constexpr int kRatesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kRatesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kSampleRatesV1[3] = {44100, 48000, 32000};

struct FrameHeader {
    int length;
    int samples;
    int rate;
    int sideInfo;  // bytes of side information after the 4-byte header
};

// Needs four readable bytes at p, which the scan checks before it calls. Eleven set bits mark the
// start of a frame.
std::optional<FrameHeader> parseHeader(const std::uint8_t* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (p[1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    const int layer = (p[1] >> 1) & 3;    // 1 is Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer != 1 || rateIndex == 3) {
        return std::nullopt;
    }
    const bool v1 = version == 3;
    const int kbps = v1 ? kRatesV1[bitrateIndex] : kRatesV2[bitrateIndex];
    if (kbps == 0) {  // free format and the forbidden index are not used by our encoder
        return std::nullopt;
    }
    // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them: 44100 becomes 22050 or 11025.
    const int rate = kSampleRatesV1[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
    const int samples = v1 ? 1152 : 576;
    const bool mono = (p[3] >> 6) == 3;
    const int sideInfo = v1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    // For MPEG-1 at 128 kbit/s and 44100 Hz this is 144 * 128 * 1000 / 44100 = 417 bytes, or 418
    // with padding. Dividing by the rate last keeps the rounding down to one step.
    return FrameHeader{samples / 8 * kbps * 1000 / rate + padding, samples, rate, sideInfo};
}

// The ten added bytes are the tag's own header, which the stored size leaves out. A size beyond
// the end of the file leaves no frames to walk, so the scan ends with "no audio frames".
std::size_t id3v2Size(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 10 || std::memcmp(bytes.data(), "ID3", 3) != 0) {
        return 0;
    }
    // Sync-safe: seven bits per byte.
    return 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 |
                 (bytes[9] & 0x7F));
}

}  // namespace

std::optional<Mp3Summary> scanMp3(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::size_t end = bytes.size();
    if (end >= 128 && std::memcmp(bytes.data() + end - 128, "TAG", 3) == 0) {
        end -= 128;
    }
    Mp3Summary summary;
    std::size_t at = id3v2Size(bytes);
    bool first = true;
    while (at < end) {
        if (end - at < 4) {
            error = "stray bytes after the last frame";
            return std::nullopt;
        }
        const auto header = parseHeader(bytes.data() + at);
        if (!header) {
            error = "no frame header at byte " + std::to_string(at);
            return std::nullopt;
        }
        if (static_cast<std::size_t>(header->length) > end - at) {
            error = "last frame is cut short";
            return std::nullopt;
        }
        // A rate of 0 means that no frame has been read yet.
        if (summary.rate != 0 && header->rate != summary.rate) {
            error = "sample rate changes at byte " + std::to_string(at);
            return std::nullopt;
        }
        summary.rate = header->rate;
        const std::size_t tag = at + 4 + static_cast<std::size_t>(header->sideInfo);
        // The tag sits where the side information ends, 36 bytes into an MPEG-1 stereo frame.
        // Later frames are not looked at, so audio that happens to hold these letters still
        // counts.
        const bool infoFrame = first && tag + 4 <= end &&
                               (std::memcmp(bytes.data() + tag, "Xing", 4) == 0 ||
                                std::memcmp(bytes.data() + tag, "Info", 4) == 0);
        if (!infoFrame) {
            ++summary.frames;
            summary.samples += header->samples;
        }
        first = false;
        at += static_cast<std::size_t>(header->length);
    }
    if (summary.frames == 0) {
        error = "no audio frames";
        return std::nullopt;
    }
    return summary;
}

}  // namespace dz::soundtest
