/*
 * Builds small MP3 and WAV byte sequences in memory and feeds them to scanMp3 and readWav, so no
 * sound files are needed. The MP3 helpers make single frames that the tests join, damage or wrap
 * in tags; chunk and riff nest the same way for WAV. Both table tests run good and broken input
 * through one loop, which compares the result's presence first and its fields only where success
 * is expected.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mp3_frames.h"
#include "wav_reader.h"

namespace dz::soundtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// One Layer III frame: header bytes b1..b3 after the sync byte, zero payload up to `length`, and
// optionally a "Xing"/"Info" tag where the encoder puts it.
Bytes frame(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, int length,
            const char* tag = nullptr, int sideInfo = 17) {
    // The length must cover the four header bytes, and with a tag also the side information and
    // the tag's four characters: 4 + 17 + 4 = 25 for the default.
    Bytes out(static_cast<std::size_t>(length), 0);
    out[0] = 0xFF;
    out[1] = b1;
    out[2] = b2;
    out[3] = b3;
    if (tag) {
        std::memcpy(out.data() + 4 + sideInfo, tag, 4);
    }
    return out;
}

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, mono: 417 bytes, 418 with the padding bit.
Bytes v1Frame(bool padded = false) {
    // The padding bit is 0x02 of the third header byte, so the header and the real length have to
    // change together; otherwise the next frame would not start where this header says it does.
    return frame(0xFB, padded ? 0x92 : 0x90, 0xC4, padded ? 418 : 417);
}
// MPEG-2 Layer III, 64 kbit/s, 22050 Hz, mono: 72 * 64000 / 22050 = 208 bytes.
Bytes v2Frame() {
    return frame(0xF3, 0x80, 0xC4, 208, nullptr, 9);
}

Bytes repeat(const Bytes& one, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) {
        append(out, one);
    }
    return out;
}

// The expected frames and rate are compared only when ok is true; rejected inputs carry zeros
// there.
struct Mp3Case {
    const char* name;
    Bytes bytes;
    bool ok;
    int frames;
    int rate;
};

TEST(Mp3Frames, CountsFramesAndRejectsWhatIsNotAWholeFrame) {
    // Sync-safe sizes hold seven bits per byte, so the last two bytes 1, 0 mean 1 * 128 + 0. The
    // size leaves out the ten header bytes, hence the resize to 138. The 0xAA filler contains no
    // 0xFF that could pass for a frame's sync byte.
    Bytes id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0};  // sync-safe size 128
    id3.resize(10 + 128, 0xAA);
    append(id3, repeat(v1Frame(), 3));
    Bytes withInfo = frame(0xFB, 0x90, 0xC4, 417, "Info");
    append(withInfo, repeat(v1Frame(), 2));
    Bytes withTrailingTag = repeat(v1Frame(), 2);
    Bytes v1tag(128, 0);
    std::memcpy(v1tag.data(), "TAG", 3);
    append(withTrailingTag, v1tag);
    // Lengths of 418, 417 and 418 bytes: a reader that took one frame length for the whole stream
    // would miss the second or third header.
    Bytes mixedPadding = v1Frame(true);
    append(mixedPadding, v1Frame());
    append(mixedPadding, v1Frame(true));
    Bytes garbage = repeat(v1Frame(), 2);
    // Offset 417 is exactly the end of the first frame, so the stray byte sits where the second
    // header is expected.
    garbage.insert(garbage.begin() + 417, 0x00);
    Bytes cut = repeat(v1Frame(), 2);
    // The second frame keeps 407 of the 417 bytes its header promises.
    cut.resize(cut.size() - 10);
    Bytes rateChange = v1Frame();
    append(rateChange, v2Frame());
    // The high four bits of the third byte are the bit-rate index; 0xF0 sets them to 15, which
    // gives no frame length.
    Bytes badBitrate = frame(0xFB, 0xF0, 0xC4, 417);
    Bytes layerTwo = frame(0xFD, 0x90, 0xC4, 417);

    const std::vector<Mp3Case> cases = {
        {"plain MPEG-1 frames", repeat(v1Frame(), 5), true, 5, 44100},
        {"padded frames are one byte longer", mixedPadding, true, 3, 44100},
        {"MPEG-2 frames", repeat(v2Frame(), 4), true, 4, 22050},
        {"leading ID3v2 tag", id3, true, 3, 44100},
        {"Info header frame is not audio", withInfo, true, 2, 44100},
        {"trailing ID3v1 tag", withTrailingTag, true, 2, 44100},
        {"a stray byte between frames", garbage, false, 0, 0},
        {"last frame cut short", cut, false, 0, 0},
        {"sample rate changes", rateChange, false, 0, 0},
        {"forbidden bit-rate index", badBitrate, false, 0, 0},
        {"Layer II", layerTwo, false, 0, 0},
        {"empty file", {}, false, 0, 0},
    };
    for (const Mp3Case& c : cases) {
        std::string error;
        const auto summary = scanMp3(c.bytes, error);
        // This has to be an assertion that ends the test: the checks below dereference the
        // summary.
        ASSERT_EQ(summary.has_value(), c.ok) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(summary->frames, c.frames) << c.name;
            EXPECT_EQ(summary->rate, c.rate) << c.name;
            // An MPEG-1 Layer III frame holds 1152 samples and an MPEG-2 one 576, so three frames
            // at 44100 Hz give 3456.
            EXPECT_EQ(summary->samples, c.frames * (c.rate == 44100 ? 1152LL : 576LL)) << c.name;
        }
    }
}

TEST(Mp3Frames, DurationIsSamplesOverRate) {
    std::string error;
    const auto summary = scanMp3(repeat(v1Frame(), 100), error);
    ASSERT_TRUE(summary) << error;
    EXPECT_NEAR(summary->seconds(), 100 * 1152 / 44100.0, 1e-9);
}

// The id must have at least four characters. The size is written lowest byte first and counts the
// body without its pad byte: a three-byte body is stored as size 3 but takes 8 + 3 + 1 = 12 bytes.
Bytes chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    }
    append(out, body);
    if (body.size() % 2) {
        out.push_back(0);
    }
    return out;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) {
        append(body, c);
    }
    return chunk("RIFF", body);
}

// PCM, mono, 22050 Hz, 16 bits.
const Bytes kFormat = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};

TEST(WavReader, ReadsFormatAndSamplesAndRejectsBrokenFiles) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        std::vector<std::int16_t> samples;
    };
    Bytes truncated = riff({chunk("fmt ", kFormat), chunk("data", {1, 0, 2, 0})});
    // The data chunk still declares four bytes, but only two remain.
    truncated.resize(truncated.size() - 2);
    // Samples are signed and little-endian: FF FF reads as -1, and 00 80 as -32768, the lowest
    // 16-bit value.
    const std::vector<Case> cases = {
        {"format and data",
         riff({chunk("fmt ", kFormat), chunk("data", {1, 0, 0xFF, 0xFF})}),
         true,
         {1, -1}},
        {"an odd-sized chunk before the data is skipped with its pad byte",
         riff({chunk("fmt ", kFormat), chunk("LIST", {1, 2, 3}), chunk("data", {0, 0x80})}),
         true,
         {-32768}},
        {"data before format", riff({chunk("data", {1, 0}), chunk("fmt ", kFormat)}), false, {}},
        {"no data chunk", riff({chunk("fmt ", kFormat)}), false, {}},
        {"data runs past the end", truncated, false, {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto wav = readWav(c.bytes, error);
        ASSERT_EQ(wav.has_value(), c.ok) << c.name << ": " << error;
        if (c.ok) {
            EXPECT_EQ(wav->format, 1) << c.name;
            EXPECT_EQ(wav->channels, 1) << c.name;
            EXPECT_EQ(wav->rate, 22050) << c.name;
            EXPECT_EQ(wav->bitsPerSample, 16) << c.name;
            EXPECT_EQ(wav->samples, c.samples) << c.name;
        }
    }
}

}  // namespace
}  // namespace dz::soundtest
